// What the modules export, compared with the committed lists: bindings/exports.txt for the product
// module, plus bindings/testkit/exports.txt for the test module. Adding, removing or reshaping an
// export means updating the list in the same change (VELMO_UPDATE_EXPORTS=1 rewrites the lists).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile, readdir, writeFile } from 'node:fs/promises';

import { loadModule } from './modules.mjs';

const bindingsDir = new URL('../../bindings/', import.meta.url);
const lists = {
  product: new URL('exports.txt', bindingsDir),
  testkit: new URL('testkit/exports.txt', bindingsDir),
};

// One line per export: "function name/arity" (overloads "name/1,2") or "constant name". Whatever
// the Emscripten runtime itself puts on the module is there before the runtime starts; what
// appears afterwards was registered by the engine.
async function exportsOf(which) {
  let runtimeKeys = new Set();
  const module = await loadModule(which, {
    preRun: [
      (m) => {
        runtimeKeys = new Set(Object.keys(m));
      },
    ],
  });
  const lines = [];
  for (const key of Object.keys(module)) {
    if (runtimeKeys.has(key) || key === 'calledRun') continue;
    const value = module[key];
    if (typeof value === 'function' && value.overloadTable) {
      // This embind also files the placeholder of the first registration under "undefined".
      const arities = Object.keys(value.overloadTable)
        .filter((k) => /^\d+$/.test(k))
        .map(Number)
        .sort((a, b) => a - b);
      lines.push(`function ${key}/${arities.join(',')}`);
    } else if (typeof value === 'function' && value.argCount !== undefined) {
      lines.push(`function ${key}/${value.argCount}`);
    } else if (typeof value === 'function') {
      lines.push(`other ${key}`);
    } else {
      lines.push(`constant ${key}`);
    }
  }
  return lines.sort();
}

async function readList(url) {
  const text = await readFile(url, 'utf8');
  return text.split('\n').filter((line) => line && !line.startsWith('#'));
}

const header = (what) =>
  `# ${what}, one per line, sorted; tests/wasm/exports.test.mjs compares it with the built module.\n`;

test('the product module exports exactly its list', async () => {
  const actual = await exportsOf('product');
  if (process.env.VELMO_UPDATE_EXPORTS) {
    await writeFile(lists.product, header('Exports of the product module') + actual.join('\n') + '\n');
  }
  assert.deepEqual(actual, await readList(lists.product));
});

test('the test module exports the product list and the test kit list', async () => {
  const product = await readList(lists.product);
  const actual = await exportsOf('test');
  const added = actual.filter((line) => !product.includes(line));
  if (process.env.VELMO_UPDATE_EXPORTS) {
    await writeFile(
      lists.testkit,
      header('Exports the test and bench modules add') + added.join('\n') + '\n',
    );
  }
  assert.deepEqual(actual, [...product, ...(await readList(lists.testkit))].sort());
  assert.deepEqual(await exportsOf('bench'), actual);
});

test('every export is registered through the binding helper', async () => {
  // Registering with embind directly would skip the translation of C++ errors into JS errors.
  const direct = /\bEMSCRIPTEN_BINDINGS\s*\(|emscripten::(function|constant|class_)\s*[<(]/;
  const offenders = [];
  for (const folder of ['', 'testkit/']) {
    const dir = new URL(folder, bindingsDir);
    for (const name of await readdir(dir)) {
      if (!/\.(cpp|h)$/.test(name) || (folder === '' && name === 'export.h')) continue;
      const text = await readFile(new URL(name, dir), 'utf8');
      if (direct.test(text)) offenders.push(folder + name);
    }
  }
  assert.deepEqual(offenders, []);
});
