// The canvas editor the window shows, once mounted, and the one style-change path over it that
// the inspector uses.
import type { CanvasEditor } from '../../engine/web/editor';
import { useEditorStore } from '../stores';
import { styleStore } from '../styles';
import { createStyleChanges, type StyleChanges } from './styleChanges';

let current: CanvasEditor | null = null;

export const windowEditor = {
  get: (): CanvasEditor | null => current,
  set: (editor: CanvasEditor | null): void => {
    current = editor;
  },
};

export const styleChanges: StyleChanges = createStyleChanges({
  editor: () => current,
  activeHandler: () => useEditorStore.getState().activeHandler,
  setStyleProps: (type, props) => styleStore.getState().setStyleProps(type, props),
  setSelection: (shapes) => useEditorStore.getState().setSelection(shapes),
  log: (message, error) => console.error(message, error),
});
