// The canvas editor the window shows, once mounted, and the one style-change path over it that
// the inspector uses.
import type { CanvasEditor } from '../../engine/web/editor';
import type { ShapeSnapshot } from '../../engine/web/engine';
import { useEditorStore } from '../stores';
import { styleStore } from '../styles';
import { createStyleChanges, type StyleChanges } from './styleChanges';

let current: CanvasEditor | null = null;
let selectedShapes: (() => readonly ShapeSnapshot[]) | null = null;

export const windowEditor = {
  get: (): CanvasEditor | null => current,
  /** `shapes` gives the selected shapes from the editor's snapshot cache. */
  set: (editor: CanvasEditor | null, shapes: (() => readonly ShapeSnapshot[]) | null = null): void => {
    current = editor;
    selectedShapes = editor ? shapes : null;
  },
};

export const styleChanges: StyleChanges = createStyleChanges({
  editor: () => current,
  activeHandler: () => useEditorStore.getState().activeHandler,
  setStyleProps: (type, props) => styleStore.getState().setStyleProps(type, props),
  setSelection: (shapes) => useEditorStore.getState().setSelection(shapes),
  log: (message, error) => console.error(message, error),
  selectedShapes: () => selectedShapes?.() ?? null,
});
