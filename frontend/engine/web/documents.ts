// Documents through the engine: open one from its JSON text, draw a page into a canvas, read
// shapes back as plain frozen records by id. The engine keeps the objects; this side holds
// numbers and ids only. Pictures, link badges and embed frames are the page's services, installed once.
import { WebImageCache } from './imageCache';
import { WebOverlayHost } from './overlayHost';

/** Where a page is drawn: a canvas element id, a canvas element or its 2D context. */
export type CanvasTarget = string | HTMLCanvasElement | CanvasRenderingContext2D;

/** A shape or page as the engine describes it: every field, its children's ids, its kind. */
export interface ShapeSnapshot {
  readonly id: string;
  readonly type: string;
  readonly parent: string | null;
  readonly children: readonly string[];
  readonly isShape: boolean;
  readonly isPage: boolean;
  readonly isBox: boolean;
  readonly [field: string]: unknown;
}

export interface DrawPageOptions {
  /** Device pixels per CSS pixel. */
  ratio?: number;
  originX?: number;
  originY?: number;
  scale?: number;
  showLinks?: boolean;
  dark?: boolean;
  /** Embedded pages in sandboxed frames over the canvas (https, or http to this machine only). */
  showEmbeds?: boolean;
}

/** The module exports this side uses. */
export interface DocumentEngine {
  loadDocument(text: string): number;
  releaseDocument(handle: number): void;
  documentLoadFromJSON(handle: number, text: string): void;
  documentSaveToJSON(handle: number): string;
  documentPages(handle: number): string[];
  drawDocumentPage(handle: number, pageId: string, target: CanvasTarget, options: DrawPageOptions): void;
  shapeSnapshot(handle: number, id: string): ShapeSnapshot | null;
  pictureLoaded(image: number): void;
  registerImage(image: CanvasImageSource): number;
  velmoServices?: { images: WebImageCache; overlays: WebOverlayHost };
}

export interface OpenDocument {
  /** The page ids, in order (a new list after each load). */
  readonly pages: readonly string[];
  /**
   * Replaces the document with the one the file text holds (older forms migrated, damage
   * repaired). Throws the engine's error when the text does not load; the document is then kept
   * as it was.
   */
  loadFromJSON(text: string): void;
  /** The document's file text (compact JSON); throws when the tree is too deep for a file. */
  saveToJSON(): string;
  /** Draws the page; it is drawn again by itself when one of its pictures finishes decoding. */
  drawPage(pageId: string, canvas: HTMLCanvasElement, options?: DrawPageOptions): void;
  shape(id: string): ShapeSnapshot | null;
  close(): void;
}

// Redraws of the last drawn page of each open document, run when a picture decodes.
const redraws = new Set<() => void>();

function installServices(engine: DocumentEngine): { images: WebImageCache; overlays: WebOverlayHost } {
  engine.velmoServices ??= {
    images: new WebImageCache({
      register: (picture) => engine.registerImage(picture as HTMLImageElement),
      create: () => new Image(),
      onLoaded: (handle) => {
        engine.pictureLoaded(handle);
        for (const redraw of [...redraws]) redraw();
      },
    }),
    overlays: new WebOverlayHost(document),
  };
  return engine.velmoServices;
}

export function openDocument(engine: DocumentEngine, text: string): OpenDocument {
  const services = installServices(engine);
  const handle = engine.loadDocument(text);
  let pages = Object.freeze([...engine.documentPages(handle)]);
  let redraw: (() => void) | null = null;
  return {
    get pages() {
      return pages;
    },
    loadFromJSON(text) {
      engine.documentLoadFromJSON(handle, text);
      pages = Object.freeze([...engine.documentPages(handle)]);
      // The page drawn last may be gone: the caller draws the new document.
      if (redraw) redraws.delete(redraw);
      redraw = null;
    },
    saveToJSON() {
      return engine.documentSaveToJSON(handle);
    },
    drawPage(pageId, canvas, options = {}) {
      const run = () => {
        services.overlays.setParent(canvas.parentElement);
        engine.drawDocumentPage(handle, pageId, canvas, options);
      };
      if (redraw) redraws.delete(redraw);
      redraw = run;
      redraws.add(run);
      run();
    },
    shape(id) {
      const record = engine.shapeSnapshot(handle, id);
      return record ? (Object.freeze(record) as ShapeSnapshot) : null;
    },
    close() {
      if (redraw) redraws.delete(redraw);
      redraw = null;
      engine.releaseDocument(handle);
    },
  };
}
