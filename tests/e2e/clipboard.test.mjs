// Shapes through the real X clipboard in the application window: duplicate, copy read from
// outside by a clipboard tool on the same display, shapes and a one-line SVG put there from outside
// and pasted, hostile payloads refused without a change, and a large picture downscaled.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { artifactsDir, launchApp, makeHome, removeHome } from './lib/app.mjs';

const shotsDir = join(artifactsDir, 'clipboard');

const inPage = (session, body, args = []) =>
  session.executeAsync(
    `const args = [...arguments]; const done = args.pop();
     (async () => { ${body} })().then((v) => done({ ok: v ?? null }), (e) => done({ error: String(e) }));`,
    args,
  );

async function run(session, body, args) {
  const result = await inPage(session, body, args);
  if (result.error) throw new Error(result.error);
  return result.ok;
}

const readX = () => execFileSync('xclip', ['-o', '-selection', 'clipboard'], { encoding: 'utf8' });

// xclip keeps serving the selection from a process of its own until another program takes it.
async function putX(text) {
  const child = spawn('xclip', ['-i', '-selection', 'clipboard'], { stdio: ['pipe', 'ignore', 'ignore'] });
  child.stdin.end(text);
  await new Promise((resolve) => setTimeout(resolve, 300));
  assert.equal(readX(), text);
}

const vzk = (records) => `<vzk>${Buffer.from(JSON.stringify(records), 'utf8').toString('base64')}</vzk>`;

const documentRecord = {
  id: 'doc',
  type: 'Doc',
  children: [
    {
      id: 'p1',
      type: 'Page',
      name: 'Page 1',
      size: null,
      children: [{ id: 'r1', type: 'Rectangle', left: 100, top: 100, width: 100, height: 60 }],
    },
  ],
};

test('duplicate, copy and paste go through the X clipboard; hostile payloads change nothing', async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    await session.waitFor('return !!(window.app && window.app.stores.appState.getState().appReady);', {
      timeoutMs: 30000,
    });
    await session.execute("window.app.stores.view.getState().setView('editor');");
    await run(session, `window.app.editor.loadFromJSON(args[0]); window.app.editor.fit();`, [documentRecord]);

    // Duplicate: 30 right and down, selected; undo takes it away again.
    const duplicated = await run(
      session,
      `const e = window.app.editor;
       e.selection.select(['r1']);
       const [copy] = e.actions.duplicate();
       const shape = e.shape(copy);
       const result = { left: shape.left, top: shape.top, selected: e.selection.getShapes(), copy };
       e.undo();
       result.after = e.getPages().map((p) => e.shape(p).children.length);
       return result;`,
    );
    assert.deepEqual(
      { left: duplicated.left, top: duplicated.top, selected: duplicated.selected, after: duplicated.after },
      { left: 130, top: 130, selected: [duplicated.copy], after: [1] },
    );

    // Copy: another program reads the shapes' text.
    await run(session, `window.app.editor.selection.select(['r1']); await window.app.editor.actions.copy();`);
    const copied = readX();
    assert.ok(copied.startsWith('<vzk>') && copied.endsWith('</vzk>'), copied.slice(0, 40));
    const records = JSON.parse(Buffer.from(copied.slice(5, -6), 'base64').toString('utf8'));
    assert.equal(records[0].id, 'r1');

    // Shapes from outside: two rectangles, centred on the view, selected.
    await putX(
      vzk([
        { id: 'x1', type: 'Rectangle', left: 0, top: 0, width: 100, height: 50 },
        { id: 'x2', type: 'Ellipse', left: 200, top: 0, width: 100, height: 50 },
      ]),
    );
    const pasted = await run(
      session,
      `const e = window.app.editor;
       const ids = await e.actions.paste();
       const shapes = ids.map((id) => e.shape(id));
       const left = Math.min(...shapes.map((s) => s.left));
       const right = Math.max(...shapes.map((s) => s.left + s.width));
       const top = Math.min(...shapes.map((s) => s.top));
       const bottom = Math.max(...shapes.map((s) => s.top + s.height));
       return { types: shapes.map((s) => s.type), ids, selected: e.selection.getShapes(),
                middle: [(left + right) / 2, (top + bottom) / 2], center: e.getCenter() };`,
    );
    assert.deepEqual(pasted.types, ['Rectangle', 'Ellipse']);
    assert.deepEqual(pasted.selected, pasted.ids);
    assert.ok(!pasted.ids.includes('x1'), 'new ids');
    assert.ok(
      Math.abs(pasted.middle[0] - pasted.center[0]) < 1e-6 &&
        Math.abs(pasted.middle[1] - pasted.center[1]) < 1e-6,
    );

    // A one-line SVG from outside: one image shape.
    await putX(
      '<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30"><rect width="40" height="30" fill="red"/></svg>',
    );
    const svg = await run(
      session,
      `const e = window.app.editor;
       const ids = await e.actions.paste();
       const s = e.shape(ids[0]);
       return { count: ids.length, type: s.type, width: s.width, height: s.height, data: s.imageData.slice(0, 26) };`,
    );
    assert.deepEqual(svg, {
      count: 1,
      type: 'Image',
      width: 40,
      height: 30,
      data: 'data:image/svg+xml;base64,',
    });

    // Hostile payloads: refused with the reason, the document unchanged.
    const hostile = [
      vzk({ id: 'x', type: 'Rectangle' }),
      vzk([{ id: 'pp', type: 'Page', children: [] }]),
      `<vzk>${Buffer.from('[{"id":"x","type":"Rectangle","left":1e999}]').toString('base64')}</vzk>`,
    ];
    for (const payload of hostile) {
      await putX(payload);
      const outcome = await inPage(
        session,
        `const e = window.app.editor;
         const before = e.saveToJSON();
         let error = null;
         try { await e.actions.paste(); } catch (caught) { error = String(caught); }
         return { error, same: e.saveToJSON() === before };`,
      );
      assert.ok(outcome.ok.error, `refused: ${payload.slice(0, 30)}`);
      assert.equal(outcome.ok.same, true, outcome.ok.error);
    }
    // A mirror that would show itself is pasted without its subject.
    await putX(vzk([{ id: 'm', type: 'Mirror', left: 0, top: 0, width: 50, height: 50, subject: 'm' }]));
    const mirror = await run(
      session,
      `const e = window.app.editor; const [id] = await e.actions.paste(); return e.shape(id).subject ?? null;`,
    );
    assert.equal(mirror, null);

    // A 4000 × 1000 picture is kept at most 1600 pixels wide in the window.
    const picture = await run(
      session,
      `const canvas = document.createElement('canvas');
       canvas.width = 4000; canvas.height = 1000;
       const context = canvas.getContext('2d');
       context.fillStyle = '#3a7'; context.fillRect(0, 0, 4000, 1000);
       const blob = await new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
       const e = window.app.editor;
       const id = await e.factory.createImage(blob, e.getCenter());
       e.actions.insert(id);
       const s = e.shape(id);
       return [s.width, s.height, s.imageWidth, s.imageHeight];`,
    );
    assert.deepEqual(picture, [1600, 400, 1600, 400]);

    await session.executeAsync(
      'const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 100)));',
    );
    mkdirSync(shotsDir, { recursive: true });
    writeFileSync(join(shotsDir, 'pasted.png'), Buffer.from(await session.screenshot(), 'base64'));
  } finally {
    await app.stop();
    removeHome(home);
  }
});
