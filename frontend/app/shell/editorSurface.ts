// The seam where the canvas editor mounts. Until the canvas editor is part of the front end, the
// surface holds the open document in the engine (not drawn: nothing to select, no history) and
// the tool choice, which it reports the way the editor does.
import type { EngineDocument } from '../../engine/web/documents';
import type { Engine } from '../../engine/web/engine';
import type { ControllerEditor } from '../controller/applicationController';
import { blankDocumentRecord } from '../files/newDocument';
import type { ToolEditor } from './palette/ToolPalette';

export interface EditorSurfaceEvents {
  onActiveHandlerChange(id: string): void;
  onActiveHandlerLockChange(locked: boolean): void;
}

export interface EditorSurface extends ControllerEditor, ToolEditor {
  // The document shown (page script and the window checks change it through this).
  readonly document: EngineDocument | null;
  dispose(): void;
}

export const DEFAULT_TOOL = 'Select';
// Tools that stay active after use until the user picks another.
const LOCKED_BY_DEFAULT = new Set(['Hand', 'Eraser', 'Freehand', 'Highlighter']);

export function mountEditorSurface(
  container: HTMLElement,
  events: EditorSurfaceEvents,
  engine: Pick<Engine, 'newId' | 'openDocument'>,
): EditorSurface {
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
  let document: EngineDocument | null = null;
  // The document's id changes only with a load; reading it from the page's record each time
  // would copy the ids of all its shapes.
  let docId: string | null = null;
  const load = (text: string) => {
    if (document) document.loadFromJSON(text);
    else document = engine.openDocument(text);
    const page = document.pages[0];
    const parent = page ? document.shape(page)?.parent : null;
    docId = typeof parent === 'string' ? parent : null;
  };
  return {
    get document() {
      return document;
    },
    newDoc: () => {
      load(blankDocumentRecord(() => engine.newId()));
      fit();
    },
    getDoc: () => docId,
    saveToText: () => {
      if (!document) throw new Error('No document is open');
      return document.saveToJSON();
    },
    loadFromText: load,
    fitToScreen: fit,
    fit,
    menuFacts: () => ({ pageCount: 1, pageIndex: 0, canUndo: false, canRedo: false, selection: [] }),
    activateHandler: activate,
    activateDefaultHandler: () => activate(DEFAULT_TOOL),
    setActiveHandlerLock: (locked) => events.onActiveHandlerLockChange(locked),
    focus: () => canvas.focus(),
    dispose: () => {
      document?.close();
      document = null;
      docId = null;
      canvas.remove();
    },
  };
}
