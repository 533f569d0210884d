// Documents through the engine: open one from its JSON text, draw a page into a canvas, read
// shapes back as plain frozen records by id, change fields in named actions with undo and redo,
// and hear the history's events. The engine keeps the objects; this side holds numbers and ids
// only. Reached through `Engine.openDocument`; pictures, link badges and embed frames are the
// page's services, installed once per module when a page is first drawn.
import type { JsonValue } from './engine';
import type { EngineModule } from './engineModule';
import { eventSource, type Disposable, type EventSource } from './events';
import { WebImageCache } from './imageCache';
import { renderShapesToImage, renderShapesToSvg, type ExportImageOptions } from './imageExport';
import { WebOverlayHost } from './overlayHost';
import { SnapshotStore } from './react/snapshotStore';
import type { VersionSource } from './react/versionSource';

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

/** One change as the history describes it. */
/** How a picture of a page or of shapes is fitted into its canvas element. */
export interface ThumbnailOptions {
  /** Device pixels per CSS pixel (the display's ratio by default). */
  ratio?: number;
  dark?: boolean;
  /** The box the picture must fit in, in CSS pixels (200 × 150 by default). */
  targetWidth?: number;
  targetHeight?: number;
  /** The largest scale used (1 by default: small content is never enlarged). */
  maxScale?: number;
  scaleAdjust?: number;
  showLinks?: boolean;
  /** The page of a document text to show (the first by default). */
  pageId?: string;
}

/** The picture's CSS size and the scale it was drawn at; all 0 when nothing fitted. */
export interface ThumbnailSize {
  readonly width: number;
  readonly height: number;
  readonly scale: number;
}

export type MutationRecord =
  | { readonly op: 'create' | 'delete'; readonly obj: { readonly [key: string]: JsonValue } }
  | {
      readonly op: 'assign' | 'assign-ref';
      readonly objId: string;
      readonly field: string;
      readonly newValue: JsonValue;
      readonly oldValue: JsonValue;
    }
  | {
      readonly op: 'insert-child' | 'remove-child';
      readonly parentId: string;
      readonly obj: { readonly [key: string]: JsonValue };
      readonly position: number;
    }
  | {
      readonly op: 'reorder-child';
      readonly parentId: string;
      readonly obj: { readonly [key: string]: JsonValue };
      readonly oldPosition: number;
      readonly newPosition: number;
    };

export interface TransactionEvent {
  readonly mutations: readonly MutationRecord[];
}

export interface ActionEvent {
  readonly name: string;
  readonly transactions: readonly (readonly MutationRecord[])[];
}

/** The events of one document's edit history, by engine name. */
export interface DocumentEvents {
  transaction: TransactionEvent;
  action: ActionEvent;
  undo: ActionEvent;
  redo: ActionEvent;
}

export interface EngineDocument {
  /** The page ids, in order (a new list after each load). */
  readonly pages: readonly string[];
  /**
   * Replaces the document with the one the file text holds (older forms migrated, damage
   * repaired; the edit history cleared). Throws the engine's error when the text does not load;
   * the document is then kept as it was.
   */
  loadFromJSON(text: string): void;
  /** The document's file text (compact JSON); throws when the tree is too deep for a file. */
  saveToJSON(): string;
  /** Draws the page; it is drawn again by itself when one of its pictures finishes decoding. */
  drawPage(pageId: string, canvas: HTMLCanvasElement, options?: DrawPageOptions): void;
  /**
   * A picture of shapes of this document fitted into the canvas element (which takes its size);
   * drawn from copies, so what the document's shapes rendered stays as it was.
   */
  drawShapesThumbnail(
    ids: readonly string[],
    canvas: HTMLCanvasElement,
    options?: ThumbnailOptions,
  ): ThumbnailSize;
  /** The clipboard text of the shapes (those inside another listed shape go with it). */
  copyText(ids: readonly string[]): string;
  /** The object's record (frozen), or null when the document has none of that id. */
  shape(id: string): ShapeSnapshot | null;
  /** Assigns fields of one object in one transaction (part of the open action, or one of its own). */
  update(id: string, fields: Readonly<Record<string, JsonValue>>): void;
  startAction(name: string): void;
  endAction(): void;
  /** Ends the open action and takes its changes back. */
  cancelAction(): void;
  /** False when there is nothing to undo, or while an action is open. */
  undo(): boolean;
  redo(): boolean;
  readonly onTransaction: EventSource<TransactionEvent>;
  readonly onAction: EventSource<ActionEvent>;
  readonly onUndo: EventSource<ActionEvent>;
  readonly onRedo: EventSource<ActionEvent>;
  /** Snapshots for React (`useEngineObject`), refreshed once per finished action, undo or redo. */
  readonly snapshots: SnapshotStore<ShapeSnapshot>;
  /**
   * The shapes (the whole page when none are given) as an image file in `options.format`; rejects
   * with the reason when the picture is refused (size, scale, margin) or could not be encoded.
   */
  exportImage(pageId: string, shapeIds: readonly string[], options?: ExportImageOptions): Promise<Blob>;
  /** The shapes as an SVG document; `styleText` (font rules) goes into its first <defs>. */
  exportSvg(
    pageId: string,
    shapeIds: readonly string[],
    options?: ExportImageOptions,
    styleText?: string | null,
  ): Promise<string>;
  close(): void;
}

interface PageServices {
  images: WebImageCache;
  overlays: WebOverlayHost;
}

type ServicedModule = EngineModule & { velmoServices?: PageServices };

// Redraws of the last drawn page of each open document, run when a picture decodes.
const redraws = new Set<() => void>();

/** The page's picture cache and overlay host, installed on the module once. */
export function installServices(module: ServicedModule): PageServices {
  module.velmoServices ??= {
    images: new WebImageCache({
      register: (picture) => module.registerImage(picture as HTMLImageElement),
      create: () => new Image(),
      onLoaded: (handle) => {
        module.pictureLoaded(handle);
        for (const redraw of [...redraws]) redraw();
      },
    }),
    overlays: new WebOverlayHost(document),
  };
  return module.velmoServices;
}

/** The options with the display's pixel ratio when none is given. */
export function withRatio(options: ThumbnailOptions): ThumbnailOptions {
  const display = (globalThis as { devicePixelRatio?: number }).devicePixelRatio;
  return { ...options, ratio: options.ratio ?? display ?? 1 };
}

/** A picture of a page of a document's file text fitted into the canvas element. */
export function drawThumbnail(
  module: EngineModule,
  text: string,
  canvas: HTMLCanvasElement,
  options: ThumbnailOptions = {},
): ThumbnailSize {
  installServices(module);
  return module.documentThumbnail(text, canvas, withRatio(options));
}

/**
 * The same picture made in steps: each `step` renders the page's shapes, then draws them into the
 * canvas, for about the time given (at least one shape) and answers whether the picture is drawn
 * whole; `finish` draws what is left and ends the job; `release` ends a job that is no longer
 * wanted (the document goes).
 */
export interface ThumbnailJob {
  step(milliseconds: number): boolean;
  finish(): ThumbnailSize;
  release(): void;
}

export function beginThumbnail(
  module: EngineModule,
  text: string,
  canvas: HTMLCanvasElement,
  options: ThumbnailOptions = {},
): ThumbnailJob {
  installServices(module);
  const job = module.documentPictureBegin(text, canvas, withRatio(options));
  let open = true;
  return {
    step: (milliseconds) => module.documentPictureStep(job, milliseconds),
    finish() {
      open = false;
      return module.documentPictureFinish(job);
    },
    release() {
      if (open) module.documentPictureRelease(job);
      open = false;
    },
  };
}

export function openDocument(module: EngineModule, text: string): EngineDocument {
  const handle = module.loadDocument(text);
  let pages = Object.freeze([...module.documentPages(handle)]);
  let redraw: (() => void) | null = null;
  const onTransaction = eventSource<DocumentEvents, 'transaction'>(module, 'transaction', handle);
  const onAction = eventSource<DocumentEvents, 'action'>(module, 'action', handle);
  const onUndo = eventSource<DocumentEvents, 'undo'>(module, 'undo', handle);
  const onRedo = eventSource<DocumentEvents, 'redo'>(module, 'redo', handle);
  // A cancelled action or a load changes objects without a history event; React hears of it here.
  const changeListeners = new Set<() => void>();
  const changedOutsideHistory = () => {
    for (const listener of [...changeListeners]) {
      try {
        listener();
      } catch (error) {
        console.error('Error in event listener:', error);
      }
    }
  };

  const versions: VersionSource<ShapeSnapshot> = {
    versionOf: (id) => module.documentObjectVersion(handle, id) ?? undefined,
    read: (id) => {
      const record = module.shapeSnapshot(handle, id);
      if (!record) throw new Error(`No such object: ${id}`);
      return record;
    },
    onChange(listener): Disposable {
      const call = () => listener();
      const registrations = [onAction, onUndo, onRedo].map((source) => source.addListener(call));
      changeListeners.add(call);
      return {
        dispose() {
          for (const registration of registrations) registration.dispose();
          changeListeners.delete(call);
        },
      };
    },
  };

  const snapshots = new SnapshotStore(versions);

  return {
    get pages() {
      return pages;
    },
    loadFromJSON(text) {
      module.documentLoadFromJSON(handle, text);
      pages = Object.freeze([...module.documentPages(handle)]);
      // The page drawn last may be gone: the caller draws the new document.
      if (redraw) redraws.delete(redraw);
      redraw = null;
      // New objects may carry the ids and versions of the old ones: no snapshot is kept.
      snapshots.clear();
      changedOutsideHistory();
    },
    saveToJSON: () => module.documentSaveToJSON(handle),
    drawPage(pageId, canvas, options = {}) {
      const services = installServices(module);
      const run = () => {
        services.overlays.setParent(canvas.parentElement);
        module.drawDocumentPage(handle, pageId, canvas, options);
      };
      if (redraw) redraws.delete(redraw);
      redraw = run;
      redraws.add(run);
      run();
    },
    drawShapesThumbnail(ids, canvas, options = {}) {
      installServices(module);
      return module.documentShapesThumbnail(handle, ids, canvas, withRatio(options));
    },
    copyText: (ids) => module.documentCopyText(handle, ids),
    shape: (id) => module.shapeSnapshot(handle, id),
    update: (id, fields) => module.documentUpdate(handle, id, fields),
    startAction: (name) => module.documentStartAction(handle, name),
    endAction: () => module.documentEndAction(handle),
    cancelAction() {
      module.documentCancelAction(handle);
      changedOutsideHistory();
    },
    undo: () => module.documentUndo(handle),
    redo: () => module.documentRedo(handle),
    onTransaction,
    onAction,
    onUndo,
    onRedo,
    snapshots,
    exportImage(pageId, shapeIds, options = {}) {
      installServices(module);
      return renderShapesToImage(module, { document: handle }, pageId, shapeIds, options);
    },
    exportSvg(pageId, shapeIds, options = {}, styleText = null) {
      installServices(module);
      return renderShapesToSvg(module, { document: handle }, pageId, shapeIds, options, styleText);
    },
    close() {
      if (redraw) redraws.delete(redraw);
      redraw = null;
      module.releaseDocument(handle);
    },
  };
}
