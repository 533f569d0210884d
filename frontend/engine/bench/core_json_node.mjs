// JSON parse and write throughput of the wasm engine under Node, side by side with Node's own
// JSON.parse / JSON.stringify, on one ~5 MB document-like record. Also writes that document to
// a file so the native benchmark can read the same text:
//   node frontend/engine/bench/core_json_node.mjs [out.json]
//   VELMO_BENCH_JSON=out.json build-engine/velmo_engine_bench --benchmark_filter=Json
// The module comes from VELMO_ENGINE_BENCH_JS (default build/wasm/testkit/velmo-engine-bench.js).
import { readFile, writeFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import path from 'node:path';
import { performance } from 'node:perf_hooks';

const modulePath = path.resolve(
  process.env.VELMO_ENGINE_BENCH_JS ?? 'build/wasm/testkit/velmo-engine-bench.js',
);
const createVelmoEngine = createRequire(import.meta.url)(modulePath);
const engine = await createVelmoEngine({ wasmBinary: await readFile(modulePath.replace(/\.js$/, '.wasm')) });

// The same kind of document as bench/core_json_bench.cpp makes natively.
function makeDocument(targetBytes) {
  let state = 12345;
  const next = () => {
    state = (Math.imul(state, 1103515245) + 12345) >>> 0;
    return (state >>> 8) & 0xffff;
  };
  const coordinate = () => (next() % 200000) / 100;
  const types = ['Rectangle', 'Ellipse', 'Text', 'Freehand', 'Connector'];
  const pages = [];
  let estimate = 0;
  let shapeCount = 0;
  while (estimate < targetBytes) {
    const shapes = [];
    for (let i = 0; i < 200 && estimate < targetBytes; i++, shapeCount++) {
      const type = types[next() % 5];
      const shape = {
        id: `shape${shapeCount}_xyzAbc012345`,
        type,
        parent: `page${pages.length}`,
        left: coordinate(),
        top: coordinate(),
        width: coordinate() / 4,
        height: coordinate() / 4,
        strokeColor: '$slate9',
        fillColor: '#ffe4c4',
        roughness: 1,
      };
      if (type === 'Freehand') {
        shape.path = Array.from({ length: 60 }, () => [coordinate(), coordinate()]);
      } else {
        shape.text = {
          type: 'doc',
          content: [{ type: 'paragraph', content: [{ type: 'text', text: `Label "${i}" café → next` }] }],
        };
      }
      estimate += type === 'Freehand' ? 1300 : 400;
      shapes.push(shape);
    }
    pages.push({ id: `page${pages.length}`, type: 'Page', parent: 'doc', children: shapes });
  }
  return { id: 'doc', type: 'Doc', parent: null, children: pages };
}

function measure(name, bytes, run) {
  run();
  const times = [];
  for (let i = 0; i < 7; i++) {
    const start = performance.now();
    run();
    times.push(performance.now() - start);
  }
  times.sort((a, b) => a - b);
  const ms = times[3];
  console.log(
    `${name.padEnd(46)} ${ms.toFixed(1).padStart(7)} ms ${(bytes / 1e6 / (ms / 1000)).toFixed(1).padStart(7)} MB/s`,
  );
}

const text = JSON.stringify(makeDocument(6_000_000));
const bytes = Buffer.byteLength(text);
if (process.argv[2]) await writeFile(process.argv[2], text);
console.log(`document: ${(bytes / 1e6).toFixed(2)} MB`);

measure('Node JSON.parse', bytes, () => JSON.parse(text));
const value = JSON.parse(text);
measure('Node JSON.stringify', bytes, () => JSON.stringify(value));

measure('wasm: pass text in only (embind std::string)', bytes, () => engine.benchTextLength(text));
measure('wasm: pass text in only (TextEncoder)', bytes, () => engine.benchTextLengthEncoded(text));
measure('wasm: parse, text passed in (embind)', bytes, () => engine.benchJsonLoad(text));
measure('wasm: parse, text passed in (TextEncoder)', bytes, () => engine.benchJsonLoadEncoded(text));
measure('wasm: write, text kept in wasm', bytes, () => engine.benchJsonWriteLength());
measure('wasm: write, text returned (embind)', bytes, () => engine.benchJsonWrite());
measure('wasm: write, text returned (TextDecoder)', bytes, () => engine.benchJsonWriteDecoded());
if (engine.benchJsonWrite() !== text || engine.benchJsonWriteDecoded() !== text) {
  throw new Error('engine text differs from JSON.stringify');
}
console.log('engine output equals JSON.stringify: yes');
