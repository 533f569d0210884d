// The element an editor draws into: a focusable canvas filling its host, a page-layer canvas
// kept off the page that holds the last drawn page while only overlays change, and a transparent
// one for the shapes above those a gesture keeps changing, sized only while in use. The engine
// calls these methods (bindings/editor_bindings.cpp).

export class WebEditorSurface {
  readonly screen: HTMLCanvasElement;
  readonly layer: HTMLCanvasElement;
  readonly above: HTMLCanvasElement;
  /** Set by the editor: the engine wants a frame drawn. */
  onFrameRequest: () => void = () => {};

  constructor(private readonly host: HTMLElement) {
    host.style.overflow = 'hidden';
    const doc = host.ownerDocument;
    this.screen = doc.createElement('canvas');
    this.screen.tabIndex = 0;
    this.screen.style.display = 'block';
    this.screen.style.outline = 'none';
    this.screen.style.touchAction = 'none';
    host.appendChild(this.screen);
    this.layer = doc.createElement('canvas');
    this.above = doc.createElement('canvas');
    this.releaseAbove();
  }

  ratio(): number {
    const ratio = this.host.ownerDocument.defaultView?.devicePixelRatio;
    return ratio && Number.isFinite(ratio) && ratio > 0 ? ratio : 1;
  }

  hostSize(): [number, number] {
    const rect = this.host.getBoundingClientRect();
    return [rect.width, rect.height];
  }

  resize(pixelWidth: number, pixelHeight: number, layoutWidth: number, layoutHeight: number): void {
    for (const canvas of [this.screen, this.layer]) {
      canvas.width = pixelWidth;
      canvas.height = pixelHeight;
    }
    this.screen.style.width = `${layoutWidth}px`;
    this.screen.style.height = `${layoutHeight}px`;
  }

  /** Sizes the above layer as the screen and clears it: the engine is about to draw it. */
  clearAbove(): void {
    const { width, height } = this.screen;
    if (this.above.width !== width || this.above.height !== height) {
      this.above.width = width;
      this.above.height = height;
      return;
    }
    const context = this.above.getContext('2d');
    if (!context) return;
    context.save();
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.clearRect(0, 0, width, height);
    context.restore();
  }

  /** Frees the above layer's pixels while the engine does not use it. */
  releaseAbove(): void {
    this.above.width = 0;
    this.above.height = 0;
  }

  setCursor(cursor: string): void {
    this.screen.style.cursor = cursor;
  }

  setOpacity(opacity: string): void {
    this.screen.style.opacity = opacity;
  }

  focus(): void {
    this.screen.focus();
  }

  requestFrame(): void {
    this.onFrameRequest();
  }

  remove(): void {
    this.screen.remove();
  }
}
