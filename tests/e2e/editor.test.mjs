import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { artifactsDir, launchApp, makeHome, removeHome } from './lib/app.mjs';

// The editor of the test build's editor page, driven from page script as window.app.editor.
async function openEditorPage(session) {
  const url = await session.url();
  await session.navigate(new URL('/editor.html', url).href);
  await session.waitFor('return !!(window.app && window.app.editor);');
}

async function shot(session, name) {
  const png = Buffer.from(await session.screenshot(), 'base64');
  mkdirSync(artifactsDir, { recursive: true });
  writeFileSync(join(artifactsDir, `${name}.png`), png);
}

// Page-script helpers: read the editor's surface after drawing what is pending.
const helpers = `
  const editor = window.app.editor;
  const engine = window.app.engine;
  // What the surface shows: the page layer with the screen over it.
  const shown = () => { editor.flush(); return editor.surface.composite().getContext('2d'); };
  const pixel = (x, y) => Array.from(shown().getImageData(x, y, 1, 1).data);
  const rgb = (color) => {
    const probe = document.createElement('canvas').getContext('2d');
    probe.fillStyle = color;
    probe.fillRect(0, 0, 1, 1);
    return Array.from(probe.getImageData(0, 0, 1, 1).data);
  };
`;

const pageDoc = (id, pageId, children = []) => ({
  id,
  type: 'Doc',
  children: [{ id: pageId, type: 'Page', name: 'Page 1', size: [800, 600], children }],
});

test('the editor draws the page, the grid, remembers page views and survives bad files', async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    await session.setWindowRect({ width: 1100, height: 800 });
    await openEditorPage(session);

    // A page of 800 × 600 shown at scale 1 with its corner at surface pixel (100.5, 50.5), so that its
    // one-pixel border covers the pixel column 100 exactly.
    const page = await session.execute(`${helpers}
      editor.fit();
      editor.loadFromJSON(${JSON.stringify(
        pageDoc('doc1', 'p1', [
          {
            id: 'box',
            type: 'Rectangle',
            left: 600,
            top: 400,
            width: 100,
            height: 80,
            fillColor: '#ff0000',
            fillStyle: 'solid',
            roughness: 0,
            strokeWidth: 0,
          },
        ]),
      )});
      editor.setScale(1);
      editor.setOrigin(100.5, 50.5);
      return {
        size: editor.getSize(), ratio: window.devicePixelRatio,
        outside: pixel(50, 20), inside: pixel(300, 300), border: pixel(100, 300), box: pixel(750, 490),
        blank: rgb(engine.resolveColor('light', '$slate2')), background: rgb(engine.resolveColor('light', '$background')),
        borderColor: rgb(engine.resolveColor('light', '$slate9')),
        page: editor.getCurrentPage(), pages: editor.getPages(),
      };
    `);
    assert.equal(page.ratio, 1, 'the window check assumes one device pixel per layout pixel');
    assert.ok(page.size[0] >= 1000 && page.size[1] >= 700, `the surface fills the window (${page.size})`);
    assert.deepEqual(page.outside, page.blank, 'outside the page: the blank colour');
    assert.deepEqual(page.inside, page.background, 'inside the page: the background');
    assert.deepEqual(page.border, page.borderColor, 'the page border, one pixel at scale 1');
    assert.deepEqual(page.box, [255, 0, 0, 255], 'the rectangle where the document puts it');
    assert.equal(page.page, 'p1');
    await shot(session, 'editor-page');

    // The grid: dashed minor lines every 32 units from scale 0.5 up, only major ones (128) below.
    const gaps = async (scale) =>
      session.execute(`${helpers}
      editor.setShowGrid(true);
      editor.setScale(${scale});
      editor.setOrigin(0, 0);
      editor.flush();
      // Columns of a band inside the page inked over much of their height: vertical lines (solid,
      // or dashed half on and half off); horizontal lines only cross a column at a few pixels.
      const band = shown().getImageData(0, 20, Math.floor(500 * ${scale}), 150).data;
      const width = Math.floor(500 * ${scale});
      const background = rgb(engine.resolveColor('light', '$background'));
      const inked = [];
      for (let x = 0; x < width; x++) {
        let count = 0;
        for (let y = 0; y < 150; y++) {
          const i = (y * width + x) * 4;
          if (Math.abs(band[i] - background[0]) + Math.abs(band[i + 1] - background[1]) + Math.abs(band[i + 2] - background[2]) > 12) count++;
        }
        if (count > 40) inked.push(x);
      }
      const starts = inked.filter((x, i) => i === 0 || inked[i - 1] !== x - 1);
      return starts.slice(1).map((x, i) => x - starts[i]);
    `);
    const half = await gaps(0.5);
    await shot(session, 'editor-grid-0.5');
    const less = await gaps(0.4);
    await shot(session, 'editor-grid-0.4');
    assert.ok(
      half.length >= 10 && half.every((g) => Math.abs(g - 16) <= 1),
      `lines every 16 px at 0.5: ${half}`,
    );
    assert.ok(
      less.length >= 2 && less.every((g) => Math.abs(g - 51.2) <= 1.5),
      `lines every 51.2 px at 0.4: ${less}`,
    );

    // Leaving a page and coming back restores its origin and scale.
    const views = await session.execute(`${helpers}
      editor.setShowGrid(false);
      editor.loadFromJSON({ id: 'doc2', type: 'Doc', children: [
        { id: 'a', type: 'Page', size: [800, 600] }, { id: 'b', type: 'Page', size: [300, 200] }] });
      editor.setScale(0.75);
      editor.setOrigin(-40, 25);
      const before = [editor.getOrigin(), editor.getScale()];
      editor.setCurrentPage('b');
      const onB = [editor.getOrigin(), editor.getScale(), editor.getCurrentPage()];
      editor.setCurrentPage('a');
      return { before, onB, after: [editor.getOrigin(), editor.getScale()] };
    `);
    assert.deepEqual(views.after, views.before);
    assert.equal(views.onB[2], 'b');
    assert.equal(views.onB[1], 1, 'a page never shown keeps its own scale');

    // After a new document there is nothing to undo.
    const fresh = await session.execute(`${helpers}
      const id = editor.newDoc();
      const saved = JSON.stringify(editor.saveToJSON());
      return { id, undone: editor.undo(), same: JSON.stringify(editor.saveToJSON()) === saved,
        pages: editor.getPages().length, canUndo: editor.canUndo() };
    `);
    assert.deepEqual(
      { ...fresh, id: undefined },
      { id: undefined, undone: false, same: true, pages: 1, canUndo: false },
    );

    // A file that holds no document fails with a clear error and the previous document stays shown.
    const failed = await session.execute(`${helpers}
      editor.loadFromJSON(${JSON.stringify(
        pageDoc('kept', 'kp', [
          {
            id: 'keep',
            type: 'Rectangle',
            left: 100,
            top: 100,
            width: 200,
            height: 100,
            fillColor: '#0000ff',
            fillStyle: 'solid',
            roughness: 0,
            strokeWidth: 0,
          },
        ]),
      )});
      editor.setScale(1);
      editor.setOrigin(0, 0);
      const before = { json: JSON.stringify(editor.saveToJSON()), box: pixel(200, 150) };
      let error = null;
      try {
        editor.loadFromJSON({ id: 'bad', type: 'Page', children: [
          { id: 'stray', type: 'Rectangle', left: 0, top: 0, width: 50, height: 50, fillColor: '#00ff00',
            fillStyle: 'solid', roughness: 0 }] });
      } catch (e) { error = String(e.message); }
      editor.repaint();
      return { error, before, json: JSON.stringify(editor.saveToJSON()), box: pixel(200, 150), stray: pixel(20, 20),
        doc: editor.getDoc(), page: editor.getCurrentPage(), hasStray: editor.shape('stray') };
    `);
    assert.equal(failed.error, 'Cannot load document: the root is a "Page", not a "Doc"');
    assert.equal(failed.json, failed.before.json);
    assert.deepEqual(failed.box, [0, 0, 255, 255], 'the kept document is still drawn');
    assert.deepEqual(failed.box, failed.before.box);
    assert.notDeepEqual(failed.stray, [0, 255, 0, 255], 'nothing of the refused file is drawn');
    assert.equal(failed.doc, 'kept');
    assert.equal(failed.page, 'kp');
    assert.equal(failed.hasStray, null);
    await shot(session, 'editor-failed-load');

    // A document whose shapes sit outside any page gets a page holding them; nothing of the
    // previous document is left.
    const pageless = await session.execute(`${helpers}
      editor.loadFromJSON({ id: 'loose', type: 'Doc', children: [
        { id: 'stray', type: 'Rectangle', left: 0, top: 0, width: 50, height: 50, fillColor: '#00ff00',
          fillStyle: 'solid', roughness: 0, strokeWidth: 0 }] });
      editor.setScale(1);
      editor.setOrigin(0, 0);
      return { doc: editor.getDoc(), pages: editor.getPages().length, stray: pixel(20, 20), old: pixel(200, 150),
        kept: editor.shape('keep'), children: editor.shape(editor.getCurrentPage()).children };
    `);
    assert.equal(pageless.doc, 'loose');
    assert.equal(pageless.pages, 1);
    assert.deepEqual(pageless.children, ['stray']);
    assert.deepEqual(pageless.stray, [0, 255, 0, 255]);
    assert.notDeepEqual(pageless.old, [0, 0, 255, 255], 'the previous document is gone from the surface');
    assert.equal(pageless.kept, null);
    await shot(session, 'editor-pageless-load');
  } finally {
    await app.stop();
    removeHome(home);
  }
});
