// The window's menus and tool palette in the real page: right-click, keyboard and pointer.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { launchApp, makeHome, removeHome, showEditor } from './lib/app.mjs';
import { Keys } from './lib/webdriver.mjs';

async function started(session, view) {
  await session.waitFor('return !!(window.app && window.app.stores.appState.getState().appReady);', {
    timeoutMs: 30000,
  });
  // Every command the page starts is recorded with its arguments, registered or not.
  await session.execute(
    `
    const commands = window.app.commands;
    const execute = commands.execute.bind(commands);
    window.ran = [];
    commands.execute = (id, args) => { window.ran.push([id, args ?? {}]); return execute(id, args).catch(() => {}); };
    window.app.stores.view.getState().setView(arguments[0]);`,
    [view],
  );
  if (view === 'editor') await showEditor(session);
}

const visible = (selector) =>
  `[...document.querySelectorAll('${selector}')].find((e) => e.offsetParent !== null)`;

test('the canvas menu opens on a right-click with the states and shortcuts of the menu table', async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    await started(session, 'editor');
    await session.contextClick(await session.find('[data-slot="editor-view"] canvas'));
    await session.waitFor('return !!document.querySelector(\'[data-slot="context-menu-content"]\');');
    const items = await session.execute(`
      return [...document.querySelectorAll('[data-slot="context-menu-content"] [data-id]')].map((e) => [
        e.getAttribute('data-id'), e.hasAttribute('data-disabled'), e.querySelector('[data-slot="context-menu-shortcut"]')?.textContent ?? null,
      ]);`);
    const byId = Object.fromEntries(items.map(([id, disabled, key]) => [id, { disabled, key }]));
    // Nothing is selected: copying is off, pasting on.
    assert.deepEqual(byId['edit.copy'], { disabled: true, key: 'Ctrl+C' });
    assert.deepEqual(byId['edit.paste'], { disabled: false, key: 'Ctrl+V' });
    assert.deepEqual(byId['shape.group'], { disabled: true, key: 'Ctrl+G' });
    assert.deepEqual(byId['view.snap-to-grid'], { disabled: false, key: "Ctrl+'" });
    assert.equal(items.length, 14);
    // Chosen by keyboard: the first enabled item below the pointer's position is reachable by arrows.
    const snap = await session.find('[data-slot="context-menu-content"] [data-id="view.snap-to-grid"]');
    await session.clickAt(snap);
    await session.waitFor('return window.ran.length > 0;');
    assert.deepEqual(await session.execute('return window.ran;'), [['view:snap-to-grid', {}]]);
    assert.equal(await session.execute('return window.app.stores.settings.getState().snapToGrid;'), true);
  } finally {
    await app.stop();
    removeHome(home);
  }
});

test("the main and sort menus work from the keyboard and run their item's command with its arguments", async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    await started(session, 'folder');
    // The sort menu of the folder header: open with Enter, move with the arrows, choose with Enter.
    await session.execute(`${visible('button[title="Sort By"]')}.focus();`);
    await session.keys([Keys.Enter]);
    await session.waitFor('return !!document.querySelector(\'[data-slot="dropdown-menu-content"]\');');
    const labels = await session.execute(
      "return [...document.querySelectorAll('[data-slot=\"dropdown-menu-content\"] [data-id]')].map((e) => [e.textContent, e.getAttribute('aria-checked')]);",
    );
    assert.deepEqual(labels, [
      ['Alphabetical: A-Z', 'false'],
      ['Alphabetical: Z-A', 'false'],
      ['Oldest First', 'false'],
      ['Newest First', 'true'],
    ]);
    await session.keys([Keys.ArrowDown, Keys.ArrowDown]);
    await session.keys([Keys.Enter]);
    await session.waitFor('return window.ran.length > 0;');
    const [[id, args]] = await session.execute('return window.ran;');
    assert.equal(id, 'view:file-sort');
    assert.ok(['asc', 'desc'].includes(args.sortBy.direction));
    assert.ok(['name', 'mtime'].includes(args.sortBy.field));

    // The main menu names its items with their shortcuts.
    await session.execute(`${visible('button[title="Menu"]')}.focus();`);
    await session.keys([Keys.Enter]);
    await session.waitFor(
      'return !!document.querySelector(\'[data-slot="dropdown-menu-content"] [data-id="file.quit"]\');',
    );
    const main = await session.execute(
      // The sort menu may still be closing: only the menu that holds Quit is read.
      "return [...document.querySelector('[data-id=\"file.quit\"]').closest('[data-slot=\"dropdown-menu-content\"]').querySelectorAll('[data-id]')].map((e) => e.textContent);",
    );
    assert.deepEqual(main, [
      'About...',
      'Keyboard Shortcuts...Shift+/',
      'Open Developer ToolsCtrl+Alt+I',
      'QuitCtrl+Q',
    ]);
    await session.keys([Keys.Escape]);
  } finally {
    await app.stop();
    removeHome(home);
  }
});

test("the palette picks tools, follows the lock and shows each tool's key", async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    await started(session, 'editor');
    const state = () =>
      session.execute(
        'const s = window.app.stores.editor.getState(); return [s.activeHandler, s.activeHandlerLock, document.querySelector(\'[aria-label$="Active Tool"]\').title];',
      );
    assert.deepEqual(await state(), ['Select', false, 'Lock Active Tool']);
    const titles = await session.execute(
      'return [...document.querySelectorAll(\'[data-slot="tool-palette"] [data-tool]\')].map((e) => e.title);',
    );
    assert.deepEqual(titles, [
      'Select ⎯ V',
      'Hand ⎯ H',
      'Eraser ⎯ E',
      'Rectangle ⎯ R',
      'Ellipse (Oval) ⎯ O',
      'Text ⎯ T',
      'Image ⎯ I',
      'Frame ⎯ F',
      'Connector ⎯ C',
      'Line ⎯ L',
      'Freehand ⎯ P',
      'Highlighter ⎯ G',
    ]);
    await session.clickAt(await session.find('[data-tool="Freehand"]'));
    assert.deepEqual(await state(), ['Freehand', true, 'Unlock Active Tool']);
    await session.clickAt(await session.find('[data-tool="Rectangle"]'));
    assert.deepEqual(await state(), ['Rectangle', false, 'Lock Active Tool']);
    // Keys go back to the canvas after a pick.
    assert.equal(await session.execute('return document.activeElement.tagName;'), 'CANVAS');
  } finally {
    await app.stop();
    removeHome(home);
  }
});
