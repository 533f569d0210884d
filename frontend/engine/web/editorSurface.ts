// The element an editor draws into: a page-layer canvas that holds the last drawn page, shown
// under a focusable, transparent screen canvas that holds what changes every frame (overlays,
// shapes a gesture keeps changing), and a transparent one kept off the page for the shapes above
// those, sized only while in use. The engine calls these methods (bindings/editor_bindings.cpp).

export class WebEditorSurface {
  readonly screen: HTMLCanvasElement;
  readonly layer: HTMLCanvasElement;
  readonly above: HTMLCanvasElement;
  /** Set by the editor: the engine wants a frame drawn. */
  onFrameRequest: () => void = () => {};
  /** Holds the two shown canvases, one over the other; faded as one. */
  readonly stage: HTMLElement;

  constructor(private readonly host: HTMLElement) {
    host.style.overflow = 'hidden';
    const doc = host.ownerDocument;
    this.stage = doc.createElement('div');
    this.stage.style.position = 'relative';
    // The screen's z-index orders it over the layer only: without a stacking context of the
    // stage's own it would also lift the canvas over the interface laid over the editor (the tool
    // palette, the inspector), which would then take no clicks.
    this.stage.style.isolation = 'isolate';
    // The screen comes first and stays in the flow: it sizes the stage and takes the input.
    this.screen = doc.createElement('canvas');
    this.screen.tabIndex = 0;
    Object.assign(this.screen.style, {
      display: 'block',
      position: 'relative',
      zIndex: '1',
      outline: 'none',
      touchAction: 'none',
    });
    this.layer = doc.createElement('canvas');
    Object.assign(this.layer.style, {
      display: 'block',
      position: 'absolute',
      left: '0',
      top: '0',
      pointerEvents: 'none',
    });
    this.stage.append(this.screen, this.layer);
    host.appendChild(this.stage);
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
      canvas.style.width = `${layoutWidth}px`;
      canvas.style.height = `${layoutHeight}px`;
    }
  }

  /** Clears the screen at once, so the page layer under it shows; the frame's drawing follows. */
  clearScreen(): void {
    clear(this.screen);
  }

  /** Sizes the above layer as the screen and clears it: the engine is about to draw it. */
  clearAbove(): void {
    const { width, height } = this.screen;
    if (this.above.width !== width || this.above.height !== height) {
      this.above.width = width;
      this.above.height = height;
      return;
    }
    clear(this.above);
  }

  /** Frees the above layer's pixels while the engine does not use it. */
  releaseAbove(): void {
    this.above.width = 0;
    this.above.height = 0;
  }

  /** What the surface shows, as one canvas of its pixel size: the page layer, the screen over it. */
  composite(): HTMLCanvasElement {
    const out = this.host.ownerDocument.createElement('canvas');
    out.width = this.screen.width;
    out.height = this.screen.height;
    const context = out.getContext('2d');
    if (context && out.width > 0 && out.height > 0) {
      context.drawImage(this.layer, 0, 0);
      context.drawImage(this.screen, 0, 0);
    }
    return out;
  }

  setCursor(cursor: string): void {
    this.screen.style.cursor = cursor;
  }

  setOpacity(opacity: string): void {
    this.stage.style.opacity = opacity;
  }

  focus(): void {
    this.screen.focus();
  }

  requestFrame(): void {
    this.onFrameRequest();
  }

  remove(): void {
    this.stage.remove();
  }
}

// Clears a canvas whatever transform its context holds, leaving its state as it was.
function clear(canvas: HTMLCanvasElement): void {
  const context = canvas.getContext('2d');
  if (!context) return;
  context.save();
  context.setTransform(1, 0, 0, 1, 0, 0);
  context.clearRect(0, 0, canvas.width, canvas.height);
  context.restore();
}
