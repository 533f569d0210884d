// The canvas editor as a component: made once, on first mount, inside the host element this
// renders; its events become callbacks (those given at that first mount serve for the
// component's life) and its display follows the properties. Unmounting tears nothing down: the
// owner keeps the editor it was handed in onMount.
import { useEffect, useRef, useState, type HTMLAttributes } from 'react';

import type { CanvasEditor, DblClickEvent, EditorOptions, Vec } from '../web/editor';
import type { Engine } from '../web/engine';
import { attachInput, type FileDrop } from '../web/input';

export interface DiagramEditorCallbacks {
  onSelectionChange?: (shapes: string[]) => void;
  onCurrentPageChange?: (pageId: string | null) => void;
  onAction?: (name: string) => void;
  onUndo?: (name: string) => void;
  onRedo?: (name: string) => void;
  onDblClick?: (click: DblClickEvent) => void;
  onZoom?: (scale: number) => void;
  onScroll?: (origin: Vec) => void;
  onFileDrop?: (drop: FileDrop) => void;
}

export interface DiagramEditorCoreProps
  extends DiagramEditorCallbacks, Omit<HTMLAttributes<HTMLDivElement>, keyof DiagramEditorCallbacks> {
  /** The loaded engine the editor is made with. */
  engine: Pick<Engine, 'createEditor'>;
  options?: EditorOptions;
  enabled?: boolean;
  darkMode?: boolean;
  showGrid?: boolean;
  snapToGrid?: boolean;
  snapToObjects?: boolean;
  onMount?: (editor: CanvasEditor) => void;
}

export function DiagramEditorCore({
  engine,
  options,
  enabled = true,
  darkMode = false,
  showGrid = false,
  snapToGrid = false,
  snapToObjects = false,
  onMount,
  onSelectionChange,
  onCurrentPageChange,
  onAction,
  onUndo,
  onRedo,
  onDblClick,
  onZoom,
  onScroll,
  onFileDrop,
  style,
  children,
  ...hostProps
}: DiagramEditorCoreProps) {
  const host = useRef<HTMLDivElement>(null);
  const [editor, setEditor] = useState<CanvasEditor | null>(null);
  // The first mount's values: the editor is made once.
  const first = useRef({
    engine,
    options,
    onMount,
    callbacks: {
      onSelectionChange,
      onCurrentPageChange,
      onAction,
      onUndo,
      onRedo,
      onDblClick,
      onZoom,
      onScroll,
      onFileDrop,
    },
  });
  const made = useRef<CanvasEditor | null>(null);

  useEffect(() => {
    const element = host.current;
    if (!element || made.current) return;
    const { engine: maker, options: given, onMount: mounted, callbacks: c } = first.current;
    const canvas = maker.createEditor(element, { ...given });
    made.current = canvas;
    attachInput(canvas, canvas.surface.screen, { onFileDrop: c.onFileDrop });
    const connect = <T,>(
      source: { addListener(fn: (payload: T) => void): unknown },
      fn?: (payload: T) => void,
    ) => {
      if (fn) source.addListener(fn);
    };
    connect(canvas.selection.onChange, c.onSelectionChange);
    connect(canvas.onCurrentPageChange, c.onCurrentPageChange);
    connect(canvas.onAction, c.onAction);
    connect(canvas.onUndo, c.onUndo);
    connect(canvas.onRedo, c.onRedo);
    connect(canvas.onDblClick, c.onDblClick);
    connect(canvas.onZoom, c.onZoom);
    connect(canvas.onScroll, c.onScroll);
    canvas.fit();
    canvas.activateDefaultHandler();
    canvas.repaint();
    setEditor(canvas);
    mounted?.(canvas);
  }, []);

  useEffect(() => editor?.setEnabled(enabled), [editor, enabled]);
  useEffect(() => editor?.setDarkMode(darkMode), [editor, darkMode]);
  useEffect(() => editor?.setShowGrid(showGrid), [editor, showGrid]);
  useEffect(() => editor?.setSnapToGrid(snapToGrid), [editor, snapToGrid]);
  useEffect(() => editor?.setSnapToObjects(snapToObjects), [editor, snapToObjects]);

  return (
    <div ref={host} {...hostProps} style={{ position: 'relative', ...style }}>
      {children}
    </div>
  );
}
