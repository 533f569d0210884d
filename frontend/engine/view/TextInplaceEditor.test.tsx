// @vitest-environment happy-dom
import type { Editor as RichEditor } from '@tiptap/react';
import { act, cleanup, render, waitFor } from '@testing-library/react';
import { createRef } from 'react';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';

import type { CanvasEditor, DblClickEvent, EditorKeyEvent, MadeShape, TextEditLayout } from '../web/editor';
import { fakeEventSource } from './testing/fakeEventSource';
import { TextInplaceEditor, type TextInplaceEditorHandle } from './TextInplaceEditor';
import { loadRichText } from './richText/loadRichText';

afterEach(cleanup);

const layoutFor = (width: number): TextEditLayout => ({
  shapeId: 'r',
  padding: [1, 2, 3, 4],
  alignItems: 'center',
  lineHeight: 1.2,
  paragraphSpacing: 1,
  fontFamily: 'Inter',
  fontSize: 16,
  fontWeight: 400,
  color: '#000000',
  scale: 2,
  left: 30,
  top: 40,
  width,
  height: 50,
  textWidth: width - 6,
  textHeight: 20,
});

// The engine side of one editor: just what the in-place editor calls.
function fakeEditor(selected: string[] = ['r']) {
  const screen = document.createElement('canvas');
  document.body.appendChild(screen);
  const written: unknown[] = [];
  const textEdit = {
    canEdit: vi.fn((id: string) => id === 'r'),
    open: vi.fn(() => layoutFor(100)),
    write: vi.fn((doc: unknown) => {
      written.push(doc);
      return layoutFor(140);
    }),
    close: vi.fn(() => true),
    getShape: vi.fn(() => null),
  };
  const onDblClick = fakeEventSource<DblClickEvent>();
  const onKeyDown = fakeEventSource<EditorKeyEvent>();
  const onCreate = fakeEventSource<MadeShape>();
  const deselectAll = vi.fn();
  const editor = {
    factory: { onCreate },
    surface: { screen },
    onDblClick,
    onKeyDown,
    textEdit,
    getCurrentPage: () => 'p1',
    getScale: () => 2,
    focus: vi.fn(),
    shape: () => ({
      text: {
        type: 'doc',
        content: [
          { type: 'paragraph', attrs: { textAlign: 'center' }, content: [{ type: 'text', text: 'Old' }] },
        ],
      },
    }),
    selection: { getShapes: () => selected, deselectAll },
  };
  return {
    editor: editor as unknown as CanvasEditor,
    textEdit,
    written,
    screen,
    onDblClick,
    onKeyDown,
    onCreate,
    deselectAll,
  };
}

const key = (name: string, modifiers: Partial<EditorKeyEvent> = {}): EditorKeyEvent => ({
  key: name,
  code: name,
  shiftDown: false,
  altDown: false,
  ctrlDown: false,
  metaDown: false,
  modDown: false,
  ...modifiers,
});

// A new log function on every render must not end the edit (it once did: the closing effect
// depended on it).
function mount(selected?: string[], { stableLog = true } = {}) {
  const fake = fakeEditor(selected);
  const ref = createRef<TextInplaceEditorHandle>();
  let rich: RichEditor | undefined;
  const log = vi.fn();
  const view = render(
    <TextInplaceEditor
      ref={ref}
      editor={fake.editor}
      onMount={(r) => (rich = r)}
      log={stableLog ? log : (message, error) => log(message, error)}
      toolbar={<b>bar</b>}
    />,
  );
  const box = () => view.container.querySelector<HTMLElement>('[data-part="text-inplace-editor"]');
  const backdrop = () => view.container.querySelector<HTMLElement>('[data-part="text-inplace-backdrop"]');
  return { ...fake, ref, rich: () => rich, view, box, backdrop, log };
}

// The window loads the rich-text chunk before text can be edited.
beforeAll(() => loadRichText());

describe('TextInplaceEditor', () => {
  it('opens over the box with its text, writes each change once and closes on Escape', () => {
    const m = mount();
    expect(m.box()?.style.display).toBe('none');
    act(() => {
      expect(m.ref.current?.open('r')).toBe(true);
    });
    expect(m.textEdit.open).toHaveBeenCalledWith('r');
    expect(m.rich()?.getText()).toBe('Old');
    const box = m.box();
    expect(box?.style.display).toBe('flex');
    expect([box?.style.left, box?.style.top, box?.style.width, box?.style.transform]).toEqual([
      '30px',
      '40px',
      '100px',
      'scale(2)',
    ]);
    expect(box?.style.padding).toBe('1px 2px 3px 4px');

    act(() => {
      m.rich()?.commands.setContent('<p>Hello</p>');
    });
    expect(m.textEdit.write).toHaveBeenCalledTimes(1);
    expect(m.written[0]).toEqual({
      type: 'doc',
      content: [
        { type: 'paragraph', content: [{ type: 'text', text: 'Hello' }], attrs: { textAlign: null } },
      ],
    });
    expect(m.box()?.style.width).toBe('140px');

    act(() => {
      m.rich()?.view.dom.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
    });
    expect(m.textEdit.close).toHaveBeenCalledTimes(1);
    expect(m.box()?.style.display).toBe('none');
    expect(m.backdrop()).toBeNull();
  });

  it('makes its rich-text editor at the first opening, keeps it for the next and destroys it when unmounted', () => {
    const m = mount();
    expect(m.rich()).toBeUndefined();
    expect(m.view.container.querySelector('.tiptap')).toBeNull();
    act(() => void m.ref.current?.open('r'));
    const first = m.rich();
    expect(m.box()?.querySelector('.tiptap')).toBe(first?.view.dom);
    act(() => m.ref.current?.close());
    act(() => void m.ref.current?.open('r'));
    expect(m.rich()).toBe(first);
    m.view.unmount();
    expect(first?.isDestroyed).toBe(true);
  });

  it('closes exactly once however many ways it is asked, and hides even when closing fails', () => {
    const m = mount();
    act(() => {
      m.ref.current?.open('r');
    });
    const backdrop = m.backdrop();
    act(() => {
      backdrop?.dispatchEvent(new PointerEvent('pointerdown', { bubbles: true }));
      m.ref.current?.close();
    });
    expect(m.textEdit.close).toHaveBeenCalledTimes(1);

    m.textEdit.close.mockImplementationOnce(() => {
      throw new Error('No action started');
    });
    act(() => {
      m.ref.current?.open('r');
    });
    act(() => {
      m.ref.current?.close();
    });
    expect(m.box()?.style.display).toBe('none');
    expect(m.log).toHaveBeenCalledWith('Closing the text editor failed', expect.any(Error));
  });

  it.each([
    ['Enter, one editable box selected', ['r'], key('Enter'), true],
    ['Enter, two shapes selected', ['r', 's'], key('Enter'), false],
    ['Enter, a shape that cannot be edited', ['fixed'], key('Enter'), false],
    ['Ctrl+Enter, one editable box selected', ['r'], key('Enter', { ctrlDown: true, modDown: true }), false],
    ['another key, one editable box selected', ['r'], key('a'), false],
  ])('%s opens: %s', (_what, selected, event, opens) => {
    const m = mount(selected);
    act(() => m.onKeyDown.emit(event));
    expect(m.textEdit.open).toHaveBeenCalledTimes(opens ? 1 : 0);
  });

  it.each([
    ['an editable box', 'r', true],
    ['a shape that cannot be edited', 'fixed', false],
    ['empty canvas', null, false],
  ])('a double-click on %s opens: %s', (_what, shape, opens) => {
    const m = mount([]);
    act(() => m.onDblClick.emit({ shape, point: [1, 2] }));
    expect(m.textEdit.open).toHaveBeenCalledTimes(opens ? 1 : 0);
  });

  it('stays open while re-rendered with new callbacks, and focuses the text once shown', async () => {
    const m = mount(['r'], { stableLog: false });
    act(() => m.onKeyDown.emit(key('Enter')));
    m.view.rerender(<TextInplaceEditor editor={m.editor} log={() => {}} />);
    await waitFor(() => expect(m.rich()?.isFocused).toBe(true));
    expect(m.textEdit.close).not.toHaveBeenCalled();
    expect(m.box()?.style.display).toBe('flex');
    // The text is selected; typing over it keeps the paragraph's alignment.
    act(() => {
      m.rich()?.commands.insertContent('New');
    });
    expect(m.written.at(-1)).toEqual({
      type: 'doc',
      content: [
        { type: 'paragraph', attrs: { textAlign: 'center' }, content: [{ type: 'text', text: 'New' }] },
      ],
    });
  });

  it.each([
    ['a new text opens once the selection is cleared', 'Text', true],
    ['another new shape does not open', 'Rectangle', false],
  ])('%s', async (_what, type, opens) => {
    const m = mount([]);
    act(() => m.onCreate.emit({ id: 'r', type }));
    expect(m.textEdit.open).not.toHaveBeenCalled();
    if (opens) {
      await waitFor(() => expect(m.textEdit.open).toHaveBeenCalledWith('r'));
      expect(m.deselectAll).toHaveBeenCalledTimes(1);
    } else {
      await new Promise((resolve) => setTimeout(resolve, 10));
      expect(m.textEdit.open).not.toHaveBeenCalled();
    }
    act(() => m.ref.current?.close());
    expect(m.textEdit.close).toHaveBeenCalledTimes(opens ? 1 : 0);
  });

  it('does not open a new text while another edit is open', async () => {
    const m = mount(['r']);
    act(() => {
      m.ref.current?.open('r');
    });
    expect(m.textEdit.open).toHaveBeenCalledTimes(1);
    act(() => m.onCreate.emit({ id: 'n', type: 'Text' }));
    await new Promise((resolve) => setTimeout(resolve, 10));
    expect(m.textEdit.open).toHaveBeenCalledTimes(1);
    expect(m.deselectAll).not.toHaveBeenCalled();
  });

  it('ends an open edit and stops listening when unmounted', () => {
    const m = mount();
    act(() => {
      m.ref.current?.open('r');
    });
    m.view.unmount();
    expect(m.textEdit.close).toHaveBeenCalledTimes(1);
    m.onKeyDown.emit(key('Enter'));
    m.onDblClick.emit({ shape: 'r', point: [0, 0] });
    expect(m.textEdit.open).toHaveBeenCalledTimes(1);
    expect(m.onKeyDown.listeners()).toBe(0);
    expect(m.onDblClick.listeners()).toBe(0);
  });
});
