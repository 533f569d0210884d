// The wasm build's figures for the file form (the native ones are bench/document_file_bench.cpp):
//   node frontend/engine/bench/document_file_bench.mjs [path/to/velmo-engine-bench.js]
// Opening: text → indexed document through the product export; saving: the document → text.
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import path from 'node:path';

const modulePath = path.resolve(
  process.argv[2] ?? process.env.VELMO_ENGINE_BENCH_JS ?? 'build/wasm/testkit/velmo-engine-bench.js',
);
const createVelmoEngine = createRequire(import.meta.url)(modulePath);
const engine = await createVelmoEngine({ wasmBinary: await readFile(modulePath.replace(/\.js$/, '.wasm')) });

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const text = engine.benchDocument(10000);
const opens = [];
const saves = [];
for (let run = 0; run < 7; run += 1) {
  let start = performance.now();
  const handle = engine.loadDocument(text);
  opens.push(performance.now() - start);
  start = performance.now();
  const saved = engine.documentSaveToJSON(handle);
  saves.push(performance.now() - start);
  if (saved.length < text.length / 2)
    throw new Error(`saved only ${saved.length} of ${text.length} characters`);
  engine.releaseDocument(handle);
}
console.log(
  `open 10,000 shapes (${(text.length / 1e6).toFixed(2)} MB): ${median(opens).toFixed(1)} ms (median of 7)`,
);
console.log(`save 10,000 shapes: ${median(saves).toFixed(1)} ms (median of 7)`);
console.log(
  `repair 50,000 parentless objects: ${engine.benchRepairParentless(50000, 7).toFixed(1)} ms (median of 7)`,
);
