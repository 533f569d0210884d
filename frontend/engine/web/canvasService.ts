// The canvas side of the engine in the web view: typed access to the drawing exports, the image
// table the engine draws from by handle, and dropping measured text metrics when fonts load
// (metrics measured with a fallback font would otherwise stay cached).

export type CanvasTarget = string | HTMLCanvasElement | CanvasRenderingContext2D;

export interface DrawOptions {
  /** "buffer" (default) replays a frame in one JavaScript call; "direct" crosses per call. */
  mode?: 'buffer' | 'direct';
  /** Device pixels per CSS pixel. */
  ratio?: number;
  /** A handle from registerImage. */
  image?: number;
}

export interface DisplayListTiming {
  recordMs: number;
  replayMs: number;
  listBytes: number;
}

export interface CanvasEngine {
  readonly GALLERY_WIDTH: number;
  readonly GALLERY_HEIGHT: number;
  drawGallery(target: CanvasTarget, options?: DrawOptions): void;
  benchmarkDisplayLists(target: CanvasTarget, count: number, repeats: number, options: DrawOptions): DisplayListTiming;
  registerImage(image: CanvasImageSource): number;
  releaseImage(id: number): void;
  clearTextMetricsCache(): void;
}

/** Clears the engine's text metrics whenever fonts finish loading; returns the unsubscribe. */
export function watchFontLoading(engine: Pick<CanvasEngine, 'clearTextMetricsCache'>, fonts: EventTarget): () => void {
  const onLoaded = () => engine.clearTextMetricsCache();
  fonts.addEventListener('loadingdone', onLoaded);
  return () => fonts.removeEventListener('loadingdone', onLoaded);
}

/** Sizes the canvas for the gallery scene at the device's pixel ratio and draws it. */
export function drawGalleryInto(engine: CanvasEngine, canvas: HTMLCanvasElement, options: DrawOptions = {}): void {
  const ratio = options.ratio ?? window.devicePixelRatio ?? 1;
  canvas.style.width = `${engine.GALLERY_WIDTH}px`;
  canvas.style.height = `${engine.GALLERY_HEIGHT}px`;
  canvas.width = Math.round(engine.GALLERY_WIDTH * ratio);
  canvas.height = Math.round(engine.GALLERY_HEIGHT * ratio);
  engine.drawGallery(canvas, { ...options, ratio });
}
