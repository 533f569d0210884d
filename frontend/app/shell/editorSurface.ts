// The seam where the canvas editor mounts. Until the canvas editor is part of the front end, the
// surface holds one blank page (no shapes, no history, nothing to select) and the tool choice,
// which it reports the way the editor does.
import type { ControllerEditor } from '../controller/applicationController';
import type { ToolEditor } from './palette/ToolPalette';

export interface EditorSurfaceEvents {
  onActiveHandlerChange(id: string): void;
  onActiveHandlerLockChange(locked: boolean): void;
}

export interface EditorSurface extends ControllerEditor, ToolEditor {
  dispose(): void;
}

export const DEFAULT_TOOL = 'Select';
// Tools that stay active after use until the user picks another.
const LOCKED_BY_DEFAULT = new Set(['Hand', 'Eraser', 'Freehand', 'Highlighter']);

export function mountEditorSurface(container: HTMLElement, events: EditorSurfaceEvents): EditorSurface {
  const canvas = container.ownerDocument.createElement('canvas');
  canvas.className = 'editor-canvas';
  canvas.tabIndex = 0;
  container.appendChild(canvas);
  const fit = () => {
    const ratio = window.devicePixelRatio || 1;
    canvas.width = Math.max(1, Math.round(container.clientWidth * ratio));
    canvas.height = Math.max(1, Math.round(container.clientHeight * ratio));
  };
  const activate = (id: string) => {
    events.onActiveHandlerChange(id);
    events.onActiveHandlerLockChange(LOCKED_BY_DEFAULT.has(id));
  };
  return {
    newDoc: fit,
    fitToScreen: fit,
    fit,
    menuFacts: () => ({ pageCount: 1, pageIndex: 0, canUndo: false, canRedo: false, selection: [] }),
    activateHandler: activate,
    activateDefaultHandler: () => activate(DEFAULT_TOOL),
    setActiveHandlerLock: (locked) => events.onActiveHandlerLockChange(locked),
    focus: () => canvas.focus(),
    dispose: () => canvas.remove(),
  };
}
