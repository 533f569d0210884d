// Window dragging from the page's own title bar. The move starts only once the pointer has left
// a small square around the press: a move started at the press takes the pointer away from the
// page, so the second click of a double-click (maximise) would never arrive.
export const DRAG_THRESHOLD_PX = 4;

export interface DragGestureOptions {
  startDragging(): Promise<unknown>;
  threshold?: number;
}

export interface DragGesture {
  // A press of the primary button on free space of the bar.
  press(x: number, y: number): void;
  // `primaryHeld`: the primary button is still down.
  move(x: number, y: number, primaryHeld: boolean): void;
  release(): void;
}

export function createDragGesture({
  startDragging,
  threshold = DRAG_THRESHOLD_PX,
}: DragGestureOptions): DragGesture {
  let origin: { x: number; y: number } | null = null;
  return {
    press(x, y) {
      origin = { x, y };
    },
    move(x, y, primaryHeld) {
      if (!origin) return;
      if (!primaryHeld) {
        origin = null;
        return;
      }
      if (Math.max(Math.abs(x - origin.x), Math.abs(y - origin.y)) < threshold) return;
      origin = null;
      // The host answers "no button pressed" when the button came up meanwhile: nothing to move.
      startDragging().catch(() => {});
    },
    release() {
      origin = null;
    },
  };
}
