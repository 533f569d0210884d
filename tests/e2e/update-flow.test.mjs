// The application's update flow in the real window, over a signed release on a loopback feed: the
// newer release is downloaded, verified and installed, then the restart is offered in the native
// question (answered with xdotool); the restart waits for the open document's save, a failed save
// asks again; a bad signature installs nothing, asks nothing and is logged with the host's reason.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { chmodSync, existsSync, mkdirSync, readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { artifactsDir } from './lib/app.mjs';
import { withInstalledCopy } from './lib/installed-copy.mjs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const shotsDir = join(artifactsDir, 'update-flow');

function inPage(session, body) {
  return session.executeAsync(
    `const done = arguments[arguments.length - 1];
     const app = window.app;
     (async () => { ${body} })().then(done, (e) => done({ error: String(e && e.message || e) }));`,
  );
}

async function ready(session) {
  await session.waitFor('return !!(window.app && window.app.stores.appState.getState().appReady);', {
    timeoutMs: 30000,
  });
}

// A draft with an unsaved edit (the page renamed): answers the draft's path and the new name.
async function editedDraft(session) {
  const result = await inPage(
    session,
    `await app.commands.execute('file:new');
     const name = 'Page ' + Math.random();
     app.editor.actions.update({ name }, [app.editor.getCurrentPage()]);
     return { path: app.stores.editor.getState().workingFile?.fullPath ?? null, name };`,
  );
  assert.ok(result.path, JSON.stringify(result));
  return result;
}

// Starts the flow without waiting for it (it waits for the user's answers); what it logs is kept.
const startFlow = (session) =>
  session.execute(`
    window.__updateLog = [];
    window.__updateDone = false;
    const plain = console.error;
    console.error = (...args) => { window.__updateLog.push(args.map(String).join(' ')); plain(...args); };
    window.app.checkForUpdates().then(() => { window.__updateDone = true; });
    return 1;`);

const windowsNamed = (title) => {
  try {
    return execFileSync('xdotool', ['search', '--onlyvisible', '--name', title], { encoding: 'utf8' })
      .trim()
      .split('\n')
      .filter(Boolean);
  } catch {
    return [];
  }
};

// The flow's question carries the new version as its title.
async function question(title, except = '') {
  for (let i = 0; i < 300; i++) {
    const found = windowsNamed(title).filter((id) => id !== except);
    if (found.length > 0) return found[0];
    await sleep(100);
  }
  assert.fail(`no window titled ${title} was shown`);
}

// No window manager runs here: the question is focused directly, then answered as a user would.
function press(window, key) {
  execFileSync('xdotool', ['windowfocus', '--sync', window]);
  execFileSync('xdotool', ['key', key]);
}

function shoot(window, name) {
  mkdirSync(shotsDir, { recursive: true });
  execFileSync('import', ['-window', window, join(shotsDir, `${name}.png`)]);
}

test('a newer release is installed, the restart offered; Restart saves the document first', async () => {
  await withInstalledCopy('0.2.0', {}, async ({ app, dir, installed, newProgram, requests }) => {
    const { session } = app;
    await ready(session);
    const draft = await editedDraft(session);
    await startFlow(session);
    const asked = await question('^0\\.2\\.0$');
    shoot(asked, 'restart-question');
    // The question comes only once the verified archive has replaced the program.
    assert.equal(readFileSync(installed, 'utf8'), newProgram);
    assert.deepEqual(requests, ['/releases/latest.json', '/update.tar.gz']);
    assert.deepEqual(readdirSync(join(installed, '..')), ['velmo'], 'no temporary files left');
    // Enter answers with the default button, Restart.
    press(asked, 'Return');
    const marker = join(dir, 'restarted');
    for (let i = 0; i < 150 && !existsSync(marker); i++) await sleep(100);
    assert.ok(
      existsSync(marker),
      `the new program was started (log: ${JSON.stringify(await session.execute('return window.__updateLog;').catch(String))})`,
    );
    assert.match(readFileSync(marker, 'utf8'), /--update-feed=/);
    // The edit reached the file before the old program went away.
    assert.ok(readFileSync(draft.path, 'utf8').includes(JSON.stringify(draft.name)), 'saved first');
  });
});

test('a save that fails before the restart asks again; Enter keeps the program and the edit', async () => {
  await withInstalledCopy('0.2.0', {}, async ({ app, dir, home }) => {
    const { session } = app;
    await ready(session);
    const drafts = join(home, 'Documents', 'Velmo', 'Drafts');
    await editedDraft(session);
    chmodSync(drafts, 0o555);
    try {
      // A draft written again with the folder closed fails.
      await inPage(
        session,
        `app.editor.actions.update({ name: 'Unsaved' }, [app.editor.getCurrentPage()]); return 1;`,
      );
      await startFlow(session);
      const first = await question('^0\\.2\\.0$');
      press(first, 'Return');
      const second = await question('^0\\.2\\.0$', first);
      shoot(second, 'unsaved-question');
      // Later is the default of the second question.
      press(second, 'Return');
      await session.waitFor('return window.__updateDone === true;', { timeoutMs: 15000 });
      assert.equal(existsSync(join(dir, 'restarted')), false, 'no restart');
      assert.equal(await session.execute('return window.app.stores.editor.getState().modified;'), true);
      const log = await session.execute('return window.__updateLog;');
      assert.ok(
        log.some((line) => line.startsWith('Saving before the update restart')),
        JSON.stringify(log),
      );
    } finally {
      chmodSync(drafts, 0o755);
    }
  });
});

test('a bad signature installs nothing and asks nothing; the reason is logged', async () => {
  await withInstalledCopy('0.2.0', { tamper: true }, async ({ app, installed, original }) => {
    const { session } = app;
    await ready(session);
    await startFlow(session);
    await session.waitFor('return window.__updateDone === true;', { timeoutMs: 60000 });
    const log = await session.execute('return window.__updateLog;');
    assert.equal(log.length, 1, JSON.stringify(log));
    assert.match(log[0], /^Installing the update to 0\.2\.0 failed .*signature does not match/);
    assert.deepEqual(windowsNamed('^0\\.2\\.0$'), [], 'no question');
    assert.ok(readFileSync(installed).equals(original), 'the program is unchanged');
    assert.deepEqual(readdirSync(join(installed, '..')), ['velmo']);
  });
});

test('the running version: nothing downloaded, nothing shown, nothing logged', async () => {
  await withInstalledCopy('0.1.1', {}, async ({ app, requests }) => {
    const { session } = app;
    await ready(session);
    await startFlow(session);
    await session.waitFor('return window.__updateDone === true;', { timeoutMs: 30000 });
    assert.deepEqual(await session.execute('return window.__updateLog;'), []);
    assert.deepEqual(requests, ['/releases/latest.json']);
    assert.deepEqual(windowsNamed('^0\\.1\\.1$'), []);
  });
});
