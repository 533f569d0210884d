import { describe, expect, it, vi } from 'vitest';

import { watchLateFaces, type LateFaceHook } from './canvasService';

describe('watchLateFaces', () => {
  it('loads each late font once at a time and tells each arrival, a failed load too, until unsubscribed', async () => {
    const module: LateFaceHook = {};
    const pending = new Map<string, { resolve: () => void; reject: () => void }>();
    const load = vi.fn(
      (font: string) => new Promise<void>((resolve, reject) => pending.set(font, { resolve, reject })),
    );
    const arrived = vi.fn();
    const stop = watchLateFaces(module, { load }, arrived);

    module.velmoLateFace?.("20px 'Late'");
    module.velmoLateFace?.("20px 'Late'");
    module.velmoLateFace?.("700 20px 'Other', serif");
    expect(load.mock.calls.map(([font]) => font)).toEqual(["20px 'Late'", "700 20px 'Other', serif"]);
    expect(arrived).not.toHaveBeenCalled();

    pending.get("20px 'Late'")?.resolve();
    await vi.waitFor(() => expect(arrived).toHaveBeenCalledTimes(1));
    pending.get("700 20px 'Other', serif")?.reject();
    await vi.waitFor(() => expect(arrived).toHaveBeenCalledTimes(2));
    // Measured late again after its load had settled: asked for again.
    module.velmoLateFace?.("20px 'Late'");
    expect(load).toHaveBeenCalledTimes(3);

    stop();
    expect(module.velmoLateFace).toBeUndefined();
    pending.get("20px 'Late'")?.resolve();
    await new Promise((resolve) => setTimeout(resolve, 5));
    expect(arrived).toHaveBeenCalledTimes(2);
  });
});
