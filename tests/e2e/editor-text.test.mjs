// Editing a shape's text in place in the application window: Enter on the selected rectangle
// opens a focused rich-text editor over it, typed text (non-ASCII included) lands in the shape as
// one undo step, Escape closes and the canvas draws the text again.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { artifactsDir, launchApp, makeHome, removeHome, showEditor } from './lib/app.mjs';
import { Keys } from './lib/webdriver.mjs';

const shotsDir = join(artifactsDir, 'editor-text');

async function shot(session, name) {
  await settle(session);
  mkdirSync(shotsDir, { recursive: true });
  writeFileSync(join(shotsDir, `${name}.png`), Buffer.from(await session.screenshot(), 'base64'));
}

const settle = (session) =>
  session.executeAsync(
    'const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 50)));',
  );

// The rectangle's plain text, whether the edit is open, and where the keys go.
const state = (session) =>
  session.execute(`const e = window.app.editor;
    const text = e.shape('r').text;
    const plain = (node) => typeof node === 'string' ? node
      : node && typeof node === 'object' ? (node.text ?? '') + (node.content ?? []).map(plain).join(node.type === 'doc' ? '\\n' : '') : '';
    const active = document.activeElement;
    return { text: plain(text), editing: e.textEdit.getShape(), undo: e.canUndo(),
      focused: active ? active.tagName + (active.isContentEditable ? ':editable' : '') : null };`);

// Dark pixels the canvas shows inside the rectangle (its text; the outline is left out).
const darkPixels = (session) =>
  session.execute(`const e = window.app.editor;
    e.flush();
    const canvas = e.surface.composite();
    const [[x1, y1], [x2, y2]] = window.__rectOnScreen;
    const r = devicePixelRatio;
    const data = canvas.getContext('2d').getImageData(Math.round(x1 * r) + 6, Math.round(y1 * r) + 6,
      Math.round((x2 - x1) * r) - 12, Math.round((y2 - y1) * r) - 12).data;
    let dark = 0;
    for (let i = 0; i < data.length; i += 4) if (data[i] + data[i + 1] + data[i + 2] < 300) dark++;
    return dark;`);

test('Enter opens the selected rectangle’s text in a focused editor; typing, Escape and one undo', async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    await session.setWindowRect({ width: 1200, height: 860 });
    await session.waitFor('return !!(window.app && window.app.stores.appState.getState().appReady);', {
      timeoutMs: 30000,
    });
    await showEditor(session);
    await session.execute(`const e = window.app.editor;
      e.loadFromJSON({ id: 'd', type: 'Doc', children: [{ id: 'p', type: 'Page', size: null, children: [
        { id: 'r', type: 'Rectangle', left: 100, top: 100, width: 240, height: 120,
          fontSize: 28 },
        { id: 's', type: 'Rectangle', left: 400, top: 100, width: 100, height: 100 } ] }] });
      e.setScale(1);
      e.scrollCenterTo([300, 160]);
      e.selection.select(['r']);
      // Where the rectangle is on the screen, from the editing box the session reports.
      const layout = e.textEdit.open('r');
      e.textEdit.close();
      window.__rectOnScreen = [[layout.left, layout.top], [layout.left + layout.width, layout.top + layout.height]];
      e.focus();`);
    const blank = await darkPixels(session);

    await session.keys([Keys.Enter]);
    await session.waitFor(
      "return window.app.editor.textEdit.getShape() === 'r' && document.activeElement && document.activeElement.isContentEditable;",
      { timeoutMs: 10000 },
    );
    await session.keys([...'Hello']);
    await shot(session, 'typing');
    assert.deepEqual(await state(session), {
      text: 'Hello',
      editing: 'r',
      undo: false,
      focused: 'DIV:editable',
    });
    assert.ok(
      (await darkPixels(session)) <= blank + 4,
      'while open the canvas leaves the text to the editor',
    );

    await session.keys([Keys.Escape]);
    await session.waitFor('return window.app.editor.textEdit.getShape() === null;');
    const closed = await state(session);
    assert.equal(closed.text, 'Hello');
    // Typing over the selected text kept the paragraph's alignment.
    assert.equal(
      await session.execute("return window.app.editor.shape('r').text.content[0].attrs.textAlign;"),
      'center',
    );
    assert.equal(closed.editing, null);
    await shot(session, 'closed');
    const withText = await darkPixels(session);
    assert.ok(withText > blank + 50, `the canvas shows the text (${blank} → ${withText} dark pixels)`);

    // The whole edit is one undo step.
    await session.execute('window.app.editor.undo();');
    const undone = await state(session);
    assert.deepEqual([undone.text, undone.undo], ['', false]);
    await session.execute('window.app.editor.redo();');

    // Non-ASCII text is typed as it is.
    await session.execute("window.app.editor.selection.select(['r']); window.app.editor.focus();");
    await session.keys([Keys.Enter]);
    await session.waitFor('return document.activeElement && document.activeElement.isContentEditable;');
    await session.keys([...'Grüße 日本 ✓']);
    // Ctrl+B in the text makes it bold; the application's own Ctrl+B (the sidebar) stays idle.
    await session.execute(`const commands = window.app.commands;
      const execute = commands.execute.bind(commands);
      window.ranIds = [];
      commands.execute = (id, args) => { window.ranIds.push(id); return execute(id, args); };`);
    await session.keys(['a'], [Keys.Control]);
    await session.keys(['b'], [Keys.Control]);
    await session.keys([Keys.Escape]);
    assert.equal((await state(session)).text, 'Grüße 日本 ✓');
    const bold = await session.execute(`const runs = [];
      const walk = (node) => { if (node.type === 'text') runs.push((node.marks ?? []).some((m) => m.type === 'bold')); (node.content ?? []).forEach(walk); };
      walk(window.app.editor.shape('r').text);
      return { runs, ran: window.ranIds };`);
    assert.ok(bold.runs.length > 0 && bold.runs.every(Boolean), `every run bold: ${bold.runs}`);
    assert.deepEqual(bold.ran, []);
    await shot(session, 'non-ascii');

    // Enter with two shapes selected opens nothing.
    await session.execute("window.app.editor.selection.select(['r', 's']); window.app.editor.focus();");
    await session.keys([Keys.Enter]);
    await settle(session);
    assert.equal((await state(session)).editing, null);

    // A frame's label is renamed in place: Enter opens it with the name selected, Enter keeps the
    // new name (the input's blur that follows closes nothing more), one undo restores the old one.
    await session.execute(`const e = window.app.editor;
      e.loadFromJSON({ id: 'd2', type: 'Doc', children: [{ id: 'p', type: 'Page', size: null, children: [
        { id: 'f', type: 'Frame', name: 'Plan', left: 100, top: 100, width: 300, height: 200, textEditable: false } ] }] });
      e.setScale(1.5);
      e.scrollCenterTo([250, 200]);
      e.selection.select(['f']);
      e.focus();`);
    await session.keys([Keys.Enter]);
    await session.waitFor(
      "const a = document.activeElement; return a && a.tagName === 'INPUT' && a.value === 'Plan' && a.selectionStart === 0 && a.selectionEnd === 4;",
    );
    await session.keys([...'Übersicht']);
    await shot(session, 'frame-name');
    await session.keys([Keys.Enter]);
    await session.waitFor('return window.app.editor.frameName.getShape() === null;');
    const renamed = await session.execute(`const e = window.app.editor;
      return { name: e.shape('f').name, open: e.frameName.getShape(), undo: e.canUndo(), focused: document.activeElement.tagName };`);
    assert.deepEqual(renamed, { name: 'Übersicht', open: null, undo: true, focused: 'CANVAS' });
    await shot(session, 'frame-renamed');
    await session.execute('window.app.editor.undo();');
    assert.deepEqual(
      await session.execute("const e = window.app.editor; return [e.shape('f').name, e.canUndo()];"),
      ['Plan', false],
    );

    // A double-click on empty canvas makes a text there and opens it focused at the pointer; the
    // typed text shows on the canvas once closed; one undo empties it, a second removes it.
    // Double-clicked and closed without typing, it leaves nothing.
    const corner = await session.execute(`const e = window.app.editor;
      e.loadFromJSON({ id: 'd3', type: 'Doc', children: [{ id: 'p', type: 'Page', size: null, children: [] }] });
      e.setScale(1);
      e.setOrigin(0, 0);
      e.focus();
      const r = e.surface.screen.getBoundingClientRect();
      return [r.left, r.top];`);
    const doubleClick = (x, y) =>
      session.performActions([
        {
          type: 'pointer',
          id: 'mouse',
          parameters: { pointerType: 'mouse' },
          actions: [
            {
              type: 'pointerMove',
              origin: 'viewport',
              x: Math.round(corner[0] + x),
              y: Math.round(corner[1] + y),
            },
            { type: 'pointerDown', button: 0 },
            { type: 'pointerUp', button: 0 },
            { type: 'pointerDown', button: 0 },
            { type: 'pointerUp', button: 0 },
          ],
        },
      ]);
    const texts = () =>
      session.execute(`const e = window.app.editor;
        return (e.saveToJSON().children[0].children ?? []).map((s) => [s.type, s.left, s.top, s.text ? JSON.stringify(s.text).includes('Hello') : null, (s.width ?? 0) > 30]);`);
    // Canvas pixels over where the text goes (darkPixels leaves 6 pixels out at each side).
    await session.execute('window.__rectOnScreen = [[194, 154], [374, 214]];');
    const emptyCanvas = await darkPixels(session);
    await doubleClick(200, 160);
    await session.waitFor(
      'return window.app.editor.textEdit.getShape() !== null && document.activeElement && document.activeElement.isContentEditable;',
      { timeoutMs: 10000 },
    );
    const where = await session.execute(`const r = document.activeElement.getBoundingClientRect();
      return [r.left, r.top];`);
    assert.ok(
      Math.abs(where[0] - (corner[0] + 200)) < 12 && Math.abs(where[1] - (corner[1] + 160)) < 12,
      `the editor opens at the pointer (${where} for ${corner[0] + 200},${corner[1] + 160})`,
    );
    assert.deepEqual(await texts(), [['Text', 200, 160, null, false]]);
    await session.keys([...'Hello']);
    await session.keys([Keys.Escape]);
    await session.waitFor('return window.app.editor.textEdit.getShape() === null;');
    assert.deepEqual(await texts(), [['Text', 200, 160, true, true]], 'the text, grown to its words');
    await shot(session, 'double-click-text');
    const typed = await darkPixels(session);
    assert.ok(
      typed > emptyCanvas + 50,
      `the canvas shows the typed text (${emptyCanvas} → ${typed} dark pixels)`,
    );
    await session.execute('window.app.editor.undo();');
    assert.deepEqual(await texts(), [['Text', 200, 160, null, false]], 'one undo empties the text');
    await session.execute('window.app.editor.undo();');
    assert.deepEqual(await texts(), [], 'a second undo removes it');

    await new Promise((resolve) => setTimeout(resolve, 800));
    await doubleClick(400, 300);
    await session.waitFor(
      'return window.app.editor.textEdit.getShape() !== null && document.activeElement && document.activeElement.isContentEditable;',
      { timeoutMs: 10000 },
    );
    await session.keys([Keys.Escape]);
    await session.waitFor('return window.app.editor.textEdit.getShape() === null;');
    assert.deepEqual(await texts(), [], 'closed without typing, the new text is gone');

    // The floating toolbar on the test build's editor page (a plain bar as its content): above a
    // selection in the lower half, below one in the upper half, hidden without a selection, while
    // the selection is out of view and while it is dragged.
    await session.navigate(new URL('/editor.html?overlays=1', await session.url()).href);
    await session.waitFor('return !!(window.app && window.app.editor);');
    const pageCorner = await session.execute(`const e = window.app.editor;
      e.loadFromJSON({ id: 'd4', type: 'Doc', children: [{ id: 'p', type: 'Page', size: null, children: [
        { id: 'low', type: 'Rectangle', left: 100, top: 500, width: 200, height: 100 },
        { id: 'high', type: 'Rectangle', left: 500, top: 50, width: 200, height: 100 } ] }] });
      e.setScale(1);
      e.setOrigin(0, 0);
      const r = e.surface.screen.getBoundingClientRect();
      return [r.left, r.top];`);
    // After the change, once React has placed the bar.
    const toolbar = async (select) => {
      await session.execute(`const e = window.app.editor; ${select}; e.flush();`);
      await settle(session);
      return session.execute(
        `const e = window.app.editor;
         const bar = document.querySelector('[data-part="floating-toolbar"]');
         const r = bar.getBoundingClientRect();
         const s = e.surface.screen.getBoundingClientRect();
         const [[x1, y1], [x2, y2]] = e.selectionRectInDCS();
         window.__toolbarSeen = JSON.stringify({ bar: [r.left, r.top, r.right, r.bottom], surface: [s.left, s.top, s.width, s.height],
           selection: [x1, y1, x2, y2], client: [e.surface.screen.clientWidth, e.surface.screen.clientHeight], scale: e.getScale() });
         return { display: bar.style.display, above: r.bottom <= s.top + y1, below: r.top >= s.top + y2,
           centred: Math.abs((r.left + r.right) / 2 - (s.left + (x1 + x2) / 2)) < 1 };`,
      );
    };
    const seen = () => session.execute('return window.__toolbarSeen;');
    assert.deepEqual(
      await toolbar("e.selection.select(['low'])"),
      { display: 'flex', above: true, below: false, centred: true },
      await seen(),
    );
    await shot(session, 'toolbar-above');
    assert.deepEqual(await toolbar("e.selection.select(['high'])"), {
      display: 'flex',
      above: false,
      below: true,
      centred: true,
    });
    assert.equal((await toolbar('e.scroll(-5000, 0)')).display, 'none', 'scrolled out of view');
    assert.equal((await toolbar('e.setOrigin(0, 0)')).display, 'flex');
    // Pressed on the selected shape and moved with the button still held: hidden; shown again
    // over the moved shape once released.
    const on = (x, y, duration = 0) => ({
      type: 'pointerMove',
      origin: 'viewport',
      x: Math.round(pageCorner[0] + x),
      y: Math.round(pageCorner[1] + y),
      duration,
    });
    const pointer = (actions) => [
      { type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions },
    ];
    await session.command('POST', '/actions', {
      actions: pointer([
        on(600, 100),
        { type: 'pointerDown', button: 0 },
        on(620, 140, 50),
        on(640, 180, 50),
      ]),
    });
    assert.equal((await toolbar('')).display, 'none', 'hidden while dragging');
    await shot(session, 'toolbar-dragging');
    await session.command('POST', '/actions', { actions: pointer([{ type: 'pointerUp', button: 0 }]) });
    await session.command('DELETE', '/actions');
    assert.deepEqual(
      await session.execute("const s = window.app.editor.shape('high'); return [s.left, s.top];"),
      [540, 130],
    );
    assert.deepEqual(await toolbar(''), { display: 'flex', above: false, below: true, centred: true });
    assert.equal((await toolbar('e.selection.deselectAll()')).display, 'none');
  } finally {
    await app.stop();
    removeHome(home);
  }
});
