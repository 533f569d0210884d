// The seam where the canvas editor mounts. Until the canvas editor is part of the front end, the
// surface holds one blank page: no shapes, no history, nothing to select.
import type { ControllerEditor } from '../controller/applicationController';

export interface EditorSurface extends ControllerEditor {
  focus(): void;
  dispose(): void;
}

export function mountEditorSurface(container: HTMLElement): EditorSurface {
  const canvas = container.ownerDocument.createElement('canvas');
  canvas.className = 'editor-canvas';
  canvas.tabIndex = 0;
  container.appendChild(canvas);
  const fit = () => {
    const ratio = window.devicePixelRatio || 1;
    canvas.width = Math.max(1, Math.round(container.clientWidth * ratio));
    canvas.height = Math.max(1, Math.round(container.clientHeight * ratio));
  };
  return {
    newDoc: fit,
    fitToScreen: fit,
    fit,
    menuFacts: () => ({ pageCount: 1, pageIndex: 0, canUndo: false, canRedo: false, selection: [] }),
    focus: () => canvas.focus(),
    dispose: () => canvas.remove(),
  };
}
