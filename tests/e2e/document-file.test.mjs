// Hostile document texts opened through the document facade in the real window: each gives the
// engine's error and the open document stays, or the repaired document loads, saves and draws;
// the program keeps answering throughout.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { artifactsDir, launchApp, makeHome, removeHome, withEngine } from './lib/app.mjs';
import {
  hostileText,
  matchesWithNewIds,
} from '../../frontend/engine/tests/data/documents/hostile-documents.mjs';

const repoRoot = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const cases = JSON.parse(
  readFileSync(
    join(repoRoot, 'frontend', 'engine', 'tests', 'data', 'documents', 'hostile-documents.json'),
    'utf8',
  ),
);

const kept =
  '{"id":"old","type":"Doc","parent":null,"children":[{"id":"op","type":"Page","parent":"old","children":[' +
  '{"id":"box","type":"Rectangle","parent":"op","left":20,"top":20,"width":120,"height":80,"fillColor":"#ff0000"}],' +
  '"name":"Kept","enable":false}]}';

// An async script run on the page's document set up by the first call (window.docfileCheck).
function onPage(body) {
  return `
    const done = arguments[arguments.length - 1];
    (async () => { const check = window.docfileCheck; ${body} })().then(done, (error) => done({ error: String(error && error.stack || error) }));
  `;
}

test('hostile documents through the facade in the real window', async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    await session.setWindowRect({ width: 900, height: 700 });
    // The test build's engine check page offers the engine facade (frontend/engine/web/engine.ts).
    await session.navigate(new URL('/engine-check.html', await session.url()).href);
    await session.waitFor('return !!window.velmoFacade;');
    const setUp = await session.executeAsync(
      withEngine(`
        const canvas = document.createElement('canvas');
        canvas.width = 400; canvas.height = 300;
        const holder = document.createElement('div');
        holder.style.cssText = 'position:fixed;left:0;top:0;width:400px;height:300px;z-index:10;background:#fff';
        holder.appendChild(canvas);
        document.body.appendChild(holder);
        const doc = new window.velmoFacade.Engine(engine).openDocument(${JSON.stringify(kept)});
        window.docfileCheck = {
          doc, canvas,
          hostileText: ${hostileText.toString()},
          matches: ${matchesWithNewIds.toString()},
        };
        return { saved: doc.saveToJSON(), pages: doc.pages };
      `),
    );
    assert.equal(setUp.error, undefined, setUp.error);
    assert.equal(setUp.saved, kept);

    for (const c of cases) {
      const result = await session.executeAsync(
        onPage(`
          const c = ${JSON.stringify(c)};
          const text = check.hostileText(c.text);
          const started = performance.now();
          let error = null;
          try { check.doc.loadFromJSON(text); } catch (e) { error = e instanceof Error ? e.message : String(e); }
          const loadMs = performance.now() - started;
          if (error !== null) return { error, keptSame: check.doc.saveToJSON() === ${JSON.stringify(kept)}, loadMs };
          const saved = check.doc.saveToJSON();
          const matches = check.matches(check.hostileText(c.saved), saved);
          // Drawn unless huge (laying out megabytes of text is the text layout's cost, not the file's).
          if (text.length < 1000000) check.doc.drawPage(check.doc.pages[0], check.canvas, { ratio: 1, showLinks: true });
          const links = document.querySelectorAll('a').length;
          check.doc.loadFromJSON(${JSON.stringify(kept)});
          return { matches, savedHead: saved.slice(0, 300), links, loadMs };
        `),
      );
      if (c.error !== undefined) {
        assert.equal(result.error, c.error, c.name);
        assert.equal(result.keptSame, true, `${c.name}: the open document was kept`);
      } else {
        assert.equal(result.error, undefined, `${c.name}: ${result.error}`);
        assert.equal(result.matches, true, `${c.name}: ${result.savedHead}`);
        assert.equal(result.links, 0, `${c.name}: no link badge for these documents`);
      }
      // The program still answers between cases.
      assert.equal(await session.execute('return document.readyState;'), 'complete');
    }

    // The document kept through every failure still draws.
    const drawn = await session.executeAsync(
      onPage(`
        check.doc.drawPage(check.doc.pages[0], check.canvas, { ratio: 1 });
        return Array.from(check.canvas.getContext('2d').getImageData(80, 60, 1, 1).data);
      `),
    );
    assert.deepEqual(drawn, [255, 0, 0, 255], 'the kept rectangle is drawn');
    mkdirSync(artifactsDir, { recursive: true });
    writeFileSync(join(artifactsDir, 'document-file.png'), Buffer.from(await session.screenshot(), 'base64'));
  } finally {
    await app.stop();
    removeHome(home);
  }
});
