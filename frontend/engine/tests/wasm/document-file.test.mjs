// The document file form in the wasm build: hostile texts (the fixtures the native tests use) give
// the engine's error and keep the open document, or load repaired; saving gives the engine's text.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import path from 'node:path';
import { hostileText, matchesWithNewIds } from '../data/documents/hostile-documents.mjs';

const modulePath = path.resolve(process.env.VELMO_ENGINE_JS ?? 'frontend/public/engine/velmo-engine.js');
const createVelmoEngine = createRequire(import.meta.url)(modulePath);
const engine = await createVelmoEngine({ wasmBinary: await readFile(modulePath.replace(/\.js$/, '.wasm')) });
const cases = JSON.parse(
  await readFile(new URL('../data/documents/hostile-documents.json', import.meta.url), 'utf8'),
);

const kept =
  '{"id":"old","type":"Doc","parent":null,"children":[{"id":"op","type":"Page","parent":"old","name":"Kept","enable":false}]}';

test('hostile texts give a clear error or a repaired document, and an error keeps the open one', () => {
  const handle = engine.loadDocument(kept);
  try {
    for (const c of cases) {
      const text = hostileText(c.text);
      if (c.error !== undefined) {
        assert.throws(() => engine.documentLoadFromJSON(handle, text), { message: c.error }, c.name);
        assert.equal(engine.documentSaveToJSON(handle), kept, `${c.name}: the open document changed`);
        assert.throws(() => engine.loadDocument(text), { message: c.error }, c.name);
        continue;
      }
      engine.documentLoadFromJSON(handle, text);
      const saved = engine.documentSaveToJSON(handle);
      assert.ok(matchesWithNewIds(hostileText(c.saved), saved), `${c.name}: ${saved.slice(0, 1000)}`);
      engine.documentLoadFromJSON(handle, kept);
    }
  } finally {
    engine.releaseDocument(handle);
  }
});

test('a loaded document saves as the engine writes it and answers for its new pages', () => {
  const handle = engine.loadDocument(kept);
  try {
    engine.documentLoadFromJSON(
      handle,
      '{"id":"d","type":"Diagram","children":[{"id":"a","type":"Rectangle","left":12.345}]}',
    );
    const [page] = engine.documentPages(handle);
    assert.equal(engine.shapeSnapshot(handle, 'a').parent, page);
    assert.ok(
      matchesWithNewIds(
        '{"id":"d","type":"Doc","parent":null,"children":[{"id":"<id>","type":"Page","parent":"d","children":[{"id":"a","type":"Rectangle","parent":"<id>","left":12.34}]}]}',
        engine.documentSaveToJSON(handle),
      ),
    );
  } finally {
    engine.releaseDocument(handle);
  }
  assert.throws(() => engine.documentSaveToJSON(handle), { message: 'No such document' });
  assert.throws(() => engine.documentLoadFromJSON(handle, kept), { message: 'No such document' });
});
