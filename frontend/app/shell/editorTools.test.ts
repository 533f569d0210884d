import { describe, expect, it, vi } from 'vitest';

import { bindEditorTools, type ToolsEditor } from './editorTools';

// An editor whose tool events the test emits.
function fakeEditor() {
  const listeners: { tool: ((id: string) => void)[]; lock: ((on: boolean) => void)[] } = {
    tool: [],
    lock: [],
  };
  const source = <T>(list: ((value: T) => void)[]) => ({
    addListener: (fn: (value: T) => void) => {
      list.push(fn);
      return { dispose: () => list.splice(list.indexOf(fn), 1) };
    },
  });
  const editor = {
    getActiveHandler: () => 'Select',
    getActiveHandlerLock: () => false,
    onActiveHandlerChange: source(listeners.tool),
    onActiveHandlerLockChange: source(listeners.lock),
    imageTool: { insert: vi.fn(() => null), abandon: vi.fn() },
    selection: { deselectAll: vi.fn() },
    focus: vi.fn(),
  };
  return { editor, listeners };
}

describe('bindEditorTools', () => {
  it('keeps the store on the active tool and its lock; a new tool deselects, a lock change focuses', () => {
    const { editor, listeners } = fakeEditor();
    const store = { setActiveHandler: vi.fn(), setActiveHandlerLock: vi.fn() };
    const bound = bindEditorTools(editor as unknown as ToolsEditor, store);
    expect(store.setActiveHandler).toHaveBeenLastCalledWith('Select');
    expect(store.setActiveHandlerLock).toHaveBeenLastCalledWith(false);
    listeners.tool.forEach((fn) => fn('Hand'));
    listeners.lock.forEach((fn) => fn(true));
    expect(store.setActiveHandler).toHaveBeenLastCalledWith('Hand');
    expect(store.setActiveHandlerLock).toHaveBeenLastCalledWith(true);
    expect(editor.selection.deselectAll).toHaveBeenCalledTimes(1);
    expect(editor.focus).toHaveBeenCalledTimes(1);
    bound.dispose();
    expect([listeners.tool.length, listeners.lock.length]).toEqual([0, 0]);
  });

  it('logs a failing listener without breaking the next event', () => {
    const { editor, listeners } = fakeEditor();
    const store = {
      setActiveHandler: vi.fn((id: string | null) => {
        if (id === 'Bad') throw new Error('broken');
      }),
      setActiveHandlerLock: vi.fn(),
    };
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    bindEditorTools(editor as unknown as ToolsEditor, store);
    listeners.tool.forEach((fn) => fn('Bad'));
    listeners.tool.forEach((fn) => fn('Text'));
    expect(error).toHaveBeenCalledWith('Error handling active handler change:', expect.any(Error));
    expect(store.setActiveHandler).toHaveBeenLastCalledWith('Text');
    error.mockRestore();
  });
});
