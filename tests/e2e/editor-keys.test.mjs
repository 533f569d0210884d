import { test } from 'node:test';
import assert from 'node:assert/strict';
import { launchApp, makeHome, removeHome } from './lib/app.mjs';
import { openEditorPage } from './lib/pointer.mjs';
import { Keys } from './lib/webdriver.mjs';

// The editor's own key bindings in the real window: key presses on the focused surface of the
// test build's editor page (the application keymap is not listening there).
test('bound keys run on the focused surface and never while a text field or a dialog has the keys', async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    await openEditorPage(session, { engine: null });
    const state = () =>
      session.execute(`const e = window.app.editor;
        return { grid: e.getShowGrid(), scale: Math.round(e.getScale() * 100) / 100 };`);
    await session.execute(`const e = window.app.editor;
      e.fit();
      e.loadFromJSON({ id: 'd', type: 'Doc', children: [{ id: 'p', type: 'Page', size: [800, 600], children: [] }] });
      e.setScale(1);
      e.focus();`);

    await session.keys(["'"], [Keys.Control]);
    await session.keys(['='], [Keys.Control]);
    assert.deepEqual(await state(), { grid: true, scale: 1.1 });
    await session.keys(['-'], [Keys.Control]);
    await session.keys(['-'], [Keys.Control]);
    assert.deepEqual(await state(), { grid: true, scale: 0.9 });
    await session.keys(['0'], [Keys.Control]);
    assert.deepEqual(await state(), { grid: true, scale: 1 });

    // A focused text field keeps the keys; so does an open dialog while the surface has focus.
    await session.execute(`const field = document.createElement('input');
      field.id = 'probe-field';
      document.body.appendChild(field);
      field.focus();`);
    await session.keys(["'"], [Keys.Control]);
    assert.deepEqual(await state(), { grid: true, scale: 1 });
    await session.execute(`document.getElementById('probe-field').remove();
      const dialog = document.createElement('div');
      dialog.id = 'probe-dialog';
      dialog.setAttribute('role', 'dialog');
      document.body.appendChild(dialog);
      window.app.editor.focus();`);
    await session.keys(["'"], [Keys.Control]);
    assert.deepEqual(await state(), { grid: true, scale: 1 });
    await session.execute(`document.getElementById('probe-dialog').remove();`);
    await session.keys(["'"], [Keys.Control]);
    assert.deepEqual(await state(), { grid: false, scale: 1 });
  } finally {
    await app.stop();
    removeHome(home);
  }
});
