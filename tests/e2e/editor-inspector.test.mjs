// The style inspector over the window's canvas editor: each control, clicked or dragged with the
// real pointer, changes the selected shape's saved record by exactly its fields as one undo entry
// (a drag previews every step first); with a shape tool active it changes the tool's remembered
// defaults and no shape.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { artifactsDir, launchApp, makeHome, removeHome, showEditor } from './lib/app.mjs';
import { runInPage, waitForAppReady } from './lib/page.mjs';

const shotsDir = join(artifactsDir, 'editor-inspector');

async function shot(session, name) {
  await session.executeAsync(
    'const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 150)));',
  );
  mkdirSync(shotsDir, { recursive: true });
  writeFileSync(join(shotsDir, `${name}.png`), Buffer.from(await session.screenshot(), 'base64'));
}

// One page with one rectangle; the history starts empty.
const LOAD = `
  const doc = { id: 'doc', type: 'Doc', children: [{ id: 'p1', type: 'Page', name: 'Page 1', size: null, children: [
    { id: 'r1', type: 'Rectangle', left: 100, top: 100, width: 200, height: 120, fillColor: '$blue4', fillStyle: 'solid' },
  ] }] };
  window.app.editor.loadFromJSON(doc);
  window.app.editor.setScale(1);`;

// The saved text with the given fields of the rectangle replaced; texts compare with their keys
// sorted (the writer puts a field first set now in its schema place).
const EXPECTED = `
  const sorted = (value) => Array.isArray(value) ? value.map(sorted)
    : value && typeof value === 'object' ? Object.fromEntries(Object.keys(value).sort().map((k) => [k, sorted(value[k])]))
    : value;
  const canonical = (text) => JSON.stringify(sorted(JSON.parse(text)));
  const expected = (before, fields) => {
    const doc = JSON.parse(before);
    Object.assign(doc.children[0].children[0], fields);
    return canonical(JSON.stringify(doc));
  };`;

async function started(session) {
  await waitForAppReady(session);
  await session.setWindowRect({ width: 1280, height: 900 });
  await showEditor(session);
}

const control = (title) => `[data-slot="style-inspector"] [title="${title}"]`;

async function selectRectangle(session) {
  await runInPage(session, `${LOAD} window.app.editor.selection.select(['r1']);`);
  await session.waitFor(`return !!document.querySelector('${control('Opacity')}');`, { timeoutMs: 5000 });
}

test('each inspector control changes exactly its fields of the selected shape, as one undo entry', async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    await started(session);
    await selectRectangle(session);
    await shot(session, 'rectangle-light');
    /** @type {[string, Record<string, unknown>][]} */
    const cases = [
      ['Fill color ⎯ Light Red', { fillColor: '$red4' }],
      ['Fill style ⎯ Hachure', { fillStyle: 'hachure' }],
      ['Stroke color ⎯ Blue', { strokeColor: '$blue9', fontColor: '$blue9' }],
      ['Thick stroke', { strokeWidth: 6 }],
      ['Dashed stroke', { strokePattern: [3, 4] }],
      ['Serif', { fontFamily: 'Newsreader' }],
      ['Extra Large', { fontSize: 40 }],
    ];
    for (const [title, fields] of cases) {
      const before = await runInPage(session, 'return window.app.editor.saveToText();');
      await session.clickAt(await session.find(control(title)));
      // The inspector shows the new value once the change has been handed back.
      await session.waitFor(
        `return document.querySelector('${control(title)}').getAttribute('aria-pressed') === 'true';`,
        { timeoutMs: 5000 },
      );
      const result = await runInPage(
        session,
        `${EXPECTED}
        const editor = window.app.editor, before = args[0];
        const after = editor.saveToText();
        const exact = canonical(after) === expected(before, args[1]);
        const entries = [];
        while (editor.canUndo()) { entries.push(true); editor.undo(); if (entries.length > 5) break; }
        const restored = editor.saveToText() === before;
        return { exact, after, entries: entries.length, restored };`,
        [before, fields],
      );
      assert.equal(result.exact, true, `${title}: saved ${result.after}`);
      assert.equal(result.entries, 1, `${title}: one undo entry`);
      assert.equal(result.restored, true, `${title}: undo restores the saved text`);
      // After the undo the inspector shows the old value again.
      await session.waitFor(
        `return document.querySelector('${control(title)}').getAttribute('aria-pressed') === 'false';`,
        { timeoutMs: 5000 },
      );
    }
  } finally {
    await app.stop();
    removeHome(home);
  }
});

test('an opacity drag previews each step on the shape and keeps one undo entry', async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    await started(session);
    await selectRectangle(session);
    const before = await runInPage(
      session,
      `const editor = window.app.editor;
       // Every preview step of the drag: its value, the shape's opacity after it, and whether
       // anything was recorded yet.
       window.__previews = [];
       const actions = editor.actions, preview = actions.previewUpdate.bind(actions);
       actions.previewUpdate = (values, ids) => {
         const shown = preview(values, ids);
         window.__previews.push([values.opacity, editor.shape('r1').opacity, editor.canUndo()]);
         return shown;
       };
       return editor.saveToText();`,
    );
    const slider = await session.find(`${control('Opacity')}`);
    const box = await session.execute(
      `const r = arguments[0].getBoundingClientRect(); return { x: r.left, y: r.top, w: r.width, h: r.height };`,
      [slider.reference()],
    );
    const y = Math.round(box.y + box.h / 2);
    const right = Math.round(box.x + box.w - 3);
    const moveCount = 8;
    const moves = [];
    for (let i = 1; i <= moveCount; i++) {
      const x = Math.round(right - (i * (box.w * 0.7)) / moveCount);
      moves.push(
        { type: 'pointerMove', origin: 'viewport', x, y, duration: 60 },
        { type: 'pause', duration: 60 },
      );
    }
    await session.performActions([
      {
        type: 'pointer',
        id: 'mouse',
        parameters: { pointerType: 'mouse' },
        actions: [
          { type: 'pointerMove', origin: 'viewport', x: right, y, duration: 0 },
          { type: 'pointerDown', button: 0 },
          ...moves,
          { type: 'pointerUp', button: 0 },
        ],
      },
    ]);
    await session.executeAsync('const done = arguments[0]; setTimeout(done, 200);');
    const result = await runInPage(
      session,
      `${EXPECTED}
      const editor = window.app.editor, before = args[0];
      delete editor.actions.previewUpdate;
      const opacity = editor.shape('r1').opacity;
      const after = editor.saveToText();
      const exact = canonical(after) === expected(before, { opacity });
      const previews = window.__previews;
      const shown = document.querySelector('${control('Opacity')} [role=slider], ${control('Opacity')} input')?.getAttribute('aria-valuenow');
      let entries = 0;
      while (editor.canUndo() && entries < 5) { editor.undo(); entries++; }
      return { opacity, exact, after, previews, entries, restored: editor.saveToText() === before, shown };`,
      [before],
    );
    assert.ok(result.opacity > 0.1 && result.opacity < 0.9, `the drag moved the opacity (${result.opacity})`);
    assert.equal(result.exact, true, `saved ${result.after}`);
    // Each step shows on the shape at once and nothing is recorded until the pointer lets go.
    const values = result.previews.map(([value]) => value);
    assert.ok(new Set(values).size >= 3, `several steps previewed: ${JSON.stringify(result.previews)}`);
    for (const [value, shown, recorded] of result.previews) {
      assert.equal(shown, value, 'the step shows on the shape');
      assert.equal(recorded, false, 'nothing recorded while dragging');
    }
    assert.equal(result.entries, 1, 'the drag left one undo entry');
    assert.equal(result.restored, true, 'one undo restores the saved text');
  } finally {
    await app.stop();
    removeHome(home);
  }
});

test('with a shape tool active, the inspector edits its defaults and no shape', async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    await started(session);
    await runInPage(session, `${LOAD} window.app.editor.selection.deselectAll();`);
    await session.clickAt(await session.find('[aria-label="Rectangle"]'));
    await session.waitFor(`return !!document.querySelector('${control('Fill color ⎯ Light Green')}');`, {
      timeoutMs: 5000,
    });
    const before = await runInPage(session, 'return window.app.editor.saveToText();');
    await session.clickAt(await session.find(control('Fill color ⎯ Light Green')));
    await session.waitFor(
      `return document.querySelector('${control('Fill color ⎯ Light Green')}').getAttribute('aria-pressed') === 'true';`,
      { timeoutMs: 5000 },
    );
    const result = await runInPage(
      session,
      `const app = window.app;
       return { same: app.editor.saveToText() === args[0], canUndo: app.editor.canUndo(),
         rectangle: app.stores.styles.getState().getStyleProps('Rectangle').fillColor,
         text: app.stores.styles.getState().getStyleProps('Text').fillColor };`,
      [before],
    );
    assert.deepEqual(result, { same: true, canUndo: false, rectangle: '$green4', text: '$transparent' });
    await runInPage(session, 'window.app.stores.settings.getState().setDarkMode(true);');
    await shot(session, 'rectangle-tool-dark');
  } finally {
    await app.stop();
    removeHome(home);
  }
});
