// Loads the engine's WebAssembly module and hands out its facade. The module's loader is a classic
// script beside the page, so it is fetched from our own origin like every other asset.

import { Engine } from './engine';
import type { EngineModule } from './engineModule';

type EngineFactory = (options: { locateFile(path: string): string }) => Promise<EngineModule>;

declare global {
  interface Window {
    createVelmoEngine?: EngineFactory;
  }
}

const ENGINE_DIR = './engine/';
let loading: Promise<Engine> | null = null;

function loadScript(src: string): Promise<void> {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = src;
    script.onload = () => resolve();
    script.onerror = () => reject(new Error(`Failed to load ${src}`));
    document.head.appendChild(script);
  });
}

const whenLoaded: ((engine: Engine) => void)[] = [];

export function loadEngine(): Promise<Engine> {
  loading ??= (async () => {
    if (!window.createVelmoEngine) await loadScript(`${ENGINE_DIR}velmo-engine.js`);
    const factory = window.createVelmoEngine;
    if (!factory) throw new Error('The engine module did not register its factory');
    return new Engine(await factory({ locateFile: (path) => `${ENGINE_DIR}${path}` }));
  })();
  loading.then((engine) => whenLoaded.splice(0).forEach((fn) => fn(engine))).catch(() => undefined);
  return loading;
}

/**
 * The engine's load once something has started it, else null: then nothing has measured or drawn
 * in it yet. Never starts the load.
 */
export function loadingEngine(): Promise<Engine> | null {
  return loading;
}

/** Runs `fn` with the engine once something has loaded it, without starting the load itself. */
export function onEngineLoaded(fn: (engine: Engine) => void): void {
  if (loading) void loading.then(fn).catch(() => undefined);
  else whenLoaded.push(fn);
}
