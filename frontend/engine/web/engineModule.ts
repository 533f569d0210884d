// The product wasm module exactly as it is exported (bindings/exports.txt): the only description of
// the module in TypeScript. Only the facade (engine.ts) calls it.

import type {
  CanvasTarget,
  DrawPageOptions,
  ShapeSnapshot,
  ThumbnailOptions,
  ThumbnailSize,
} from './documents';
import type { ExportEngine } from './imageExport';
import type { JsonValue } from './engine';
import type { EventModule } from './events';
import type { WebEditorSurface } from './editorSurface';

export interface Point {
  x: number;
  y: number;
}

/** The export functions are declared with the export code that calls them (imageExport.ts). */
export interface EngineModule extends EventModule, ExportEngine {
  engineVersion(): string;
  newId(): string;
  hashString(text: string): number;

  geometryIntersect(a1: Point, a2: Point, b1: Point, b2: Point): Point | null;
  geometryCurvePathPoints(points: readonly Point[]): Point[];
  geometryPointsOnBezier(points: readonly Point[], tolerance: number, distance: number): Point[];
  getSvgPathFromStroke(points: readonly Point[], closed: boolean): string;
  resolveColor(theme: string, color: string): string;
  toCssColor(color: string): string;
  cursorWithAngle(cursor: string, degrees: number): string;
  enumValues(table: string): string[] | null;

  evaluateScriptJson(bindingsJson: string, source: string): string;
  readonly scriptMaxDepth: number;

  registerImage(image: CanvasImageSource): number;
  releaseImage(handle: number): void;
  clearTextMetricsCache(): void;

  loadDocument(text: string): number;
  releaseDocument(handle: number): void;
  documentLoadFromJSON(handle: number, text: string): void;
  documentSaveToJSON(handle: number): string;
  documentPages(handle: number): string[];
  drawDocumentPage(handle: number, pageId: string, target: CanvasTarget, options: DrawPageOptions): void;
  shapeSnapshot(handle: number, id: string): ShapeSnapshot | null;
  pictureLoaded(image: number): void;

  documentUpdate(handle: number, id: string, fields: Readonly<Record<string, JsonValue>>): void;
  documentStartAction(handle: number, name: string): void;
  documentEndAction(handle: number): void;
  documentCancelAction(handle: number): void;
  documentUndo(handle: number): boolean;
  documentRedo(handle: number): boolean;
  documentObjectVersion(handle: number, id: string): number | null;
  documentCopyText(handle: number, ids: readonly string[]): string;
  documentThumbnail(text: string, target: CanvasTarget, options: ThumbnailOptions): ThumbnailSize;
  documentPictureBegin(text: string, target: CanvasTarget, options: ThumbnailOptions): number;
  documentPictureStep(job: number, milliseconds: number): boolean;
  documentPictureFinish(job: number): ThumbnailSize;
  documentPictureRelease(job: number): void;
  documentShapesThumbnail(
    handle: number,
    ids: readonly string[],
    target: CanvasTarget,
    options: ThumbnailOptions,
  ): ThumbnailSize;

  editorCreate(surface: WebEditorSurface, options: EditorCreateOptions): number;
  editorRelease(handle: number): void;
  editorCall(handle: number, operation: string, args: unknown[]): unknown;
  editorFlush(handle: number): void;
  editorInput(
    handle: number,
    kind: number,
    x: number,
    y: number,
    a: number,
    b: number,
    c: number,
    d: number,
  ): number;
  editorKey(handle: number, kind: number, key: string, code: string, modifiers: number): number;
}

export interface EditorCreateOptions {
  /** The page's key grammar for its platform, applied to every bound descriptor. */
  normalizeKey(descriptor: string): string;
  /** [descriptor, command] entries that replace the standard bindings. */
  keymap?: [string, string][] | undefined;
  /** Page elements (link badges) over the surface; on unless false. */
  showDOM?: boolean;
  /** Handles that draw a new connector out of a selected shape; on unless false. */
  showCreateConnectorController?: boolean;
  /** Colour texts or palette tokens: outside a fixed-size page, the page, the grid. */
  blankColor?: string;
  canvasColor?: string;
  gridColor?: string;
}

/** Every export by name, in the order of bindings/exports.txt (a test compares the two). */
export const ENGINE_EXPORTS = [
  'addEngineListener',
  'clearTextMetricsCache',
  'cursorWithAngle',
  'documentCancelAction',
  'documentCopyText',
  'documentEndAction',
  'documentLoadFromJSON',
  'documentObjectVersion',
  'documentPages',
  'documentPictureBegin',
  'documentPictureFinish',
  'documentPictureRelease',
  'documentPictureStep',
  'documentRedo',
  'documentSaveToJSON',
  'documentShapesThumbnail',
  'documentStartAction',
  'documentThumbnail',
  'documentUndo',
  'documentUpdate',
  'drawDocumentPage',
  'drawExport',
  'editorCall',
  'editorCreate',
  'editorFlush',
  'editorInput',
  'editorKey',
  'editorRelease',
  'engineVersion',
  'enumValues',
  'evaluateScriptJson',
  'exportArea',
  'exportSvg',
  'geometryCurvePathPoints',
  'geometryIntersect',
  'geometryPointsOnBezier',
  'getSvgPathFromStroke',
  'hashString',
  'loadDocument',
  'newId',
  'pictureLoaded',
  'registerImage',
  'releaseDocument',
  'releaseImage',
  'removeEngineListener',
  'resolveColor',
  'scriptMaxDepth',
  'shapeSnapshot',
  'toCssColor',
] as const satisfies readonly (keyof EngineModule)[];

// Fails to compile when the interface declares an export the list leaves out.
type Unlisted = Exclude<keyof EngineModule, (typeof ENGINE_EXPORTS)[number]>;
export const everyExportListed: [Unlisted] extends [never] ? true : Unlisted = true;
