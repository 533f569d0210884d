// Pictures from files, drops and the clipboard, read into data addresses for image shapes. An SVG
// file is kept byte for byte; every other picture is downscaled to fit the resize options and
// encoded again. A picture's size is checked against a pixel budget before it is decoded in full,
// so a small file that claims a huge picture is refused instead of exhausting memory. What a file
// holds is told by its bytes.
import { readPictureType } from './imageSniffing';

export interface ImageResizeOptions {
  /** Encoder quality, 0..1. */
  quality?: number;
  maxWidth?: number;
  maxHeight?: number;
  /** The type to encode; the file's own type when absent. */
  mimeType?: string;
}

export interface LoadedImage {
  dataUrl: string;
  width: number;
  height: number;
}

export const NOT_A_PICTURE = 'The file is not a PNG, JPEG, WebP or SVG picture';

export const DEFAULT_IMAGE_RESIZE = { quality: 0.7, maxWidth: 800, maxHeight: 800 } as const;

/** The largest side a picture may have, and the most pixels it may hold, before decoding. */
export const MAX_IMAGE_SIDE = 16384;
export const MAX_IMAGE_PIXELS = 64 * 1024 * 1024;

/** The largest size within maxWidth × maxHeight with the aspect ratio kept; never enlarged. */
export function fitImageSize(width: number, height: number, maxWidth: number, maxHeight: number) {
  if (!(width > 0 && height > 0)) return { width: 0, height: 0 };
  const fitted = Math.min(width, maxWidth, (maxHeight * width) / height);
  return {
    width: Math.max(1, Math.round(fitted)),
    height: Math.max(1, Math.round((fitted * height) / width)),
  };
}

/** Throws when a picture of that size is over the budget (or has no size). */
export function checkPixelBudget(width: number, height: number): void {
  if (!(width > 0 && height > 0) || !Number.isFinite(width) || !Number.isFinite(height)) {
    throw new Error('The picture has no size');
  }
  if (width > MAX_IMAGE_SIDE || height > MAX_IMAGE_SIDE || width * height > MAX_IMAGE_PIXELS) {
    throw new Error(`The picture is too large (${width} × ${height} pixels)`);
  }
}

export function readAsDataUrl(blob: Blob): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(String(reader.result));
    reader.onerror = () => reject(reader.error ?? new Error('The file could not be read'));
    reader.readAsDataURL(blob);
  });
}

/** An image element holding the picture; its natural size is known once loaded. */
export function loadImageElement(src: string): Promise<HTMLImageElement> {
  return new Promise((resolve, reject) => {
    const image = new Image();
    image.onload = () => resolve(image);
    image.onerror = () => reject(new Error('The picture could not be decoded'));
    image.src = src;
  });
}

/** The SVG text as a data address, its bytes as UTF-8. */
export function svgDataUrl(svg: string): string {
  const bytes = new TextEncoder().encode(svg);
  let binary = '';
  for (let i = 0; i < bytes.length; i += 0x8000) {
    binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  }
  return `data:image/svg+xml;base64,${btoa(binary)}`;
}

function encodeCanvas(canvas: HTMLCanvasElement, type: string, quality: number): Promise<Blob> {
  return new Promise((resolve, reject) =>
    canvas.toBlob(
      (blob) => (blob ? resolve(blob) : reject(new Error('The picture could not be encoded'))),
      type,
      quality,
    ),
  );
}

async function loadSvg(dataUrl: string): Promise<LoadedImage> {
  const image = await loadImageElement(dataUrl);
  return { dataUrl, width: image.naturalWidth, height: image.naturalHeight };
}

/** An SVG picture given as text (a clipboard's): kept as written. */
export function loadSvgText(svg: string): Promise<LoadedImage> {
  return loadSvg(svgDataUrl(svg));
}

/**
 * The picture of a file as an image shape stores it: SVG as read, anything else downscaled with
 * the resize options over the defaults (JPEG on a white background) and encoded again. A file
 * that is no picture of those kinds is refused before anything is decoded.
 */
export async function loadImageFile(file: Blob, resize: ImageResizeOptions = {}): Promise<LoadedImage> {
  // What the bytes are, not the type the file's name gave it.
  const type = await readPictureType(file);
  if (!type) throw new Error(NOT_A_PICTURE);
  if (type === 'image/svg+xml') return loadSvg(await readAsDataUrl(file.slice(0, file.size, type)));
  const options = { ...DEFAULT_IMAGE_RESIZE, mimeType: type, ...resize };
  const address = URL.createObjectURL(file);
  try {
    // The element reads the size from the file's header; the pixels are decoded when drawn.
    const image = await loadImageElement(address);
    checkPixelBudget(image.naturalWidth, image.naturalHeight);
    const size = fitImageSize(image.naturalWidth, image.naturalHeight, options.maxWidth, options.maxHeight);
    const canvas = document.createElement('canvas');
    canvas.width = size.width;
    canvas.height = size.height;
    const context = canvas.getContext('2d');
    if (!context) throw new Error('The picture could not be scaled');
    if (options.mimeType === 'image/jpeg') {
      context.fillStyle = '#ffffff';
      context.fillRect(0, 0, size.width, size.height);
    }
    context.drawImage(image, 0, 0, size.width, size.height);
    const encoded = await encodeCanvas(canvas, options.mimeType, options.quality);
    return { dataUrl: await readAsDataUrl(encoded), width: size.width, height: size.height };
  } finally {
    URL.revokeObjectURL(address);
  }
}
