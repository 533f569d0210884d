// @vitest-environment happy-dom
import { describe, expect, it, vi } from 'vitest';

import type { CanvasEditor } from './editor';
import { attachInput, InputKind, InputResult, Modifier } from './input';

// An editor whose router answers with the bits the test sets, logging each crossing.
function fakeEditor(answer: (kind: number) => number = () => 0) {
  const crossings: number[][] = [];
  const keys: [number, string, string, number][] = [];
  const screen = document.createElement('canvas');
  document.body.appendChild(screen);
  screen.getBoundingClientRect = () => ({ left: 10, top: 20 }) as DOMRect;
  const editor = {
    surface: { screen, ratio: () => 2 },
    input: (kind: number, ...numbers: number[]) => {
      crossings.push([kind, ...numbers]);
      return answer(kind);
    },
    inputKey: (kind: number, key: string, code: string, modifiers: number) => {
      keys.push([kind, key, code, modifiers]);
      return answer(100 + kind);
    },
    getEnabled: () => true,
    cancelGesture: vi.fn(),
  };
  return { editor: editor as unknown as CanvasEditor, crossings, keys, screen, raw: editor };
}

function pointer(type: string, init: Record<string, unknown>): Event {
  const event = new MouseEvent(type, { bubbles: true, cancelable: true, ...init });
  Object.assign(event, { pointerId: 5 });
  return event;
}

describe('attachInput', () => {
  it('crosses once per event with surface-relative numbers and follows the answer', () => {
    const { editor, crossings, screen } = fakeEditor((kind) =>
      kind === InputKind.PointerDown ? InputResult.CapturePointer | InputResult.PreventDefault : 0,
    );
    const capture = vi.fn();
    screen.setPointerCapture = capture;
    const input = attachInput(editor);
    const down = pointer('pointerdown', {
      clientX: 110,
      clientY: 70,
      button: 0,
      buttons: 1,
      shiftKey: true,
      metaKey: true,
    });
    screen.dispatchEvent(down);
    expect(crossings).toEqual([[InputKind.PointerDown, 100, 50, 0, 1, Modifier.Shift | Modifier.Meta]]);
    expect(capture).toHaveBeenCalledWith(5);
    expect(down.defaultPrevented).toBe(true);
    const move = pointer('pointermove', { clientX: 12, clientY: 22, button: -1, buttons: 0 });
    screen.dispatchEvent(move);
    expect(crossings[1]).toEqual([InputKind.PointerMove, 2, 2, -1, 0, 0]);
    expect(move.defaultPrevented).toBe(false);
    input.dispose();
  });

  it('prevents the wheel default when told, and passes deltas, modifiers and mode', () => {
    const { editor, crossings, screen } = fakeEditor(() => InputResult.PreventDefault);
    const input = attachInput(editor);
    const wheel = new MouseEvent('wheel', {
      clientX: 10,
      clientY: 20,
      ctrlKey: true,
      cancelable: true,
      bubbles: true,
    });
    Object.assign(wheel, { deltaX: 3, deltaY: -4, deltaMode: 1 });
    screen.dispatchEvent(wheel);
    expect(crossings).toEqual([[InputKind.Wheel, 0, 0, 3, -4, Modifier.Ctrl, 1]]);
    expect(wheel.defaultPrevented).toBe(true);
    input.dispose();
  });

  it('skips composing keys and hands the others over with their names', () => {
    const { editor, keys, screen } = fakeEditor(() => InputResult.PreventDefault);
    const input = attachInput(editor);
    screen.dispatchEvent(new KeyboardEvent('keydown', { key: 'a', code: 'KeyA', isComposing: true }));
    const escape = new KeyboardEvent('keydown', { key: 'Escape', code: 'Escape', cancelable: true });
    screen.dispatchEvent(escape);
    screen.dispatchEvent(new KeyboardEvent('keyup', { key: ' ', code: 'Space', altKey: true }));
    expect(keys).toEqual([
      [0, 'Escape', 'Escape', 0],
      [1, ' ', 'Space', Modifier.Alt],
    ]);
    expect(escape.defaultPrevented).toBe(true);
    input.dispose();
  });

  it('reports drops in surface pixels and never lets the window navigate to a dropped file', () => {
    const { editor, crossings, screen } = fakeEditor();
    const drops: unknown[] = [];
    const input = attachInput(editor, screen, { onFileDrop: (drop) => drops.push(drop.event) });
    const drop = new MouseEvent('drop', { clientX: 30, clientY: 40, cancelable: true, bubbles: true });
    screen.dispatchEvent(drop);
    expect(drop.defaultPrevented).toBe(true);
    expect(crossings).toEqual([[InputKind.Drop, 20, 20, 0, 0, 0]]);
    expect(drops).toEqual([
      { x: 40, y: 40, shiftDown: false, altDown: false, ctrlDown: false, modDown: false },
    ]);
    const elsewhere = new MouseEvent('drop', { cancelable: true, bubbles: true });
    document.body.dispatchEvent(elsewhere);
    expect(elsewhere.defaultPrevented).toBe(true);
    input.dispose();
  });

  it('forgets held input on window blur, and stops listening once disposed', () => {
    const { editor, crossings, screen, raw } = fakeEditor();
    const input = attachInput(editor);
    window.dispatchEvent(new Event('blur'));
    expect(crossings).toEqual([[InputKind.Blur, 0, 0]]);
    input.dispose();
    expect(raw.cancelGesture).toHaveBeenCalledTimes(1);
    screen.dispatchEvent(pointer('pointerdown', { clientX: 0, clientY: 0 }));
    window.dispatchEvent(new Event('blur'));
    expect(crossings).toHaveLength(1);
  });

  it('runs the auto-scroll tick while the router asks for it', () => {
    vi.useFakeTimers();
    let running = true;
    const { editor, crossings, screen } = fakeEditor((kind) =>
      kind === InputKind.PointerDown || (kind === InputKind.Tick && running) ? InputResult.TimerRunning : 0,
    );
    screen.setPointerCapture = () => {};
    const input = attachInput(editor);
    screen.dispatchEvent(pointer('pointerdown', { clientX: 0, clientY: 0, buttons: 1 }));
    vi.advanceTimersByTime(120);
    running = false;
    vi.advanceTimersByTime(200);
    const ticks = crossings.filter(([kind]) => kind === InputKind.Tick).length;
    expect(ticks).toBe(3);
    input.dispose();
    vi.useRealTimers();
  });
});
