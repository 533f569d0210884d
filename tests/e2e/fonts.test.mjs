import { test } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { launchApp, makeHome, removeHome, showEditor } from './lib/app.mjs';
import { runInPage, waitForAppReady } from './lib/page.mjs';

test('after start-up all 70 built-in faces are loaded and measure unlike the fallback', async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    await session.waitFor('return !!(window.app && window.app.stores.fonts.getState().fetched);');
    const report = await session.execute(`
      const fonts = window.app.stores.fonts.getState().fonts;
      const ctx = document.createElement('canvas').getContext('2d');
      const sample = 'Eng123 Handgloves';
      const width = (font) => { ctx.font = font; return ctx.measureText(sample).width; };
      return {
        count: fonts.length,
        families: window.app.stores.fonts.getState().getFamilies(),
        faces: fonts.map((f) => {
          const style = f.style === 'italic' ? 'italic ' : '';
          return {
            face: f.family + ' ' + f.weight + ' ' + f.style,
            checked: document.fonts.check(style + f.weight + " 16px '" + f.family + "'"),
            width: width(style + f.weight + " 32px '" + f.family + "', 'No Such Face'"),
            fallback: width(style + f.weight + " 32px 'No Such Face'"),
          };
        }),
      };
    `);
    assert.equal(report.count, 70);
    assert.deepEqual(report.families, ['Archivo', 'Inter', 'Newsreader', 'JetBrains Mono', 'Quillaine']);
    assert.deepEqual(
      report.faces.filter((f) => !f.checked).map((f) => f.face),
      [],
      'faces not loaded',
    );
    assert.deepEqual(
      report.faces.filter((f) => f.width === f.fallback).map((f) => f.face),
      [],
      'faces measuring like the fallback',
    );
  } finally {
    await app.stop();
    removeHome(home);
  }
});

// Two labels in faces the interface does not use: Newsreader bold italic, and JetBrains Mono with
// a bold run.
const paragraph = (content) => ({ type: 'doc', content: [{ type: 'paragraph', content }] });
const DOCUMENT = {
  id: 'fonts-doc',
  type: 'Doc',
  children: [
    {
      id: 'page',
      type: 'Page',
      size: null,
      children: [
        {
          id: 'serif',
          type: 'Rectangle',
          left: 40,
          top: 40,
          width: 420,
          height: 110,
          fontSize: 40,
          fontFamily: 'Newsreader',
          fontWeight: 700,
          fontStyle: 'italic',
          fontColor: '#000000',
          text: paragraph([{ type: 'text', text: 'Handgloves 123' }]),
        },
        {
          id: 'mono',
          type: 'Rectangle',
          left: 40,
          top: 190,
          width: 420,
          height: 110,
          fontSize: 32,
          fontFamily: 'JetBrains Mono',
          fontColor: '#000000',
          text: paragraph([
            { type: 'text', text: 'mono ' },
            { type: 'text', text: 'bold', marks: [{ type: 'bold' }] },
          ]),
        },
      ],
    },
  ],
};
const NEEDED = ["italic 700 16px 'Newsreader'", "400 16px 'JetBrains Mono'", "700 16px 'JetBrains Mono'"];
const NOT_NEEDED = ["400 16px 'Archivo'", "200 16px 'Newsreader'", "italic 400 16px 'Quillaine'"];

test('a reopened document is first drawn with its own faces, before the faces nobody needs yet have loaded', async () => {
  const home = makeHome();
  let path = '';
  const first = await launchApp({ home });
  try {
    await waitForAppReady(first.session);
    await runInPage(first.session, "await app.commands.execute('file:new'); return 1;");
    path = await runInPage(first.session, 'return app.stores.editor.getState().workingFile.fullPath;');
    await runInPage(first.session, 'await app.stores.editor.persistence.flush(); return 1;');
    // The file's text as the engine writes it.
    const text = await runInPage(
      first.session,
      'app.editor.loadFromJSON(args[0]); return app.editor.saveToText();',
      [DOCUMENT],
    );
    await first.stop();
    writeFileSync(path, text);
  } catch (error) {
    await first.stop();
    throw error;
  }
  const second = await launchApp({ home });
  try {
    const { session } = second;
    // The first frame after the ready mark: which faces have loaded, and the canvas as drawn.
    const early = await session.execute(`
      const ready = () => performance.getEntriesByName('velmo:app-ready').length > 0;
      const early = !ready();
      window.__atReady = new Promise((resolve) => {
        const capture = () => {
          const e = window.app.editor;
          e.flush();
          resolve({
            doc: e.getDoc(),
            loaded: Object.fromEntries(${JSON.stringify([...NEEDED, ...NOT_NEEDED])}.map((f) => [f, document.fonts.check(f)])),
            pixels: e.surface.composite().toDataURL(),
          });
        };
        if (!early) return capture();
        const observer = new PerformanceObserver(() => {
          if (ready()) { observer.disconnect(); capture(); }
        });
        observer.observe({ entryTypes: ['mark'] });
      });
      return early;`);
    assert.equal(early, true, 'the watch began before the window was ready');
    const atReady = await runInPage(session, 'return await window.__atReady;');
    assert.equal(atReady.doc, 'fonts-doc');
    for (const face of NEEDED) assert.equal(atReady.loaded[face], true, `${face} had loaded when shown`);
    for (const face of NOT_NEEDED) assert.equal(atReady.loaded[face], false, `${face} was not waited for`);
    // Once every face has come, the page drawn again looks exactly as it did at first.
    await session.waitFor('return window.app.stores.fonts.getState().fetched;', { timeoutMs: 30000 });
    const later = await runInPage(
      session,
      'const e = app.editor; e.invalidatePage(); e.flush(); return e.surface.composite().toDataURL();',
    );
    assert.ok(atReady.pixels === later, 'the first drawing matches the drawing with every face loaded');
  } finally {
    await second.stop();
    removeHome(home);
  }
});

// A shape whose script sets a font the document's fields never name, placing a word after its own
// measured width: its face is declared but not loaded when the shape is first drawn (the measure
// starts the load, which ends after it). The family is the hand face's bold file under another
// name and address (the page shares a file fetched once between faces of the same address), so no
// start-up load can have brought it already.
const LATE_FONT = "40px 'Late Hand', serif";
const LATE_SCRIPT = `(do (. canvas "setFont" "${LATE_FONT}") (. canvas "setFontColor" "#000000")
  (. canvas "fillText" (. (. canvas "textMetric" "Handgloves") "width") 50 "Handgloves"))`;
const LATE_DOCUMENT = {
  id: 'late-doc',
  type: 'Doc',
  children: [
    {
      id: 'page',
      type: 'Page',
      size: null,
      children: [
        {
          id: 'scripted',
          type: 'Rectangle',
          left: 20,
          top: 20,
          width: 600,
          height: 80,
          strokeWidth: 0,
          scripts: [{ id: 'render', script: LATE_SCRIPT }],
        },
      ],
    },
  ],
};

test("text a shape's script measured before its face arrived is measured again when the face comes", async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    await waitForAppReady(session);
    await showEditor(session);
    const first = await runInPage(
      session,
      `const style = document.createElement('style');
       style.textContent = "@font-face { font-family: 'Late Hand'; src: url('./fonts/Quillaine-Bold.ttf?late') format('truetype'); }";
       document.head.append(style);
       const e = app.editor;
       e.loadFromJSON(args[0]);
       e.flush();
       window.__layersBefore = e.paintStats().pageLayers;
       return { loaded: document.fonts.check(args[1]), pixels: e.surface.composite().toDataURL() };`,
      [LATE_DOCUMENT, LATE_FONT],
    );
    assert.equal(first.loaded, false, 'the face had not arrived at the first drawing');
    // The face arrives; the next frame draws the page again (given a few seconds, then compared
    // whether it did or not).
    await runInPage(session, 'await document.fonts.load(args[0]); return 1;', [LATE_FONT]);
    const after = await runInPage(
      session,
      `const e = app.editor;
       for (let waited = 0; waited < 3000 && e.paintStats().pageLayers === window.__layersBefore; waited += 50)
         await new Promise((resolve) => setTimeout(resolve, 50));
       e.flush();
       const shown = e.surface.composite().toDataURL();
       // Every shape rendered from scratch: what a drawing made with the face from the start shows.
       e.update();
       e.flush();
       return { loaded: document.fonts.check(args[0]), shown, fresh: e.surface.composite().toDataURL() };`,
      [LATE_FONT],
    );
    assert.equal(after.loaded, true);
    assert.ok(after.shown !== first.pixels, 'the arrived face changed the drawing');
    assert.ok(after.shown === after.fresh, 'the word is placed by the measure of its own face');
  } finally {
    await app.stop();
    removeHome(home);
  }
});
