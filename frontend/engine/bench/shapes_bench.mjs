// The wasm build's figures for the shape benchmarks (the native ones are bench/shapes_bench.cpp)
// and for the history's memory after freehand-like strokes (VELMO_STROKE_TYPE / VELMO_STROKE_FIELD
// name the shape type and its point-list field; the default is a field any shape has):
//   node frontend/engine/bench/shapes_bench.mjs [path/to/velmo-engine-bench.js]
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import path from 'node:path';

const modulePath = path.resolve(
  process.argv[2] ?? process.env.VELMO_ENGINE_BENCH_JS ?? 'build/wasm/testkit/velmo-engine-bench.js',
);
const createVelmoEngine = createRequire(import.meta.url)(modulePath);
const wasmBinary = await readFile(modulePath.replace(/\.js$/, '.wasm'));
const engine = await createVelmoEngine({ wasmBinary });

// The median of five runs of `run` (each already a mean over many iterations).
function median(run) {
  const runs = Array.from({ length: 5 }, run).sort((a, b) => a - b);
  if (runs[0] < 0) throw new Error('the hit test hit a shape: the scene is not the one timed');
  return runs[2];
}

const rerender = median(() => engine.benchRerenderTextRectangles(1000, 20));
console.log(
  `re-render of 1,000 three-line text rectangles: ${rerender.toFixed(2)} ms (median of 5 runs of 20)`,
);
for (const type of ['Rectangle', 'Ellipse']) {
  const hit = median(() => engine.benchHitTestMiss(type, 10000, 200));
  console.log(`hit test over 10,000 ${type} shapes (miss): ${hit.toFixed(3)} ms (median of 5 runs of 200)`);
}

const type = process.env.VELMO_STROKE_TYPE ?? 'Rectangle';
const field = process.env.VELMO_STROKE_FIELD ?? 'properties';
// A fresh instance, so its memory size is that of the strokes alone.
const memory = (await createVelmoEngine({ wasmBinary })).benchHistoryMemory(type, field, 50, 2000);
const mb = (bytes) => (bytes / 1e6).toFixed(2);
console.log(
  `history after 50 strokes of 2,000 points (${type}.${field}): history ${mb(memory.historyBytes)} MB, ` +
    `document ${mb(memory.documentBytes)} MB, wasm memory ${mb(memory.wasmMemoryBytes)} MB`,
);
