// The wasm build's figures for constraint resolution (the native ones are
// bench/constraints_bench.cpp):
//   node frontend/engine/bench/constraints_bench.mjs [path/to/velmo-engine-bench.js]
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import path from 'node:path';

const modulePath = path.resolve(
  process.argv[2] ?? process.env.VELMO_ENGINE_BENCH_JS ?? 'build/wasm/testkit/velmo-engine-bench.js',
);
const createVelmoEngine = createRequire(import.meta.url)(modulePath);
const wasmBinary = await readFile(modulePath.replace(/\.js$/, '.wasm'));
const engine = await createVelmoEngine({ wasmBinary });

// The median of five runs (each already a mean over many iterations).
function median(run) {
  const runs = Array.from({ length: 5 }, run).sort((a, b) => a - b);
  return runs[2];
}

for (const connectors of [0, 500]) {
  const ms = median(() => engine.benchResolveAllConstraints(10000, connectors, 50));
  console.log(
    `resolveAllConstraints, 10,000 shapes and ${connectors} connectors: ${ms.toFixed(3)} ms (median of 5 runs of 50)`,
  );
}
