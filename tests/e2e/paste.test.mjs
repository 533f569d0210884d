// Paste in the application window reads the real X clipboard, filled by another program (xclip on
// the same display): copied shapes, plain text and a PNG picture are inserted as one undoable
// action each; payloads a program could put there to do harm are refused and change nothing.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { makeHome, removeHome, showEditor } from './lib/app.mjs';
import { inPage, launchReadyApp, runInPage as run } from './lib/page.mjs';
import { bombPng, solidPng } from './lib/png.mjs';

// Another program takes the clipboard over with these bytes; xclip keeps serving them in the
// background until the next owner (its output is not waited for). Its background copy takes the
// selection over after the command returns, so this waits until the clipboard serves the new bytes.
function putX(data, type) {
  const target = ['-selection', 'clipboard', ...(type ? ['-t', type] : [])];
  const result = spawnSync('xclip', ['-i', ...target], {
    input: data,
    stdio: ['pipe', 'ignore', 'ignore'],
    timeout: 20000,
  });
  assert.equal(result.status, 0, `xclip failed: ${result.error ?? ''}`);
  const expected = Buffer.from(data);
  for (const deadline = Date.now() + 20000; Date.now() < deadline;) {
    const served = spawnSync('xclip', ['-o', ...target], { maxBuffer: 64 * 1024 * 1024, timeout: 20000 });
    if (served.status === 0 && served.stdout.equals(expected)) return;
    spawnSync('sleep', ['0.1']);
  }
  assert.fail('the clipboard did not take the new contents');
}

const payload = (json) => `<vzk>${Buffer.from(json, 'utf8').toString('base64')}</vzk>`;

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

// Pastes, describes what was inserted (types, sizes, plain text, selection, how far the selection's
// centre and its left-top corner lie from the view's centre), then (when asked) undoes and reports
// how many shapes the page holds again.
const PASTE_AND_UNDO = `
  const e = window.app.editor;
  const ids = await e.actions.paste();
  const plain = (node) => typeof node === 'string' ? node
    : node && typeof node === 'object' ? (node.text ?? '') + (node.content ?? []).map(plain).join('') : '';
  const shapes = ids.map((id) => e.shape(id));
  const [[x1, y1], [x2, y2]] = e.selection.getBoundingRect();
  const [cx, cy] = e.getCenter();
  const result = {
    ids,
    types: shapes.map((s) => s.type).sort(),
    sizes: shapes.map((s) => [s.width, s.height]),
    texts: shapes.map((s) => plain(s.text)),
    selected: [...e.selection.getShapes()].sort(),
    offCentre: Math.max(Math.abs((x1 + x2) / 2 - cx), Math.abs((y1 + y2) / 2 - cy)),
    offLeftTop: Math.max(Math.abs(x1 - cx), Math.abs(y1 - cy)),
  };
  if (args[0]) {
    e.undo();
    result.afterUndo = e.shape(e.getCurrentPage()).children.length;
  }
  return result;`;

test('paste inserts shapes, text and pictures another program put on the X clipboard', async () => {
  const home = makeHome();
  const app = await launchReadyApp({ home });
  try {
    const { session } = app;
    await showEditor(session);
    await run(session, `window.app.editor.loadFromJSON(args[0]); window.app.editor.fit();`, [documentRecord]);

    // What the window itself copied comes back through the same reading.
    const roundTrip = await run(
      session,
      `const e = window.app.editor;
       await e.actions.copy(['r1']);
       const ids = await e.actions.paste();
       return ids.map((id) => [id !== 'r1', e.shape(id).type, e.shape(id).width, e.shape(id).height]);`,
    );
    assert.deepEqual(roundTrip, [[true, 'Rectangle', 100, 60]]);
    await run(session, 'window.app.editor.undo();');

    const shapes = [
      { id: 'a', type: 'Rectangle', left: 0, top: 0, width: 100, height: 50 },
      { id: 'b', type: 'Ellipse', left: 200, top: 0, width: 100, height: 50 },
    ];
    const cases = [
      {
        name: 'shapes copied in another program',
        put: () => putX(payload(JSON.stringify(shapes))),
        types: ['Ellipse', 'Rectangle'],
      },
      {
        name: 'plain text',
        put: () => putX('Hello from elsewhere'),
        types: ['Text'],
        text: 'Hello from elsewhere',
      },
      {
        name: 'a PNG picture',
        put: () => putX(solidPng(300, 200, [40, 160, 90]), 'image/png'),
        types: ['Image'],
        size: [300, 200],
        // Not undone here: undoing a shape the factory made once it has been drawn fails in the
        // web view (see image-drop.test.mjs).
        undo: false,
      },
    ];
    for (const c of cases) {
      c.put();
      const undo = c.undo ?? true;
      const pasted = await run(session, PASTE_AND_UNDO, [undo]);
      assert.deepEqual(pasted.types, c.types, c.name);
      assert.deepEqual(pasted.selected, [...pasted.ids].sort(), c.name);
      assert.ok(
        !pasted.ids.some((id) => ['a', 'b', 'r1'].includes(id)),
        `${c.name}: fresh ids ${pasted.ids}`,
      );
      // Shapes and pictures are centred on the view; a text starts at its centre.
      const off = c.text ? pasted.offLeftTop : pasted.offCentre;
      assert.ok(off < 1, `${c.name}: placed at the view's centre (off by ${off})`);
      if (undo) assert.equal(pasted.afterUndo, 1, `${c.name}: one undo takes it all away`);
      if (c.text) assert.deepEqual(pasted.texts, [c.text], c.name);
      if (c.size) assert.deepEqual(pasted.sizes, [c.size], c.name);
    }

    // Refused whole, before any change: the document, the selection and the history stay as they were.
    const refusals = [
      {
        name: 'a page record',
        put: () => putX(payload(JSON.stringify([{ id: 'p9', type: 'Page', name: 'P', children: [] }]))),
        error: /only shapes can be pasted/,
      },
      {
        name: 'a document record',
        put: () => putX(payload(JSON.stringify(documentRecord))),
        error: /must be a list of shape records/,
      },
      { name: 'bad Base64', put: () => putX('<vzk>@@ not Base64 at all ~~</vzk>'), error: /not readable/ },
      {
        name: 'coordinates out of range',
        put: () =>
          putX(payload('[{"id":"x","type":"Rectangle","left":1e999,"top":0,"width":10,"height":10}]')),
        error: /number out of range/,
      },
      {
        name: 'a text over 32 MB',
        put: () => putX(`<vzk>${'A'.repeat(33 * 1024 * 1024)}</vzk>`),
        error: /The clipboard text is larger than 32 MB/,
      },
      {
        name: 'a PNG claiming 20000 × 20000 pixels',
        put: () => putX(bombPng(20000, 20000), 'image/png'),
        error: /The picture is too large \(20000 × 20000 pixels\)/,
      },
    ];
    const state = `const e = window.app.editor;
      return { doc: JSON.stringify(e.saveToJSON()), selected: e.selection.getShapes(), undo: e.canUndo(), redo: e.canRedo() };`;
    for (const c of refusals) {
      c.put();
      const before = await run(session, state);
      const result = await inPage(session, 'return await window.app.editor.actions.paste();');
      assert.match(String(result.error), c.error, `${c.name}: ${JSON.stringify(result).slice(0, 200)}`);
      assert.deepEqual(await run(session, state), before, `${c.name}: nothing changed`);
    }
  } finally {
    await app.stop();
    removeHome(home);
  }
});

// A pasted picture is announced while the paste runs, and the page's listeners call back into the
// engine there: the undo after it must find the heap intact (it once failed here with "Out of
// bounds memory access").
test('one undo takes a pasted picture away again once it has been drawn', async () => {
  const home = makeHome();
  const app = await launchReadyApp({ home });
  try {
    const { session } = app;
    await showEditor(session);
    await run(session, `window.app.editor.loadFromJSON(args[0]); window.app.editor.fit();`, [documentRecord]);
    putX(solidPng(300, 200, [40, 160, 90]), 'image/png');
    const undone = await run(
      session,
      `const e = window.app.editor;
         await e.actions.paste();
         await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(resolve, 100))));
         e.undo();
         return [e.shape('p1').children, e.canUndo()];`,
    );
    assert.deepEqual(undone, [['r1'], false]);
  } finally {
    await app.stop();
    removeHome(home);
  }
});
