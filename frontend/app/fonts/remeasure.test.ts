import { describe, expect, it, vi } from 'vitest';
import { remeasureOnArrival } from './remeasure';

function setup(loaded: 'none' | 'ok' | 'failed') {
  const engine = { clearTextMetricsCache: vi.fn() };
  const editor = { fontsLoaded: vi.fn() };
  let finish: () => void = () => {};
  const load =
    loaded === 'none'
      ? null
      : new Promise<typeof engine>((resolve, reject) => {
          finish = () => (loaded === 'ok' ? resolve(engine) : reject(new Error('no engine')));
        });
  const loadingEngine = vi.fn(() => load);
  const remeasure = remeasureOnArrival({ loadingEngine, editor: () => editor });
  return { engine, editor, remeasure, finish, loadingEngine };
}

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

describe('remeasureOnArrival', () => {
  it('does nothing while nothing has asked for the engine', async () => {
    const { engine, editor, remeasure, loadingEngine } = setup('none');
    remeasure();
    await settle();
    expect(loadingEngine).toHaveBeenCalled();
    expect(engine.clearTextMetricsCache).not.toHaveBeenCalled();
    expect(editor.fontsLoaded).not.toHaveBeenCalled();
  });

  it('clears the measures and redraws once the engine is there; arrivals meanwhile share it', async () => {
    const { engine, editor, remeasure, finish } = setup('ok');
    remeasure();
    remeasure();
    await settle();
    expect(engine.clearTextMetricsCache).not.toHaveBeenCalled();
    finish();
    await settle();
    expect(engine.clearTextMetricsCache).toHaveBeenCalledTimes(1);
    expect(editor.fontsLoaded).toHaveBeenCalledTimes(1);
    // A later arrival measures again.
    remeasure();
    await settle();
    expect(engine.clearTextMetricsCache).toHaveBeenCalledTimes(2);
    expect(editor.fontsLoaded).toHaveBeenCalledTimes(2);
  });

  it('a failed engine load is left to the engine and does not block later arrivals', async () => {
    const { editor, remeasure, finish, loadingEngine } = setup('failed');
    remeasure();
    finish();
    await settle();
    expect(editor.fontsLoaded).not.toHaveBeenCalled();
    remeasure();
    expect(loadingEngine).toHaveBeenCalledTimes(2);
  });
});
