// Image export of a page's shapes: the engine plans the picture (refusing impossible sizes before
// anything is made) and draws it; this side makes the surface and encodes it. The web view's own
// encoders give PNG and JPEG; WebP goes through libwebp (the web view's canvas silently hands back
// PNG bytes when asked for WebP). Every result is checked to be what was asked for.
import encodeWebp from '@jsquash/webp/encode';
import { RASTER_SIGNATURES } from './imageSniffing';

export type ExportFormat = 'image/png' | 'image/jpeg' | 'image/webp';

export interface ExportImageOptions {
  /** Output pixels per document unit. */
  scale?: number;
  /** Draw with the dark palette. */
  dark?: boolean;
  /** Fill the picture with the palette's background (always on for JPEG). */
  fillBackground?: boolean;
  /** Raster format; ignored for SVG. */
  format?: ExportFormat;
  /** Document units around the drawn shapes. */
  margin?: number;
}

export const EXPORT_DEFAULTS: Required<ExportImageOptions> = Object.freeze({
  scale: 1,
  dark: false,
  fillBackground: true,
  format: 'image/png',
  margin: 8,
});

/** What the engine plans: the area in document units and the picture's size in pixels. */
export interface ExportArea {
  readonly left: number;
  readonly top: number;
  readonly width: number;
  readonly height: number;
  readonly pixelWidth: number;
  readonly pixelHeight: number;
  readonly fillBackground: boolean;
}

export type ExportSurface = HTMLCanvasElement;

/** The module exports this side uses. */
export interface ExportEngine {
  exportArea(
    source: ExportSource,
    pageId: string,
    ids: readonly string[],
    options: ExportImageOptions,
  ): ExportArea;
  drawExport(
    source: ExportSource,
    pageId: string,
    ids: readonly string[],
    surface: ExportSurface,
    options: ExportImageOptions,
  ): void;
  exportSvg(
    source: ExportSource,
    pageId: string,
    ids: readonly string[],
    options: ExportImageOptions,
    styleText: string | null,
    measure: ExportSurface,
  ): string;
}

/** What the shapes are taken from: an open document or what an editor holds. */
export type ExportSource = { readonly document: number } | { readonly editor: number };

/** Surfaces and encoders; the web view's by default, fakes in tests. */
export interface ExportPlatform {
  createSurface(width: number, height: number): ExportSurface;
  /** PNG or JPEG bytes of the surface from the web view's encoder. */
  encodeSurface(surface: ExportSurface, format: 'image/png' | 'image/jpeg'): Promise<Uint8Array>;
  /** WebP bytes of RGBA pixels. */
  encodeWebp(pixels: ImageData): Promise<Uint8Array>;
}

export const webPlatform: ExportPlatform = {
  createSurface(width, height) {
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    return canvas;
  },
  encodeSurface(surface, format) {
    return new Promise((resolve, reject) => {
      surface.toBlob((blob) => {
        if (!blob) {
          reject(new Error(`The picture could not be encoded as ${format}`));
          return;
        }
        blob.arrayBuffer().then((bytes) => resolve(new Uint8Array(bytes)), reject);
      }, format);
    });
  },
  async encodeWebp(pixels) {
    return new Uint8Array(await encodeWebp(pixels));
  },
};

/** Whether the bytes start as a file of the format does. */
export function hasImageSignature(bytes: Uint8Array, format: ExportFormat): boolean {
  return RASTER_SIGNATURES[format](bytes);
}

function isFormat(value: unknown): value is ExportFormat {
  return value === 'image/png' || value === 'image/jpeg' || value === 'image/webp';
}

/** Draws the shapes (the whole page when none are given) onto a new surface of the planned size. */
export function drawShapesForExport(
  engine: ExportEngine,
  source: ExportSource,
  pageId: string,
  shapeIds: readonly string[],
  options: ExportImageOptions,
  platform: ExportPlatform = webPlatform,
): ExportSurface {
  const area = engine.exportArea(source, pageId, shapeIds, options);
  const surface = platform.createSurface(area.pixelWidth, area.pixelHeight);
  if (surface.width !== area.pixelWidth || surface.height !== area.pixelHeight || !surface.getContext('2d')) {
    throw new Error(
      `The web view could not make a surface of ${area.pixelWidth} x ${area.pixelHeight} pixels`,
    );
  }
  engine.drawExport(source, pageId, shapeIds, surface, options);
  return surface;
}

/** The shapes as an image file in `options.format`; rejects with the reason when refused or not encoded. */
export async function renderShapesToImage(
  engine: ExportEngine,
  source: ExportSource,
  pageId: string,
  shapeIds: readonly string[],
  options: ExportImageOptions = {},
  platform: ExportPlatform = webPlatform,
): Promise<Blob> {
  const full = { ...EXPORT_DEFAULTS, ...options };
  if (!isFormat(full.format)) {
    throw new Error('Unknown export format: images are exported as image/png, image/jpeg or image/webp');
  }
  const surface = drawShapesForExport(engine, source, pageId, shapeIds, full, platform);
  let bytes: Uint8Array;
  if (full.format === 'image/webp') {
    const context = surface.getContext('2d');
    if (!context) throw new Error('The picture could not be encoded as image/webp');
    bytes = await platform.encodeWebp(context.getImageData(0, 0, surface.width, surface.height));
  } else {
    bytes = await platform.encodeSurface(surface, full.format);
  }
  if (!hasImageSignature(bytes, full.format))
    throw new Error(`The picture could not be encoded as ${full.format}`);
  return new Blob([bytes as Uint8Array<ArrayBuffer>], { type: full.format });
}

/** The shapes as an SVG document; `styleText` (font rules) goes into its first <defs>. */
export function renderShapesToSvg(
  engine: ExportEngine,
  source: ExportSource,
  pageId: string,
  shapeIds: readonly string[],
  options: ExportImageOptions = {},
  styleText: string | null = null,
  platform: ExportPlatform = webPlatform,
): Promise<string> {
  const full = { ...EXPORT_DEFAULTS, ...options, format: 'image/png' as const };
  try {
    const measure = platform.createSurface(1, 1);
    return Promise.resolve(engine.exportSvg(source, pageId, shapeIds, full, styleText, measure));
  } catch (error) {
    return Promise.reject(error instanceof Error ? error : new Error(String(error)));
  }
}
