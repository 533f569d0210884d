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

// On a shared machine the wall-clock figure mostly measures the wait for a core. The process's
// CPU time per iteration (the difference between runs of n and 2n iterations, so that the hook's
// untimed set-up cancels out; the median of five) shows the work itself.
function cpuMedian(run, n) {
  const cpu = (iterations) => {
    const start = process.cpuUsage();
    run(iterations);
    const used = process.cpuUsage(start);
    return (used.user + used.system) / 1000;
  };
  return median(() => (cpu(2 * n) - cpu(n)) / n);
}

const benches = [
  ['thumbnail of a 2,000-shape document text', (n) => engine.benchThumbnailOfDocumentText(2000, n), 5],
  ['duplicating 1,000 shapes', (n) => engine.benchDuplicateShapes(1000, n), 5],
  [
    // The CPU figure includes taking each move back.
    'moving a frame of 1,000 children on a 10,000-shape page, constraints resolved',
    (n) => engine.benchMoveFrameWithChildren(1000, 10000, n),
    10,
  ],
];
for (const [name, run, n] of benches) {
  const wall = median(() => run(n));
  const cpu = cpuMedian(run, n);
  console.log(`${name}: ${wall.toFixed(2)} ms wall, ${cpu.toFixed(2)} ms CPU (medians of 5 runs of ${n})`);
}
