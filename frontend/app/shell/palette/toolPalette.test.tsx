// @vitest-environment happy-dom
import '../../../ui/test/setup';
import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { defaultKeymap } from '../../keys/defaultKeymap';
import { KeymapManager } from '../../keys/keymapManager';
import { useEditorStore } from '../../stores';
import { useKeyHintStore } from '../../stores/keyHintStore';
import { ToolPalette } from './ToolPalette';

function keyHints(platform: string) {
  const keymaps = new KeymapManager({
    platform,
    commandManager: { execute: async () => undefined },
    document,
  });
  keymaps.add(defaultKeymap);
  useKeyHintStore.getState().setFormattedKeys(keymaps.getAllFormattedKeyByCommand());
}

// Tools that stay active after use, as the editor's default tools are set up.
const LOCKED_BY_DEFAULT = new Set(['Hand', 'Eraser', 'Freehand', 'Highlighter']);

// The palette over a stand-in for the editor that reports tool changes as the engine does
// (activating a tool sets its default lock), wired to the store as the editor host does.
function setup(platform = 'linux') {
  keyHints(platform);
  const store = useEditorStore.getState();
  let lock = false;
  const setLock = (on: boolean) => {
    if (on === lock) return;
    lock = on;
    store.setActiveHandlerLock(on);
  };
  const activate = (id: string) => {
    if (useEditorStore.getState().activeHandler === id) return;
    store.setActiveHandler(id);
    setLock(LOCKED_BY_DEFAULT.has(id));
  };
  const editor = {
    activateHandler: vi.fn(activate),
    activateDefaultHandler: vi.fn(() => activate('Select')),
    setActiveHandlerLock: vi.fn(setLock),
    focus: vi.fn(),
  };
  act(() => activate('Select'));
  render(<ToolPalette editor={() => editor} />);
  return editor;
}

const toggle = (label: string) => screen.getByLabelText(label);
const pressed = (label: string) => toggle(label).hasAttribute('data-pressed');

afterEach(() => useEditorStore.setState({ activeHandler: null, activeHandlerLock: false }));

describe('ToolPalette', () => {
  it.each([
    ['linux', 'Select', 'Select \u23AF V'],
    ['linux', 'Ellipse (Oval)', 'Ellipse (Oval) \u23AF O'],
    ['linux', 'Frame', 'Frame \u23AF F'],
    ['darwin', 'Highlighter', 'Highlighter \u23AF G'],
    ['darwin', 'Connector', 'Connector \u23AF C'],
  ])('on %s the %s toggle is titled %s', (platform, label, title) => {
    setup(platform);
    expect(toggle(label).getAttribute('title')).toBe(title);
  });

  it('shows the tools in order between separators', () => {
    setup();
    const order = [
      ...document.querySelectorAll(
        '[data-slot="tool-palette"] [data-tool], [data-slot="tool-palette"] [role="separator"]',
      ),
    ].map((e) => e.getAttribute('data-tool') ?? '|');
    expect(order.join(' ')).toBe(
      '| Select Hand Eraser | Rectangle Ellipse Text Image Frame | Connector Line Freehand Highlighter',
    );
  });

  it('picks a tool, releasing the previous one, and focuses the editor', async () => {
    const editor = setup();
    await act(async () => fireEvent.click(toggle('Rectangle')));
    expect(editor.activateHandler).toHaveBeenCalledWith('Rectangle');
    expect([pressed('Rectangle'), pressed('Select')]).toEqual([true, false]);
    expect(editor.focus).toHaveBeenCalledTimes(1);
  });

  it('a click on the pressed tool only focuses the editor', async () => {
    const editor = setup();
    await act(async () => fireEvent.click(toggle('Hand')));
    await act(async () => fireEvent.click(toggle('Hand')));
    expect(editor.activateHandler).toHaveBeenCalledTimes(1);
    expect(pressed('Hand')).toBe(true);
    expect(editor.focus).toHaveBeenCalledTimes(2);
  });

  it('Select goes through the default tool', async () => {
    const editor = setup();
    await act(async () => fireEvent.click(toggle('Text')));
    await act(async () => fireEvent.click(toggle('Select')));
    expect(editor.activateDefaultHandler).toHaveBeenCalled();
    expect(pressed('Select')).toBe(true);
  });

  it('follows the lock: freehand locks, rectangle releases, the lock toggle flips it', async () => {
    const editor = setup();
    const lock = () => screen.getByLabelText(/Lock Active Tool|Unlock Active Tool/);
    expect(lock().getAttribute('title')).toBe('Lock Active Tool');
    await act(async () => fireEvent.click(toggle('Freehand')));
    expect([lock().getAttribute('title'), lock().hasAttribute('data-pressed')]).toEqual([
      'Unlock Active Tool',
      true,
    ]);
    await act(async () => fireEvent.click(toggle('Rectangle')));
    expect(lock().getAttribute('title')).toBe('Lock Active Tool');
    await act(async () => fireEvent.click(lock()));
    expect(editor.setActiveHandlerLock).toHaveBeenCalledWith(true);
    expect(lock().getAttribute('title')).toBe('Unlock Active Tool');
  });

  it('shows a tool chosen elsewhere (a key) as pressed', () => {
    setup();
    act(() => useEditorStore.getState().setActiveHandler('Rectangle'));
    expect([pressed('Rectangle'), pressed('Select')]).toEqual([true, false]);
  });
});
