import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { launchApp, makeHome, removeHome } from './lib/app.mjs';

const appDataDir = (home) => join(home, '.local', 'share', 'app.velmo');
const settingsFile = (home) => join(appDataDir(home), 'settings.json');

const DEFAULTS = {
  workspaceDir: null,
  darkMode: false,
  showGrid: false,
  snapToGrid: false,
  snapToObjects: false,
  showSidebar: true,
  exportImageOptions: {
    scale: 1,
    dark: false,
    fillBackground: true,
    format: 'image/png',
    margin: 4,
  },
};

// Waits until start-up has loaded the settings; answers their data fields.
async function loadedSettings(session) {
  await session.waitFor('return !!(window.app && window.app.stores.settings.persistence.hasHydrated());');
  return session.execute(`
    const s = window.app.stores.settings.getState();
    return Object.fromEntries(Object.entries(s).filter(([, v]) => typeof v !== 'function'));
  `);
}

// Runs `body` on the settings store's state, then waits for its writes to finish.
function changeSettings(session, body) {
  return session.executeAsync(`
    const done = arguments[0];
    const store = window.app.stores.settings;
    (${body})(store);
    store.persistence.flush().then(() => done(true), (e) => done(String(e)));
  `);
}

function seed(home, text) {
  mkdirSync(appDataDir(home), { recursive: true });
  writeFileSync(settingsFile(home), text);
}

test('a changed setting is written as one exact line and restored by the next start', async () => {
  const home = makeHome();
  const workspace = join(home, 'Documents', 'Velmo');
  try {
    const line = (fields) => JSON.stringify({ state: { ...DEFAULTS, ...fields }, version: 0 });
    let app = await launchApp({ home });
    try {
      // Loaded, the settings are the defaults; start-up's workspace step runs meanwhile and may
      // already have chosen the default workspace folder.
      const loaded = await loadedSettings(app.session);
      assert.ok([null, workspace].includes(loaded.workspaceDir), `workspaceDir ${loaded.workspaceDir}`);
      assert.deepEqual(loaded, { ...DEFAULTS, workspaceDir: loaded.workspaceDir });
      await app.session.waitFor('return window.app.stores.appState.getState().appReady;', {
        timeoutMs: 30000,
      });
      // Start-up writes nothing but the workspace folder it chose.
      await changeSettings(app.session, '() => {}');
      if (existsSync(settingsFile(home))) {
        assert.equal(readFileSync(settingsFile(home), 'utf8'), line({ workspaceDir: workspace }));
      }
      await changeSettings(app.session, '(store) => store.getState().toggleSnapToGrid()');
    } finally {
      await app.stop();
    }
    assert.equal(
      readFileSync(settingsFile(home), 'utf8'),
      `{"state":{"workspaceDir":${JSON.stringify(workspace)},"darkMode":false,"showGrid":true,"snapToGrid":true,"snapToObjects":false,"showSidebar":true,"exportImageOptions":{"scale":1,"dark":false,"fillBackground":true,"format":"image/png","margin":4}},"version":0}`,
    );
    app = await launchApp({ home });
    try {
      assert.deepEqual(await loadedSettings(app.session), {
        ...DEFAULTS,
        workspaceDir: workspace,
        showGrid: true,
        snapToGrid: true,
      });
    } finally {
      await app.stop();
    }
  } finally {
    removeHome(home);
  }
});

test('a seeded file with one valid field keeps it and defaults the rest', async () => {
  const home = makeHome();
  const workspace = join(home, 'Documents', 'Velmo');
  const seeded =
    '{"state":{"darkMode":true,"workspaceDir":"relative/dir","exportImageOptions":{"scale":99,"margin":8}},"version":0}';
  seed(home, seeded);
  const app = await launchApp({ home });
  try {
    const kept = {
      ...DEFAULTS,
      darkMode: true,
      exportImageOptions: { ...DEFAULTS.exportImageOptions, margin: 8 },
    };
    // The relative folder is dropped; start-up may already have chosen the default one.
    const loaded = await loadedSettings(app.session);
    assert.ok([null, workspace].includes(loaded.workspaceDir), `workspaceDir ${loaded.workspaceDir}`);
    assert.deepEqual(loaded, { ...kept, workspaceDir: loaded.workspaceDir });
    await app.session.waitFor('return window.app.stores.appState.getState().appReady;', { timeoutMs: 30000 });
    // Loading writes nothing; start-up writes the kept fields with the folder it chose.
    await changeSettings(app.session, '() => {}');
    assert.equal(
      readFileSync(settingsFile(home), 'utf8'),
      JSON.stringify({ state: { ...kept, workspaceDir: workspace }, version: 0 }),
    );
  } finally {
    await app.stop();
    removeHome(home);
  }
});

test('a garbage settings file is kept aside and the program starts', async () => {
  const home = makeHome();
  const garbage = '{"state":{"workspaceDir":"/home/me/Velmo"\u0000\u00ff garbage';
  seed(home, garbage);
  const app = await launchApp({ home });
  try {
    const loaded = await loadedSettings(app.session);
    assert.ok(
      [null, join(home, 'Documents', 'Velmo')].includes(loaded.workspaceDir),
      `workspaceDir ${loaded.workspaceDir}`,
    );
    assert.deepEqual(loaded, { ...DEFAULTS, workspaceDir: loaded.workspaceDir });
    await app.session.waitFor(
      "const el = document.getElementById('engine-status'); return el && /^Engine /.test(el.textContent);",
    );
    const kept = readdirSync(appDataDir(home)).filter((name) => name.startsWith('settings.json.corrupt-'));
    assert.equal(kept.length, 1, readdirSync(appDataDir(home)).join());
    assert.equal(readFileSync(join(appDataDir(home), kept[0]), 'utf8'), garbage);
    await changeSettings(app.session, '(store) => store.getState().setDarkMode(true)');
    assert.equal(JSON.parse(readFileSync(settingsFile(home), 'utf8')).state.darkMode, true);
    assert.equal(
      readFileSync(join(appDataDir(home), kept[0]), 'utf8'),
      garbage,
      'the kept copy is untouched',
    );
  } finally {
    await app.stop();
    removeHome(home);
  }
});

test('21 fast toggles leave the file at the last value', async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    await loadedSettings(app.session);
    await changeSettings(
      app.session,
      '(store) => { for (let i = 0; i < 21; i++) store.getState().toggleSnapToObjects(); }',
    );
    const state = await app.session.execute('return window.app.stores.settings.getState().snapToObjects;');
    assert.equal(state, true);
    assert.equal(JSON.parse(readFileSync(settingsFile(home), 'utf8')).state.snapToObjects, true);
  } finally {
    await app.stop();
    removeHome(home);
  }
});
