// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';

afterEach(() => {
  vi.restoreAllMocks();
  vi.resetModules();
});

async function settled(promise: Promise<void>): Promise<boolean> {
  let done = false;
  void promise.then(() => (done = true));
  await new Promise((resolve) => setTimeout(resolve, 5));
  return done;
}

describe('afterFirstFrame', () => {
  it('waits for the next frame to be drawn, once for every caller', async () => {
    const frames: FrameRequestCallback[] = [];
    vi.spyOn(window, 'requestAnimationFrame').mockImplementation((callback) => frames.push(callback));
    const { afterFirstFrame } = await import('./firstFrame');
    const first = afterFirstFrame();
    expect(afterFirstFrame()).toBe(first);
    expect(await settled(first)).toBe(false);
    expect(frames).toHaveLength(1);
    frames[0]!(0);
    expect(await settled(first)).toBe(true);
    expect(frames).toHaveLength(1);
  });

  it('does not wait in a hidden page, which draws no frames', async () => {
    vi.spyOn(document, 'visibilityState', 'get').mockReturnValue('hidden');
    const frame = vi.spyOn(window, 'requestAnimationFrame');
    const { afterFirstFrame } = await import('./firstFrame');
    expect(await settled(afterFirstFrame())).toBe(true);
    expect(frame).not.toHaveBeenCalled();
  });
});
