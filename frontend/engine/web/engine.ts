// The engine as the rest of the front end uses it: typed operations over the wasm module. This is
// the only code that calls the module (with documents.ts, which it hands the module to); engine
// errors arrive as `Error`s with the engine's message.

import {
  beginThumbnail,
  drawThumbnail,
  openDocument,
  type EngineDocument,
  type ThumbnailJob,
  type ThumbnailOptions,
  type ThumbnailSize,
} from './documents';
import { watchLateFaces, type FaceLoader, type LateFaceHook } from './canvasService';
import { CanvasEditor, type EditorOptions } from './editor';
import type { EngineModule, Point } from './engineModule';

export type { Point } from './engineModule';
// Events: each is offered as `readonly onX = eventSource<Events, 'x'>(module, 'x', target)` over
// one typed map of names to payloads (events.ts; a document's are DocumentEvents).
export type { Disposable, EventSource } from './events';
export type {
  ActionEvent,
  CanvasTarget,
  DocumentEvents,
  DrawPageOptions,
  EngineDocument,
  MutationRecord,
  ShapeSnapshot,
  ThumbnailJob,
  ThumbnailOptions,
  ThumbnailSize,
  TransactionEvent,
} from './documents';

export type JsonValue = null | boolean | number | string | JsonValue[] | { [key: string]: JsonValue };

export type Theme = 'light' | 'dark';

export class Engine {
  constructor(private readonly module: EngineModule) {}

  engineVersion(): string {
    return this.module.engineVersion();
  }

  /** A fresh 21-character URL-safe id. */
  newId(): string {
    return this.module.newId();
  }

  /** The seed hash of a text (over its UTF-16 code units). */
  hashString(text: string): number {
    return this.module.hashString(text);
  }

  readonly geometry = {
    intersect: (a1: Point, a2: Point, b1: Point, b2: Point): Point | null =>
      this.module.geometryIntersect(a1, a2, b1, b2),
    curvePathPoints: (points: readonly Point[]): Point[] => this.module.geometryCurvePathPoints(points),
    pointsOnBezier: (points: readonly Point[], tolerance: number, distance: number): Point[] =>
      this.module.geometryPointsOnBezier(points, tolerance, distance),
    getSvgPathFromStroke: (points: readonly Point[], closed: boolean): string =>
      this.module.getSvgPathFromStroke(points, closed),
  };

  /** A colour text or palette token ("$slate4") as the theme shows it. */
  resolveColor(theme: Theme, color: string): string {
    return this.module.resolveColor(theme, color);
  }

  toCssColor(color: string): string {
    return this.module.toCssColor(color);
  }

  cursorWithAngle(cursor: string, degrees: number): string {
    return this.module.cursorWithAngle(cursor, degrees);
  }

  /** The values of a text enumeration in table order; undefined for an unknown table. */
  enumValues(table: string): string[] | undefined {
    return this.module.enumValues(table) ?? undefined;
  }

  /** Evaluates a shape script with `bindings` in scope (geometry is always bound). */
  evaluateScript(source: string, bindings: Record<string, JsonValue> = {}): JsonValue {
    return JSON.parse(this.module.evaluateScriptJson(JSON.stringify(bindings), source)) as JsonValue;
  }

  get scriptMaxDepth(): number {
    return this.module.scriptMaxDepth;
  }

  /** Makes an image drawable by handle; release the handle when the image goes. */
  registerImage(image: CanvasImageSource): number {
    return this.module.registerImage(image);
  }

  releaseImage(handle: number): void {
    this.module.releaseImage(handle);
  }

  /** A document built from its JSON text; close it when done. Throws for a text that is no document. */
  openDocument(text: string): EngineDocument {
    return openDocument(this.module, text);
  }

  /**
   * A picture of a page of a document's file text (the first, or options.pageId) fitted into the
   * canvas element, which takes the picture's size: a page with a size is shown whole, one
   * without fits its content. The document is loaded aside for the picture and dropped.
   */
  drawThumbnail(text: string, canvas: HTMLCanvasElement, options: ThumbnailOptions = {}): ThumbnailSize {
    return drawThumbnail(this.module, text, canvas, options);
  }

  /** The same picture made in steps, so the caller can let input and frames through between them. */
  beginThumbnail(text: string, canvas: HTMLCanvasElement, options: ThumbnailOptions = {}): ThumbnailJob {
    return beginThumbnail(this.module, text, canvas, options);
  }

  /** An editor drawing into a surface made inside parent (which it fills). */
  createEditor(parent: HTMLElement, options: EditorOptions = {}): CanvasEditor {
    return new CanvasEditor(this.module, parent, options);
  }

  /** Drops measured text metrics (call when fonts finish loading). */
  clearTextMetricsCache(): void {
    this.module.clearTextMetricsCache();
  }

  /**
   * Calls `arrived` whenever the face of a font that text was measured in before it had loaded
   * has come (the page loads it); returns the unsubscribe.
   */
  onLateFaceArrived(arrived: () => void, fonts: FaceLoader = document.fonts): () => void {
    return watchLateFaces(this.module as LateFaceHook, fonts, arrived);
  }
}
