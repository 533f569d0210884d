// The canvas editor the window shows, once mounted, and the one style-change path over it that
// the inspector uses.
import type { CanvasEditor } from '../../engine/web/editor';
import type { SelectedStyle } from './selectedStyles';
import { useEditorStore } from '../stores';
import { styleStore } from '../styles';
import { createStyleChanges, type StyleChanges } from './styleChanges';

let current: CanvasEditor | null = null;
let selectedStyles: (() => readonly SelectedStyle[]) | null = null;

export const windowEditor = {
  get: (): CanvasEditor | null => current,
  /** `styles` reads the selected shapes' style records (one reading per edit). */
  set: (editor: CanvasEditor | null, styles: (() => readonly SelectedStyle[]) | null = null): void => {
    current = editor;
    selectedStyles = editor ? styles : null;
  },
};

export const styleChanges: StyleChanges = createStyleChanges({
  editor: () => current,
  activeHandler: () => useEditorStore.getState().activeHandler,
  setStyleProps: (type, props) => styleStore.getState().setStyleProps(type, props),
  setSelection: (shapes) => useEditorStore.getState().setSelection(shapes),
  log: (message, error) => console.error(message, error),
  selectedStyles: () => selectedStyles?.() ?? null,
});
