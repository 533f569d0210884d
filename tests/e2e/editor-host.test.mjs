// The canvas editor in the application window: mounted by the editor host, sized by the window,
// following the settings, one undo entry per dragged style change, refusing edits of a read-only
// document, and the header's zoom following every zoom.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { artifactsDir, launchApp, makeHome, removeHome, showEditor } from './lib/app.mjs';
import { runInPage, waitForAppReady } from './lib/page.mjs';

const shotsDir = join(artifactsDir, 'editor-host');

async function started(session) {
  await waitForAppReady(session);
  await showEditor(session);
}

async function shot(session, name) {
  await session.executeAsync(
    'const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 100)));',
  );
  mkdirSync(shotsDir, { recursive: true });
  writeFileSync(join(shotsDir, `${name}.png`), Buffer.from(await session.screenshot(), 'base64'));
}

// A page of n rectangles in a grid, colours alternating, as a document record.
const gridDocument = (n) => `
  const children = [];
  for (let i = 0; i < ${n}; i++) {
    children.push({ id: 'r' + i, type: 'Rectangle', left: (i % 40) * 30, top: Math.floor(i / 40) * 30,
      width: 24, height: 24, fillColor: i % 2 ? '$blue5' : '$red5', fillStyle: 'solid' });
  }
  const doc = { id: 'doc', type: 'Doc', children: [{ id: 'p1', type: 'Page', name: 'Page 1', size: null, children }] };`;

test('the window mounts the canvas editor, sized by its area and following the settings', async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    await started(session);
    const mounted = await runInPage(
      session,
      `
      const editor = window.app.editor;
      const host = document.querySelector('[data-slot="editor-view"] .editor-host');
      const canvas = host.querySelector('canvas');
      const rect = host.getBoundingClientRect();
      return {
        mounted: host.getAttribute('data-editor-mounted'),
        hasActions: typeof editor.actions.previewUpdate === 'function',
        pages: editor.getPages().length,
        size: editor.getSize(),
        area: [rect.width * devicePixelRatio, rect.height * devicePixelRatio],
        canvas: [canvas.width, canvas.height],
      };`,
    );
    assert.equal(mounted.mounted, 'true');
    assert.equal(mounted.hasActions, true);
    assert.equal(mounted.pages, 1, 'the controller made a new document');
    assert.deepEqual(mounted.size, mounted.area.map(Math.round));
    assert.deepEqual(mounted.canvas, mounted.size);

    // The window grows: the editor follows its area.
    const before = mounted.size;
    await session.setWindowRect({ width: 1100, height: 760 });
    await session.waitFor(`return window.app.editor.getSize()[0] !== ${before[0]};`, { timeoutMs: 15000 });
    const after = await runInPage(
      session,
      `const r = document.querySelector('[data-slot="editor-view"] .editor-host').getBoundingClientRect();
       return [window.app.editor.getSize(), [Math.round(r.width * devicePixelRatio), Math.round(r.height * devicePixelRatio)]];`,
    );
    assert.deepEqual(after[0], after[1]);

    // Settings drive the editor's display: the grid exactly while snapping to it is on.
    await runInPage(
      session,
      gridDocument(60) + ' window.app.editor.loadFromJSON(doc); window.app.editor.fitToScreen();',
    );
    /** @type {[string, Record<string, boolean>][]} */
    const settingsCases = [
      ['settings.setDarkMode(true)', { dark: true, grid: false, snapGrid: false, snapObjects: false }],
      ['settings.toggleSnapToGrid()', { dark: true, grid: true, snapGrid: true, snapObjects: false }],
      ['settings.toggleSnapToObjects()', { dark: true, grid: true, snapGrid: true, snapObjects: true }],
      [
        'settings.setDarkMode(false); settings.toggleSnapToGrid()',
        { dark: false, grid: false, snapGrid: false, snapObjects: true },
      ],
    ];
    for (const [change, expected] of settingsCases) {
      const state = await runInPage(
        session,
        `const settings = window.app.stores.settings.getState(); ${change};
         const e = window.app.editor;
         return { dark: e.getDarkMode(), grid: e.getShowGrid(), snapGrid: e.getSnapToGrid(), snapObjects: e.getSnapToObjects() };`,
      );
      assert.deepEqual(state, expected, change);
      if (change === 'settings.toggleSnapToGrid()') await shot(session, 'dark-grid');
    }
    await shot(session, 'light');

    // The header's zoom follows every zoom of the editor, the wheel's included.
    for (const [scale, text] of [
      [2, '200%'],
      [0.5, '50%'],
    ]) {
      await runInPage(session, `window.app.editor.setScale(${scale});`);
      await session.waitFor(
        `return document.querySelector('[data-slot="zoom-percent"]')?.textContent === '${text}';`,
        { timeoutMs: 3000 },
      );
    }
    const wheeled = await runInPage(
      session,
      `const canvas = document.querySelector('[data-slot="editor-view"] .editor-host canvas');
       const r = canvas.getBoundingClientRect();
       const event = new WheelEvent('wheel', { deltaY: -120, ctrlKey: true, clientX: r.left + 100, clientY: r.top + 100,
         bubbles: true, cancelable: true });
       canvas.dispatchEvent(event);
       return { scale: window.app.editor.getScale(), prevented: event.defaultPrevented };`,
    );
    assert.ok(wheeled.scale > 0.5, `the wheel zoomed in (scale ${wheeled.scale})`);
    assert.equal(wheeled.prevented, true);
    const percent = `${Math.round(wheeled.scale * 100)}%`;
    await session.waitFor(
      `return document.querySelector('[data-slot="zoom-percent"]')?.textContent === '${percent}';`,
      { timeoutMs: 3000 },
    );
  } finally {
    await app.stop();
    removeHome(home);
  }
});

test('a style drag over 1,000 selected shapes previews each step and leaves one undo entry', async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    await started(session);
    // The document first (a separate script: the machine may be slow).
    await runInPage(
      session,
      `${gridDocument(1000)}
      window.app.editor.loadFromJSON(doc);
      window.app.editor.fitToScreen();`,
    );
    // One script per step: each preview redraws 1,000 shapes, which a loaded machine can make slow.
    await runInPage(
      session,
      `const app = window.app, editor = app.editor;
      editor.selection.selectAll();
      await new Promise((r) => setTimeout(r, 20));
      const drag = { storeSelection: app.stores.editor.getState().selection.length, styleWrites: 0,
        menuRefreshes: 0, seen: [] };
      drag.stopStyles = app.stores.styles.subscribe(() => drag.styleWrites++);
      const updateMenu = app.updateMenu.bind(app);
      app.updateMenu = () => { drag.menuRefreshes++; updateMenu(); };
      app.stores.editor.getState().setModified(false);
      window.__drag = drag;`,
    );
    for (let width = 2; width <= 12; width++) {
      await runInPage(
        session,
        `window.app.styleChanges.preview({ strokeWidth: args[0] });
        window.__drag.seen.push(window.app.editor.shape('r500').strokeWidth);
        await new Promise((r) => requestAnimationFrame(r));`,
        [width],
      );
    }
    const result = await runInPage(
      session,
      `const app = window.app, editor = app.editor, drag = window.__drag;
      const undoBeforeCommit = editor.canUndo();
      app.styleChanges.commit({ strokeWidth: 12 });
      await new Promise((r) => setTimeout(r, 20));
      drag.stopStyles();
      const after = { r0: editor.shape('r0').strokeWidth, r999: editor.shape('r999').strokeWidth };
      const remembered = app.stores.styles.getState().commonStyle.strokeWidth;
      const inspected = app.stores.editor.getState().selection.map((s) => s.strokeWidth);
      const undone = editor.undo();
      const restored = [editor.shape('r0').strokeWidth, editor.shape('r999').strokeWidth];
      const moreToUndo = editor.canUndo();
      const { storeSelection, seen, styleWrites, menuRefreshes } = drag;
      return { storeSelection, seen, undoBeforeCommit, after, remembered, inspected: [...new Set(inspected)],
        styleWrites, menuRefreshes, modified: app.stores.editor.getState().modified, undone, restored, moreToUndo };`,
    );
    assert.equal(result.storeSelection, 1000, 'the editor store received the selection');
    assert.deepEqual(result.seen, [2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12], 'each step shows at once');
    assert.equal(result.undoBeforeCommit, false, 'nothing recorded while previewing');
    assert.deepEqual(result.after, { r0: 12, r999: 12 });
    assert.equal(result.remembered, 12);
    assert.deepEqual(result.inspected, [12]);
    assert.equal(result.styleWrites, 1, 'one write of the remembered styles');
    assert.equal(result.menuRefreshes, 1, 'one menu refresh');
    assert.equal(result.modified, true);
    assert.equal(result.undone, true);
    assert.deepEqual(result.restored, [1, 1], 'one undo restores the value from before the drag');
    assert.equal(result.moreToUndo, false, 'the drag was one entry');
    await shot(session, 'thousand-shapes');
  } finally {
    await app.stop();
    removeHome(home);
  }
});

test('a read-only working file dims the canvas and refuses edits; a writable one enables it again', async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    await started(session);
    const result = await runInPage(
      session,
      `${gridDocument(20)}
      const app = window.app, editor = app.editor;
      editor.loadFromJSON(doc);
      editor.selection.selectAll();
      const styleBefore = JSON.stringify(app.stores.styles.getState().commonStyle);
      app.stores.editor.getState().setWorkingFile({ fullPath: '/tmp/locked.velmo', name: 'locked', readonly: true }, null);
      const text = JSON.stringify(editor.saveToJSON());
      app.styleChanges.preview({ opacity: 0.3 });
      app.styleChanges.commit({ opacity: 0.3 });
      const refusedUpdate = editor.actions.update({ fillColor: '$green5' });
      const readOnly = { enabled: editor.getEnabled(), opacity: editor.surface.stage.style.opacity,
        same: JSON.stringify(editor.saveToJSON()) === text, canUndo: editor.canUndo(), refusedUpdate,
        styleSame: JSON.stringify(app.stores.styles.getState().commonStyle) === styleBefore };
      app.stores.editor.getState().setWorkingFile({ fullPath: '/tmp/open.velmo', name: 'open', readonly: false }, null);
      app.styleChanges.commit({ opacity: 0.3 });
      return { readOnly, enabled: editor.getEnabled(), opacity: editor.surface.stage.style.opacity, changed: editor.shape('r3').opacity };`,
    );
    assert.deepEqual(result.readOnly, {
      enabled: false,
      opacity: '0.5',
      same: true,
      canUndo: false,
      refusedUpdate: [],
      styleSame: true,
    });
    assert.equal(result.enabled, true);
    assert.equal(result.opacity, '1');
    assert.equal(result.changed, 0.3);
  } finally {
    await app.stop();
    removeHome(home);
  }
});
