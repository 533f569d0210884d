// The wasm build's figures for the edit benchmarks (the native ones are bench/edits_bench.cpp):
//   node frontend/engine/bench/edits_bench.mjs [path/to/velmo-engine-bench.js]
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import path from 'node:path';

const modulePath = path.resolve(
  process.argv[2] ?? process.env.VELMO_ENGINE_BENCH_JS ?? 'build/wasm/testkit/velmo-engine-bench.js',
);
const createVelmoEngine = createRequire(import.meta.url)(modulePath);
const engine = await createVelmoEngine({ wasmBinary: await readFile(modulePath.replace(/\.js$/, '.wasm')) });

// The median of five runs of `run` (each already a mean over several iterations).
function median(run) {
  const runs = Array.from({ length: 5 }, run).sort((a, b) => a - b);
  if (runs[0] < 0) throw new Error('the benchmark did not do the work it times');
  return runs[2];
}

const thumbnail = median(() => engine.benchThumbnailOfDocumentText(2000, 5));
console.log(`thumbnail of a 2,000-shape document text: ${thumbnail.toFixed(1)} ms (median of 5 runs of 5)`);
const duplicate = median(() => engine.benchDuplicateShapes(1000, 5));
console.log(`duplicating 1,000 shapes: ${duplicate.toFixed(1)} ms (median of 5 runs of 5)`);
const move = median(() => engine.benchMoveFrameWithChildren(1000, 10000, 10));
console.log(
  `moving a frame of 1,000 children on a 10,000-shape page, constraints resolved: ${move.toFixed(2)} ms ` +
    '(median of 5 runs of 10)',
);
