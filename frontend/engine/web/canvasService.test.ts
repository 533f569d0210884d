import { describe, expect, it, vi } from 'vitest';

import { watchFontLoading } from './canvasService';

describe('watchFontLoading', () => {
  it('clears cached metrics each time fonts finish loading, until unsubscribed', () => {
    const fonts = new EventTarget();
    const engine = { clearTextMetricsCache: vi.fn() };
    const stop = watchFontLoading(engine, fonts);
    fonts.dispatchEvent(new Event('loading'));
    expect(engine.clearTextMetricsCache).not.toHaveBeenCalled();
    fonts.dispatchEvent(new Event('loadingdone'));
    fonts.dispatchEvent(new Event('loadingdone'));
    expect(engine.clearTextMetricsCache).toHaveBeenCalledTimes(2);
    stop();
    fonts.dispatchEvent(new Event('loadingdone'));
    expect(engine.clearTextMetricsCache).toHaveBeenCalledTimes(2);
  });
});
