// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { EngineModule } from './engineModule';

afterEach(() => {
  delete window.createVelmoEngine;
  vi.resetModules();
});

describe('loadingEngine', () => {
  it('is null and starts nothing until something loads the engine, then hands out that load', async () => {
    const factory = vi.fn(async () => ({ engineVersion: () => '9.9.9' }) as unknown as EngineModule);
    window.createVelmoEngine = factory;
    const { loadEngine, loadingEngine, onEngineLoaded } = await import('./loadEngine');
    const seen = vi.fn();
    onEngineLoaded(seen);
    expect(loadingEngine()).toBeNull();
    expect(loadingEngine()).toBeNull();
    expect(factory).not.toHaveBeenCalled();

    const load = loadEngine();
    expect(loadingEngine()).toBe(load);
    expect((await load).engineVersion()).toBe('9.9.9');
    expect(factory).toHaveBeenCalledTimes(1);
    expect(seen).toHaveBeenCalledWith(await load);
  });
});
