// The editor's input listeners. Each DOM event on the surface crosses into the engine once, as
// plain numbers (the position in layout pixels from the surface's left-top corner, buttons,
// modifier bits); the engine's input router decides who gets it and answers with bits that say
// what to do with the DOM event. Frames are drawn by the editor's frame flusher, at most once per
// animation frame.
import type { CanvasEditor } from './editor';

/** The kinds of event the engine's router takes (bindings/editor_bindings.cpp). */
export const InputKind = {
  PointerDown: 0,
  PointerMove: 1,
  PointerUp: 2,
  PointerCancel: 3,
  TouchStart: 4,
  TouchMove: 5,
  TouchEnd: 6,
  Wheel: 7,
  DblClick: 8,
  Blur: 9,
  Tick: 10,
  Drop: 11,
} as const;

/** Result bits of each entry. */
export const InputResult = {
  CapturePointer: 1,
  ReleasePointer: 2,
  PreventDefault: 4,
  StopPropagation: 8,
  TimerRunning: 16,
} as const;

/** Modifier bits, as the engine reads them. */
export const Modifier = { Shift: 1, Alt: 2, Ctrl: 4, Meta: 8 } as const;

/** Milliseconds between two steps of the edge auto-scroll. */
export const AUTO_SCROLL_INTERVAL = 50;

/** Where a drop landed, in surface (device) pixels from the surface's left-top corner. */
export interface DropPoint {
  x: number;
  y: number;
  shiftDown: boolean;
  altDown: boolean;
  ctrlDown: boolean;
  modDown: boolean;
}

export interface FileDrop {
  event: DropPoint;
  dataTransfer: DataTransfer | null;
  originalEvent: DragEvent;
}

export interface InputOptions {
  /** Something was dropped on the surface; the editor inserts nothing itself. */
  onFileDrop?: (drop: FileDrop) => void;
}

export interface InputAttachment {
  /** Removes every listener and stops the auto-scroll; a running drag is cancelled. */
  dispose(): void;
}

export function modifierBits(event: {
  shiftKey: boolean;
  altKey: boolean;
  ctrlKey: boolean;
  metaKey: boolean;
}): number {
  return (
    (event.shiftKey ? Modifier.Shift : 0) |
    (event.altKey ? Modifier.Alt : 0) |
    (event.ctrlKey ? Modifier.Ctrl : 0) |
    (event.metaKey ? Modifier.Meta : 0)
  );
}

/**
 * Listens to the editor's input on element (by default its surface) until disposed. Positions
 * are taken relative to the editor's surface whatever element listens.
 */
export function attachInput(
  editor: CanvasEditor,
  element: HTMLElement = editor.surface.screen,
  options: InputOptions = {},
): InputAttachment {
  const screen = editor.surface.screen;
  const doc = element.ownerDocument;
  const win = doc.defaultView ?? window;
  const controller = new AbortController();
  const listen = { signal: controller.signal };
  const active = { signal: controller.signal, passive: false };
  let timer: ReturnType<typeof setInterval> | undefined;

  const local = (clientX: number, clientY: number): [number, number] => {
    const rect = screen.getBoundingClientRect();
    return [clientX - rect.left, clientY - rect.top];
  };

  const follow = (result: number) => {
    if (result & InputResult.TimerRunning) {
      timer ??= setInterval(() => follow(editor.input(InputKind.Tick, 0, 0)), AUTO_SCROLL_INTERVAL);
    } else if (timer !== undefined) {
      clearInterval(timer);
      timer = undefined;
    }
  };

  const pointer = (kind: number) => (event: PointerEvent) => {
    const [x, y] = local(event.clientX, event.clientY);
    const result = editor.input(kind, x, y, event.button, event.buttons, modifierBits(event));
    if (result & InputResult.CapturePointer) {
      try {
        element.setPointerCapture(event.pointerId);
      } catch {
        // The pointer is gone already; its release or cancel still ends the gesture.
      }
    }
    if (result & InputResult.ReleasePointer && element.hasPointerCapture(event.pointerId)) {
      element.releasePointerCapture(event.pointerId);
    }
    if (result & InputResult.PreventDefault) event.preventDefault();
    follow(result);
  };
  element.addEventListener('pointerdown', pointer(InputKind.PointerDown), listen);
  element.addEventListener('pointermove', pointer(InputKind.PointerMove), listen);
  element.addEventListener('pointerup', pointer(InputKind.PointerUp), listen);
  const cancel = () => follow(editor.input(InputKind.PointerCancel, 0, 0));
  element.addEventListener('pointercancel', cancel, listen);
  // After a release the gesture has ended and this does nothing; without one (the element was
  // hidden or removed) it cancels the gesture.
  element.addEventListener('lostpointercapture', cancel, listen);

  const touch = (kind: number) => (event: TouchEvent) => {
    const first = event.touches[0];
    const second = event.touches[1];
    let x = 0;
    let y = 0;
    let distance = 0;
    if (first && second && event.touches.length === 2) {
      [x, y] = local((first.clientX + second.clientX) / 2, (first.clientY + second.clientY) / 2);
      distance = Math.hypot(first.clientX - second.clientX, first.clientY - second.clientY);
    } else if (first) {
      [x, y] = local(first.clientX, first.clientY);
    }
    const result = editor.input(kind, x, y, event.touches.length, distance);
    if (result & InputResult.PreventDefault) event.preventDefault();
    if (result & InputResult.StopPropagation) event.stopImmediatePropagation();
  };
  element.addEventListener('touchstart', touch(InputKind.TouchStart), active);
  element.addEventListener('touchmove', touch(InputKind.TouchMove), active);
  element.addEventListener('touchend', touch(InputKind.TouchEnd), active);

  element.addEventListener(
    'dblclick',
    (event: MouseEvent) => {
      const [x, y] = local(event.clientX, event.clientY);
      editor.input(InputKind.DblClick, x, y, event.button, event.buttons, modifierBits(event));
    },
    listen,
  );

  element.addEventListener(
    'wheel',
    (event: WheelEvent) => {
      const [x, y] = local(event.clientX, event.clientY);
      const result = editor.input(
        InputKind.Wheel,
        x,
        y,
        event.deltaX,
        event.deltaY,
        modifierBits(event),
        event.deltaMode,
      );
      if (result & InputResult.PreventDefault) event.preventDefault();
    },
    active,
  );

  // Drops are accepted on the surface and never navigate the web view anywhere else.
  element.addEventListener('dragover', (event: DragEvent) => event.preventDefault(), listen);
  element.addEventListener(
    'drop',
    (event: DragEvent) => {
      event.preventDefault();
      event.stopPropagation();
      const [x, y] = local(event.clientX, event.clientY);
      editor.input(InputKind.Drop, x, y, 0, 0, modifierBits(event));
      if (!editor.getEnabled()) return;
      const ratio = editor.surface.ratio();
      const bits = modifierBits(event);
      options.onFileDrop?.({
        event: {
          x: x * ratio,
          y: y * ratio,
          shiftDown: (bits & Modifier.Shift) !== 0,
          altDown: (bits & Modifier.Alt) !== 0,
          ctrlDown: (bits & Modifier.Ctrl) !== 0,
          modDown: (bits & (Modifier.Ctrl | Modifier.Meta)) !== 0,
        },
        dataTransfer: event.dataTransfer,
        originalEvent: event,
      });
    },
    listen,
  );
  const refuseDrop = (event: DragEvent) => {
    if (!event.defaultPrevented) event.preventDefault();
  };
  win.addEventListener('dragover', refuseDrop, listen);
  win.addEventListener('drop', refuseDrop, listen);

  const key = (kind: number) => (event: KeyboardEvent) => {
    // Keys that compose a character belong to the input method.
    if (event.isComposing) return;
    const result = editor.inputKey(kind, event.key, event.code, modifierBits(event));
    if (result & InputResult.PreventDefault) event.preventDefault();
    follow(result);
  };
  element.addEventListener('keydown', key(0), listen);
  element.addEventListener('keyup', key(1), listen);

  // Released keys and buttons are not heard once focus is elsewhere: forget them.
  const blur = () => follow(editor.input(InputKind.Blur, 0, 0));
  element.addEventListener('blur', blur, listen);
  win.addEventListener('blur', blur, listen);
  doc.addEventListener(
    'visibilitychange',
    () => {
      if (doc.visibilityState === 'hidden') blur();
    },
    listen,
  );

  return {
    dispose() {
      controller.abort();
      if (timer !== undefined) clearInterval(timer);
      timer = undefined;
      try {
        editor.cancelGesture();
      } catch {
        // The editor was released first.
      }
    },
  };
}
