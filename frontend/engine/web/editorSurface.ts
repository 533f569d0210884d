// The element an editor draws into: a focusable canvas filling its host, and a page-layer canvas
// kept off the page that holds the last drawn page while only overlays change. The engine calls
// these methods (bindings/editor_bindings.cpp).

export class WebEditorSurface {
  readonly screen: HTMLCanvasElement;
  readonly layer: HTMLCanvasElement;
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
