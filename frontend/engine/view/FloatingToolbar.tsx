// A toolbar that follows the selection: centred above it (or below it, for a selection in the
// upper half of the view), kept inside the surface, hidden while nothing is selected, while the
// selection is out of view and while something is being dragged.
import { useCallback, useEffect, useLayoutEffect, useRef, useState, type ReactNode } from 'react';

import type { CanvasEditor } from '../web/editor';
import { outsideSurface, placeToolbar } from './placement';
import { useEditorEvent, useLatest } from './useEditorEvent';

export interface FloatingToolbarProps {
  editor: CanvasEditor | null;
  toolbar?: ReactNode;
  /** Between the selection and the toolbar, layout pixels. */
  distance?: number;
  /** Called after each placement: true when the toolbar went below the selection. */
  onMove?: (below: boolean) => void;
}

export function FloatingToolbar({ editor, toolbar, distance = 46, onMove }: FloatingToolbarProps) {
  const container = useRef<HTMLDivElement>(null);
  const [origin, setOrigin] = useState<readonly [number, number]>([0, 0]);
  const [scale, setScale] = useState(1);
  const [dragging, setDragging] = useState(false);
  const [shapes, setShapes] = useState<readonly string[]>([]);
  const moved = useLatest(onMove);

  useEditorEvent(
    editor,
    (e) => e.onScroll,
    (next) => setOrigin(next),
  );
  useEditorEvent(
    editor,
    (e) => e.onZoom,
    (next) => setScale(next),
  );
  useEditorEvent(
    editor,
    (e) => e.onDragStart,
    () => setDragging(true),
  );
  useEditorEvent(
    editor,
    (e) => e.onDragEnd,
    () => setDragging(false),
  );
  useEditorEvent(
    editor,
    (e) => e.selection.onChange,
    (next) => setShapes(next),
  );

  // A new editor starts from its own selection.
  useEffect(() => setShapes(editor ? editor.selection.getShapes() : []), [editor]);

  const place = useCallback(() => {
    const element = container.current;
    if (!editor || !element || editor.getCurrentPage() === null) return;
    const rect = editor.selectionRectInDCS();
    const screen = editor.surface.screen;
    const visible =
      shapes.length > 0 &&
      !dragging &&
      !outsideSurface(rect, { width: screen.clientWidth, height: screen.clientHeight });
    element.style.display = visible ? 'flex' : 'none';
    // Placed whether or not anyone listens (an optional call skips its arguments).
    const below = placeToolbar(editor, element, rect, distance);
    moved.current?.(below);
  }, [editor, shapes, dragging, distance, moved]);

  // Placed again after every change of what it follows (the view's origin and scale included).
  useLayoutEffect(place, [place, origin, scale]);

  return (
    <div
      ref={container}
      data-part="floating-toolbar"
      style={{
        display: 'none',
        position: 'absolute',
        background: 'transparent',
        zIndex: 10,
        outline: 'none',
      }}
    >
      {toolbar}
    </div>
  );
}
