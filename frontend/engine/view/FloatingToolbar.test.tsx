// @vitest-environment happy-dom
import { act, cleanup, render } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';

import type { CanvasEditor, DocRect, EditorDragEvent, Vec } from '../web/editor';
import { FloatingToolbar } from './FloatingToolbar';
import { fakeEventSource } from './testing/fakeEventSource';

afterEach(cleanup);

function mount(rect: DocRect, selected: string[] = ['a'], listen = true) {
  const screen = document.createElement('canvas');
  Object.defineProperty(screen, 'clientWidth', { value: 800 });
  Object.defineProperty(screen, 'clientHeight', { value: 600 });
  const events = {
    onScroll: fakeEventSource<Vec>(),
    onZoom: fakeEventSource<number>(),
    onDragStart: fakeEventSource<EditorDragEvent>(),
    onDragEnd: fakeEventSource<EditorDragEvent>(),
    onChange: fakeEventSource<string[]>(),
  };
  let current = rect;
  const editor = {
    surface: { screen },
    onScroll: events.onScroll,
    onZoom: events.onZoom,
    onDragStart: events.onDragStart,
    onDragEnd: events.onDragEnd,
    selection: { onChange: events.onChange, getShapes: () => selected },
    getCurrentPage: () => 'p',
    getScale: () => 1,
    selectionRectInDCS: () => current,
  } as unknown as CanvasEditor;
  const onMove = vi.fn();
  const view = render(
    <FloatingToolbar editor={editor} toolbar={<b>tools</b>} onMove={listen ? onMove : undefined} />,
  );
  const bar = view.container.querySelector<HTMLElement>('[data-part="floating-toolbar"]');
  return { events, onMove, view, bar, move: (next: DocRect) => (current = next) };
}

const drag: EditorDragEvent = { controller: false, dragPoint: [0, 0] };

describe('FloatingToolbar', () => {
  it('sits above a selection in the lower half and below one in the upper half', () => {
    const lower = mount([
      [100, 400],
      [200, 450],
    ]);
    expect(lower.bar?.style.display).toBe('flex');
    expect(lower.onMove).toHaveBeenLastCalledWith(false);
    cleanup();
    const upper = mount([
      [100, 100],
      [200, 150],
    ]);
    expect(upper.onMove).toHaveBeenLastCalledWith(true);
  });

  it.each([
    ['with a move listener', true],
    ['without one', false],
  ])('is placed %s', (_what, listen) => {
    // Centred 46 pixels above the selection (happy-dom gives the bar no size).
    const m = mount(
      [
        [100, 400],
        [200, 450],
      ],
      ['a'],
      listen,
    );
    expect([m.bar?.style.left, m.bar?.style.top]).toEqual(['150px', '354px']);
  });

  it('hides while dragging, when scrolled out of view and without a selection', () => {
    const m = mount([
      [100, 100],
      [200, 150],
    ]);
    act(() => m.events.onDragStart.emit(drag));
    expect(m.bar?.style.display).toBe('none');
    act(() => m.events.onDragEnd.emit(drag));
    expect(m.bar?.style.display).toBe('flex');

    m.move([
      [-300, 100],
      [-200, 150],
    ]);
    act(() => m.events.onScroll.emit([300, 0]));
    expect(m.bar?.style.display).toBe('none');
    m.move([
      [100, 100],
      [200, 150],
    ]);
    act(() => m.events.onZoom.emit(1.5));
    expect(m.bar?.style.display).toBe('flex');

    act(() => m.events.onChange.emit([]));
    expect(m.bar?.style.display).toBe('none');
  });

  it('stops listening when unmounted', () => {
    const m = mount([
      [0, 0],
      [1, 1],
    ]);
    m.view.unmount();
    for (const source of Object.values(m.events)) expect(source.listeners()).toBe(0);
  });
});
