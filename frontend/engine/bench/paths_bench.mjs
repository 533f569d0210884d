// The wasm build's figures for the path benchmarks (the native ones are in paths_bench.cpp), through
// the product exports: each draw of the document page re-renders every shape and replays it onto a
// context that only counts calls. A freehand pointer move is measured as loading the stroke's
// document (the path set again) and drawing it.
//   node frontend/engine/bench/paths_bench.mjs [path/to/velmo-engine-bench.js]
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import path from 'node:path';

import { contextMethods, measureBySevens } from '../tests/wasm/recordingContext.mjs';

const modulePath = path.resolve(
  process.argv[2] ?? process.env.VELMO_ENGINE_BENCH_JS ?? 'build/wasm/testkit/velmo-engine-bench.js',
);
const createVelmoEngine = createRequire(import.meta.url)(modulePath);
const engine = await createVelmoEngine({ wasmBinary: await readFile(modulePath.replace(/\.js$/, '.wasm')) });

let calls = 0;
const target = { measureText: measureBySevens };
for (const name of contextMethods) {
  target[name] = () => {
    calls += 1;
  };
}
const ctx = new Proxy(target, { set: () => true });

const stroke = (count) =>
  Array.from({ length: count }, (_, i) => [i * 0.5, 40 * Math.sin(i / 30) + 3 * Math.sin(i / 2)]);
const documentOf = (children) =>
  JSON.stringify({
    id: 'd',
    type: 'Doc',
    children: [
      { id: 'p', type: 'Page', parent: 'd', children: children.map((child) => ({ parent: 'p', ...child })) },
    ],
  });

// Median over 5 runs of the time per call of fn, in ms.
function measure(fn, iterations) {
  for (let i = 0; i < Math.max(3, iterations / 10); i++) fn();
  const runs = [];
  for (let r = 0; r < 5; r++) {
    const start = performance.now();
    for (let i = 0; i < iterations; i++) fn();
    runs.push((performance.now() - start) / iterations);
  }
  return runs.sort((a, b) => a - b)[2];
}

const freehandText = documentOf([{ id: 'f', type: 'Freehand', strokeWidth: 4, path: stroke(2000) }]);
const freehand = measure(() => {
  const handle = engine.loadDocument(freehandText);
  engine.drawDocumentPage(handle, 'p', ctx, { ratio: 1 });
  engine.releaseDocument(handle);
}, 50);
console.log(`freehand pointer move, 2,000 points (set path + render + replay): ${freehand.toFixed(2)} ms`);

const curve = engine.loadDocument(
  documentOf([
    { id: 'l', type: 'Line', lineType: 'curve', headEndType: 'triangle-filled', path: stroke(200) },
  ]),
);
console.log(
  `curved line, 200 points (render + replay): ${(measure(() => engine.drawDocumentPage(curve, 'p', ctx, { ratio: 1 }), 200) * 1000).toFixed(0)} µs`,
);

const members = Array.from({ length: 500 }, (_, i) => ({
  id: `r${i}`,
  type: 'Rectangle',
  parent: 'g',
  left: (i % 25) * 20,
  top: Math.floor(i / 25) * 20,
  width: 16,
  height: 16,
}));
const mirrors = Array.from({ length: 20 }, (_, i) => ({
  id: `m${i}`,
  type: 'Mirror',
  left: 600 + (i % 5) * 120,
  top: Math.floor(i / 5) * 100,
  width: 100,
  height: 80,
  subject: 'g',
}));
const page = engine.loadDocument(
  documentOf([{ id: 'g', type: 'Group', width: 500, height: 400, children: members }, ...mirrors]),
);
console.log(
  `20 mirrors of a 500-shape group (render + replay of the page): ${measure(() => engine.drawDocumentPage(page, 'p', ctx, { ratio: 1 }), 10).toFixed(1)} ms`,
);
console.log(`(${calls} context calls in all)`);
