import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { launchApp, makeHome, removeHome } from './lib/app.mjs';
import { Keys } from './lib/webdriver.mjs';

const settingsFile = (home) => join(home, '.local', 'share', 'app.velmo', 'settings.json');

// Waits until start-up has settled: the editor is mounted and the last document reopened (or
// the Drafts folder shown).
const whenReady = (session) =>
  session.waitFor('return !!(window.app && window.app.stores.appState.getState().appReady);', {
    timeoutMs: 30000,
  });

test('a fresh home lays out the workspace in Documents and opens on the Drafts folder', async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    await whenReady(session);
    const workspace = join(home, 'Documents', 'Velmo');
    const state = await session.execute(`
      const app = window.app;
      return {
        view: app.stores.view.getState().view,
        folder: app.stores.view.getState().currentFolder,
        workspaceDir: app.stores.settings.getState().workspaceDir,
        api: Object.keys(window.api),
        menus: Object.keys(app.stores.menus.getState().menus),
        commands: [...app.commands.commandEntries.keys()].sort(),
        platform: app.platform,
      };`);
    assert.deepEqual(
      [state.folder.fullPath, state.folder.isDirectory, state.folder.tag],
      [join(workspace, 'Drafts'), true, 'drafts'],
    );
    assert.equal(state.view, 'folder');
    assert.equal(state.workspaceDir, workspace);
    assert.deepEqual(state.api, ['window', 'workspace', 'system']);
    assert.deepEqual(state.menus, ['main', 'view', 'sort', 'context', 'help']);
    assert.equal(state.platform, 'linux');
    assert.ok(state.commands.includes('file:quit'), state.commands.join());
    for (const folder of ['Drafts', '.velmo', '.trash'])
      assert.ok(existsSync(join(workspace, folder)), folder);
    // The chosen folder is stored once the settings write has landed.
    await session.executeAsync('window.app.stores.settings.persistence.flush().then(() => arguments[0]());');
    assert.equal(JSON.parse(readFileSync(settingsFile(home), 'utf8')).state.workspaceDir, workspace);
  } finally {
    await app.stop();
    removeHome(home);
  }
});

test('a workspace folder in the settings is honoured, not replaced by the default', async () => {
  const home = makeHome();
  const own = join(home, 'notes');
  mkdirSync(join(home, '.local', 'share', 'app.velmo'), { recursive: true });
  writeFileSync(settingsFile(home), JSON.stringify({ state: { workspaceDir: own }, version: 0 }));
  const app = await launchApp({ home });
  try {
    await whenReady(app.session);
    const dir = await app.session.execute('return window.app.stores.settings.getState().workspaceDir;');
    assert.equal(dir, own);
    assert.ok(existsSync(join(own, 'Drafts')));
    assert.ok(!existsSync(join(home, 'Documents', 'Velmo')), 'the default workspace was created as well');
  } finally {
    await app.stop();
    removeHome(home);
  }
});

// Each row: where the focus is (or what is open), the keys, and the command ids that must run.
const KEY_ROWS = [
  {
    name: "Ctrl+' in the folder view",
    view: 'folder',
    keys: ["'"],
    mods: [Keys.Control],
    ran: ['view:snap-to-grid'],
  },
  { name: 'Ctrl+A in the folder view', view: 'folder', keys: ['a'], mods: [Keys.Control], ran: [] },
  { name: 'R in the folder view', view: 'folder', keys: ['r'], ran: [] },
  {
    name: 'Ctrl+A in the editor',
    view: 'editor',
    keys: ['a'],
    mods: [Keys.Control],
    ran: ['edit:select-all'],
  },
  { name: 'R in the editor', view: 'editor', keys: ['r'], ran: ['tool:rectangle'] },
  { name: '[ in the editor', view: 'editor', keys: ['['], ran: ['align:bring-forward'] },
  { name: 'arrow in the editor', view: 'editor', keys: [Keys.ArrowUp], ran: ['shape:move-up-1px'] },
  {
    name: 'Ctrl+A in a rename field',
    view: 'editor',
    focus: 'input',
    keys: ['a'],
    mods: [Keys.Control],
    ran: [],
  },
  {
    name: 'Ctrl+B in a text shape',
    view: 'editor',
    focus: 'editable',
    keys: ['b'],
    mods: [Keys.Control],
    ran: [],
  },
  { name: 'R with a dialog open', view: 'editor', focus: 'dialog', keys: ['r'], ran: [] },
  { name: 'arrow in an open menu', view: 'editor', focus: 'menu', keys: [Keys.ArrowDown], ran: [] },
  { name: 'Ctrl+N in the folder view', view: 'folder', keys: ['n'], mods: [Keys.Control], ran: ['file:new'] },
];

test('key presses run the mapped command ids, and none where the keys belong to something else', async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    await whenReady(session);
    // Every id the keymap starts is recorded, registered or not.
    await session.execute(`
      const commands = window.app.commands;
      const execute = commands.execute.bind(commands);
      window.ranIds = [];
      commands.execute = (id, args) => { window.ranIds.push(id); return execute(id, args).catch(() => {}); };`);
    for (const row of KEY_ROWS) {
      await session.execute(
        `document.querySelectorAll('.key-probe').forEach((e) => e.remove());
         window.app.stores.view.getState().setView(arguments[0]);
         document.activeElement?.blur?.();
         const probe = (html) => { const host = document.createElement('div'); host.className = 'key-probe'; host.innerHTML = html; document.body.append(host); return host.firstElementChild; };
         const which = arguments[1];
         if (which === 'input') probe('<input value="Plan">').focus();
         if (which === 'editable') probe('<div contenteditable="">text</div>').focus();
         if (which === 'dialog') probe('<div role="dialog">Settings</div>');
         if (which === 'menu') probe('<div role="menu"><div role="menuitem" tabindex="0">Copy</div></div>').querySelector('[role=menuitem]').focus();
         window.ranIds = [];`,
        [row.view, row.focus ?? null],
      );
      await session.keys(row.keys, row.mods ?? []);
      // Give a run that should not happen the chance to show.
      await new Promise((r) => setTimeout(r, 150));
      const ran = await session.execute('return window.ranIds;');
      assert.deepEqual(ran, row.ran, row.name);
    }
  } finally {
    await app.stop();
    removeHome(home);
  }
});
