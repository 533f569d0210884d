// The wasm build's figure for the render-script benchmark (the native one is BM_RenderScript):
//   node frontend/engine/bench/script_bench.mjs [path/to/velmo-engine-bench.js]
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import path from 'node:path';

const modulePath = path.resolve(
  process.argv[2] ?? process.env.VELMO_ENGINE_BENCH_JS ?? 'build/wasm/testkit/velmo-engine-bench.js',
);
const createVelmoEngine = createRequire(import.meta.url)(modulePath);
const engine = await createVelmoEngine({ wasmBinary: await readFile(modulePath.replace(/\.js$/, '.wasm')) });

engine.runRenderBenchScript(2000); // warm-up: tier-up and heap growth
const iterations = 20000;
const runs = [];
for (let r = 0; r < 5; r++) {
  const start = performance.now();
  const records = engine.runRenderBenchScript(iterations);
  runs.push(((performance.now() - start) * 1000) / iterations);
  if (records !== 5) throw new Error(`expected 5 records, got ${records}`);
}
runs.sort((a, b) => a - b);
console.log(`render script: ${runs[2].toFixed(1)} µs per call (median of 5 runs of ${iterations})`);
