// When an editor draws: the engine asks for a frame whenever something repaints; the frame is
// drawn once at the end of the entry into the engine that asked, and at most once per animation
// frame (a second request in the same frame waits for the next one). When no frame has been
// drawn for a while, the editor is told, so that it can free what it keeps for the next frames.

export interface FrameClock {
  /** Runs callback before the next animation frame is painted. */
  request(callback: () => void): void;
}

export const animationFrames: FrameClock = {
  request: (callback) => {
    requestAnimationFrame(() => callback());
  },
};

/** Told once when no frame has been drawn for afterMs since the last one. */
export interface FrameIdle {
  afterMs: number;
  run(): void;
}

export class FrameFlusher {
  private pending = false;
  private drawnThisFrame = false;
  private frameRequested = false;
  private idleTimer: ReturnType<typeof setTimeout> | undefined;

  constructor(
    private readonly draw: () => void,
    private readonly clock: FrameClock = animationFrames,
    private readonly idle?: FrameIdle,
  ) {}

  /** The engine has something to draw. */
  request(): void {
    this.pending = true;
    this.nextFrame();
  }

  /** An entry into the engine ended: draw now, unless a frame was drawn in this one already. */
  afterEntry(): void {
    if (this.pending && !this.drawnThisFrame) this.run();
  }

  /** Draws what is pending now, whatever frame it is (tests, export). */
  drawNow(): void {
    if (this.pending) this.run();
  }

  /** Stops waiting for the idle time (the editor is released). */
  dispose(): void {
    clearTimeout(this.idleTimer);
    this.idleTimer = undefined;
  }

  private run(): void {
    this.pending = false;
    this.drawnThisFrame = true;
    this.nextFrame();
    this.draw();
    const idle = this.idle;
    if (!idle) return;
    clearTimeout(this.idleTimer);
    this.idleTimer = setTimeout(() => {
      this.idleTimer = undefined;
      idle.run();
    }, idle.afterMs);
  }

  private nextFrame(): void {
    if (this.frameRequested) return;
    this.frameRequested = true;
    this.clock.request(() => {
      this.frameRequested = false;
      this.drawnThisFrame = false;
      if (this.pending) this.run();
    });
  }
}
