// @vitest-environment happy-dom
import { act, cleanup, fireEvent, render, waitFor } from '@testing-library/react';
import { createRef } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';

import type { CanvasEditor, DblClickEvent, EditorKeyEvent, FrameNameLayout } from '../web/editor';
import { FrameNameInplaceEditor, type FrameNameInplaceEditorHandle } from './FrameNameInplaceEditor';
import { fakeEventSource } from './testing/fakeEventSource';

afterEach(cleanup);

const layoutFor = (width: number): FrameNameLayout => ({
  shapeId: 'f',
  fontFamily: 'Inter',
  fontSize: 14,
  fontWeight: 600,
  color: '#333333',
  scale: 2,
  left: 10,
  top: 20,
  width,
  height: 18,
});

const enter: EditorKeyEvent = {
  key: 'Enter',
  code: 'Enter',
  shiftDown: false,
  altDown: false,
  ctrlDown: false,
  metaDown: false,
  modDown: false,
};

const tick = () => act(() => new Promise((resolve) => setTimeout(resolve, 5)));

function mount(selected: string[] = ['f']) {
  const frameName = {
    canEdit: vi.fn((id: string) => id === 'f'),
    open: vi.fn(() => layoutFor(40)),
    write: vi.fn((name: string) => layoutFor(40 + name.length)),
    close: vi.fn(() => true),
    getShape: vi.fn(() => null),
  };
  const onDblClick = fakeEventSource<DblClickEvent>();
  const onKeyDown = fakeEventSource<EditorKeyEvent>();
  const editor = {
    onDblClick,
    onKeyDown,
    frameName,
    getCurrentPage: () => 'p1',
    focus: vi.fn(),
    shape: () => ({ name: 'Plan' }),
    selection: { getShapes: () => selected },
  } as unknown as CanvasEditor;
  const ref = createRef<FrameNameInplaceEditorHandle>();
  const onOpen = vi.fn();
  const view = render(<FrameNameInplaceEditor ref={ref} editor={editor} onOpen={onOpen} log={() => {}} />);
  const input = () => view.container.querySelector('input');
  const box = () => view.container.querySelector<HTMLElement>('[data-part="frame-name-editor"]');
  return { frameName, onDblClick, onKeyDown, ref, onOpen, view, input, box };
}

describe('FrameNameInplaceEditor', () => {
  it('opens on a double-click with the name selected, writes each change and keeps it on Enter', async () => {
    const m = mount([]);
    act(() => m.onDblClick.emit({ shape: 'f', point: [0, 0] }));
    await waitFor(() => expect(document.activeElement).toBe(m.input()));
    expect(m.onOpen).toHaveBeenCalledWith('f');
    const input = m.input();
    expect(input?.value).toBe('Plan');
    expect([m.box()?.style.left, m.box()?.style.width, m.box()?.style.transform]).toEqual([
      '10px',
      '40px',
      'scale(2)',
    ]);

    act(() => {
      if (input) fireEvent.change(input, { target: { value: 'Plan B' } });
    });
    expect(m.frameName.write).toHaveBeenLastCalledWith('Plan B');
    expect(m.box()?.style.width).toBe('46px');

    // Enter closes; the blur that follows as the input goes away finds it closed.
    act(() => {
      if (input) fireEvent.keyDown(input, { key: 'Enter' });
      if (input) fireEvent.blur(input);
    });
    expect(m.frameName.close).toHaveBeenCalledTimes(1);
    expect(m.input()).toBeNull();
  });

  it.each([
    ['Enter with the frame selected', (m: ReturnType<typeof mount>) => m.onKeyDown.emit(enter), true],
    [
      'Enter with two shapes selected',
      (m: ReturnType<typeof mount>) => m.onKeyDown.emit(enter),
      false,
      ['f', 'g'],
    ],
    [
      'a double-click on another shape',
      (m: ReturnType<typeof mount>) => m.onDblClick.emit({ shape: 'r', point: [0, 0] }),
      false,
    ],
    [
      'a double-click on empty canvas',
      (m: ReturnType<typeof mount>) => m.onDblClick.emit({ shape: null, point: [0, 0] }),
      false,
    ],
  ] as const)('%s opens: %s', (_what, trigger, opens, selected?: readonly string[]) => {
    const m = mount(selected ? [...selected] : ['f']);
    act(() => trigger(m));
    expect(m.frameName.open).toHaveBeenCalledTimes(opens ? 1 : 0);
  });

  it('closes once on a backdrop press and a blur, and stops listening when unmounted', async () => {
    const m = mount();
    act(() => {
      m.ref.current?.open('f');
    });
    await tick();
    const backdrop = m.view.container.querySelector<HTMLElement>('[data-part="frame-name-backdrop"]');
    act(() => {
      backdrop?.dispatchEvent(new PointerEvent('pointerdown', { bubbles: true }));
      m.ref.current?.close();
    });
    expect(m.frameName.close).toHaveBeenCalledTimes(1);
    m.view.unmount();
    expect(m.onKeyDown.listeners()).toBe(0);
    expect(m.onDblClick.listeners()).toBe(0);
  });
});
