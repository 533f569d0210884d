// The engine's wasm modules as the Node tests and benchmarks load them. Paths can be overridden:
//   VELMO_ENGINE_JS       the product module (default frontend/public/engine/velmo-engine.js)
//   VELMO_ENGINE_TEST_JS  the test module    (default build/wasm/testkit/velmo-engine-test.js)
//   VELMO_ENGINE_BENCH_JS the bench module   (default build/wasm/testkit/velmo-engine-bench.js)
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import path from 'node:path';

export const modulePaths = {
  product: path.resolve(process.env.VELMO_ENGINE_JS ?? 'frontend/public/engine/velmo-engine.js'),
  test: path.resolve(process.env.VELMO_ENGINE_TEST_JS ?? 'build/wasm/testkit/velmo-engine-test.js'),
  bench: path.resolve(process.env.VELMO_ENGINE_BENCH_JS ?? 'build/wasm/testkit/velmo-engine-bench.js'),
};

// A fresh instance of one of the modules ("product", "test" or "bench"); `options` go to its factory.
// The wasm bytes are passed in: this Emscripten's Node loader mis-handles Node 20's fetch.
export async function loadModule(which, options = {}) {
  const modulePath = modulePaths[which];
  if (!modulePath) throw new Error(`no engine module "${which}"`);
  const factory = createRequire(import.meta.url)(modulePath);
  return factory({ ...options, wasmBinary: await readFile(modulePath.replace(/\.js$/, '.wasm')) });
}
