// Work the window's first frame does not show (the engine's compile, the script chunks loaded
// later) waits until that frame is out; started at once, it holds the frame back by as long as it
// keeps the page busy. A hidden page draws no frame, so there it starts at once.
let firstFrame: Promise<void> | null = null;

// The first call picks the frame: the next one. Start-up calls it as it hands the window's
// content to React, so that later callers do not wait for a frame after the first.
export function afterFirstFrame(): Promise<void> {
  firstFrame ??= new Promise((resolve) => {
    if (document.visibilityState === 'hidden') resolve();
    // The callback runs before the frame is drawn; the task after it runs once it has been.
    else requestAnimationFrame(() => setTimeout(resolve, 0));
  });
  return firstFrame;
}
