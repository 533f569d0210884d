// Document files in the real window: the autosaver's timing read from the files' modification
// times, a read-only folder, retargeting after rename / move / folder rename / trash, a broken
// last document across a restart, quitting after a failed save (the native question answered
// with xdotool) and names that try to leave the workspace.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import {
  chmodSync,
  existsSync,
  mkdirSync,
  readdirSync,
  readFileSync,
  statSync,
  writeFileSync,
} from 'node:fs';
import { join } from 'node:path';
import { launchApp, makeHome, removeHome } from './lib/app.mjs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Runs `body` in the page with `app` (window.app) in scope; resolves with its result, or
// { error } when it throws.
function inPage(session, body, args = []) {
  return session.executeAsync(
    `const done = arguments[arguments.length - 1];
     const args = Array.from(arguments).slice(0, -1);
     const app = window.app;
     (async () => { ${body} })().then(done, (e) => done({ error: String(e && e.message || e) }));`,
    args,
  );
}

// An edit in the editor: the page's name changes in one undoable action, which the editor host
// reports to the autosaver. Answers the wall-clock time of the edit.
const EDIT = `
  const e = app.editor;
  e.actions.update({ name: 'Page ' + Math.random() }, [e.getCurrentPage()]);
  return Date.now();`;

const working = (session) =>
  inPage(session, 'return app.stores.editor.getState().workingFile?.fullPath ?? null;');
const toasts = (session) =>
  session.execute(
    "return Array.from(document.querySelectorAll('[data-sonner-toast]')).map((t) => t.textContent).join(' | ');",
  );

async function ready(session) {
  await session.waitFor('return !!(window.app && window.app.stores.appState.getState().appReady);', {
    timeoutMs: 30000,
  });
}

// The modification times `path` takes within `ms`, polled every 50 ms.
async function watchMtime(path, ms) {
  const seen = [];
  let last = existsSync(path) ? statSync(path).mtimeMs : null;
  const end = Date.now() + ms;
  while (Date.now() < end) {
    await sleep(50);
    const now = existsSync(path) ? statSync(path).mtimeMs : null;
    if (now !== last) seen.push(now);
    last = now;
  }
  return seen;
}

// Resolves once the file at `path` no longer reads `text`, or after `ms` (the caller asserts).
async function waitForChange(path, text, ms) {
  const end = Date.now() + ms;
  while (readFileSync(path, 'utf8') === text && Date.now() < end) await sleep(50);
}

function documentsUnder(dir, prefix = '') {
  const out = [];
  for (const name of readdirSync(dir).sort()) {
    const path = join(dir, name);
    if (statSync(path).isDirectory()) out.push(...documentsUnder(path, `${prefix}${name}/`));
    else if (name.endsWith('.velmo')) out.push(`${prefix}${name}`);
  }
  return out;
}

test('autosave timing, a read-only folder, and an open document that is renamed, moved and trashed', async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    await ready(session);
    const ws = join(home, 'Documents', 'Velmo');
    const made = await inPage(session, "await app.commands.execute('file:new'); return 1;");
    assert.equal(made, 1);
    const draft = await working(session);
    assert.match(draft, /Drafts\/\d{4}-\d\d-\d\d\.velmo$/);

    // One edit: one write, 3 to 4.5 s later.
    let editedAt = await inPage(session, EDIT);
    let times = await watchMtime(draft, 7000);
    assert.equal(times.length, 1, `writes: ${times}`);
    const delay = times[0] - editedAt;
    assert.ok(delay >= 3000 && delay <= 4500, `saved ${delay} ms after the edit`);

    // Edits every 2 s for 12 s: nothing written until 3 to 4.5 s after the last.
    const watching = watchMtime(draft, 18000);
    for (let i = 0; i <= 6; i++) {
      editedAt = await inPage(session, EDIT);
      if (i < 6) await sleep(2000);
    }
    times = await watching;
    assert.equal(times.length, 1, `writes: ${times}`);
    const after = times[0] - editedAt;
    assert.ok(after >= 3000 && after <= 4500, `saved ${after} ms after the last edit`);

    // A read-only folder: a notice and nothing written; writable again: saved with no new edit.
    const drafts = join(ws, 'Drafts');
    const before = readFileSync(draft, 'utf8');
    // Notices fade after a few seconds: count them as they appear.
    await session.execute(`window.__saveNotices = 0;
      const seen = new WeakSet();
      setInterval(() => {
        for (const toast of document.querySelectorAll('[data-sonner-toast]'))
          if (!seen.has(toast) && toast.textContent.includes('Failed to save file')) {
            seen.add(toast);
            window.__saveNotices++;
          }
      }, 50);`);
    chmodSync(drafts, 0o555);
    await inPage(session, EDIT);
    await session.waitFor('return window.__saveNotices > 0;', { timeoutMs: 8000 });
    // Retries 1 and 2 s later fail as well, without a second notice.
    await sleep(3500);
    assert.equal(readFileSync(draft, 'utf8'), before);
    chmodSync(drafts, 0o755);
    await waitForChange(draft, before, 8000);
    assert.notEqual(readFileSync(draft, 'utf8'), before);
    assert.equal(await session.execute('return window.__saveNotices;'), 1);

    // Rename, move into a folder, rename that folder: later autosaves follow the file.
    mkdirSync(join(ws, 'Projects'));
    /** @type {[string, object, string][]} */
    const steps = [
      ['file:rename', { filePath: draft, newName: 'Roadmap' }, join(drafts, 'Roadmap.velmo')],
      [
        'file:move',
        { filePaths: [join(drafts, 'Roadmap.velmo')], newPath: join(ws, 'Projects') },
        join(ws, 'Projects', 'Roadmap.velmo'),
      ],
      [
        'file:rename-folder',
        { dirPath: join(ws, 'Projects'), newName: 'Work' },
        join(ws, 'Work', 'Roadmap.velmo'),
      ],
    ];
    for (const [command, args, target] of steps) {
      await inPage(
        session,
        `${EDIT.replace('return Date.now();', '')} await app.commands.execute(args[0], args[1]); return 1;`,
        [command, args],
      );
      assert.equal(await working(session), target, command);
      const text = readFileSync(target, 'utf8');
      await waitForChange(target, text, 6000);
      assert.notEqual(readFileSync(target, 'utf8'), text, `${command}: the pending edit was saved there`);
      assert.deepEqual(documentsUnder(ws), [target.slice(ws.length + 1)], command);
    }

    // Trash: the pending edit goes into the trashed file, and nothing comes back.
    const trashed = join(ws, 'Work', 'Roadmap.velmo');
    await inPage(
      session,
      `${EDIT.replace('return Date.now();', '')} await app.commands.execute('file:move-to-trash', { filePaths: [args[0]] }); return 1;`,
      [trashed],
    );
    assert.equal(await working(session), null);
    await sleep(4500);
    assert.deepEqual(documentsUnder(ws), ['.trash/Roadmap.velmo']);
  } finally {
    chmodSync(join(home, 'Documents', 'Velmo', 'Drafts'), 0o755);
    await app.stop();
    removeHome(home);
  }
});

test('a last document that no longer opens is never written at start-up', async () => {
  const home = makeHome();
  try {
    const first = await launchApp({ home });
    let path;
    try {
      await ready(first.session);
      await inPage(first.session, "await app.commands.execute('file:new'); return 1;");
      path = await working(first.session);
      await inPage(first.session, 'await app.stores.editor.persistence.flush(); return 1;');
    } finally {
      await first.stop();
    }
    const broken = Buffer.from('{"type":"Doc","children":[\u00ff not json', 'latin1');
    writeFileSync(path, broken);
    const second = await launchApp({ home });
    try {
      await ready(second.session);
      assert.equal(await working(second.session), null);
      assert.match(await toasts(second.session), /Failed to open file: /);
      await sleep(10000);
      await inPage(second.session, EDIT);
      await sleep(5000);
      assert.deepEqual(readFileSync(path), broken);
      // The edit went into a new draft of its own.
      const other = await working(second.session);
      assert.ok(other && other !== path, String(other));
    } finally {
      await second.stop();
    }
  } finally {
    removeHome(home);
  }
});

test('quitting after a failed save asks first; keeping the changes keeps the program', async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  const drafts = join(home, 'Documents', 'Velmo', 'Drafts');
  try {
    const { session } = app;
    await ready(session);
    await inPage(session, "await app.commands.execute('file:new'); return 1;");
    chmodSync(drafts, 0o555);
    await inPage(session, EDIT);
    // Not waited for: the quit waits for the answer.
    await session.execute("window.app.commands.execute('file:quit'); return 1;");
    let dialog = '';
    for (let i = 0; i < 100 && !dialog; i++) {
      await sleep(100);
      try {
        dialog = execFileSync('xdotool', ['search', '--name', 'Unsaved changes'], {
          encoding: 'utf8',
        }).trim();
      } catch {
        // not shown yet
      }
    }
    assert.ok(dialog, 'the question was shown');
    // Enter answers with the default button: keep the changes.
    execFileSync('xdotool', ['key', '--window', dialog.split('\n')[0], 'Return']);
    await sleep(1500);
    assert.equal(await session.execute('return document.readyState;'), 'complete');
    assert.equal(await session.execute('return window.app.stores.editor.getState().modified;'), true);
  } finally {
    chmodSync(drafts, 0o755);
    await app.stop();
    removeHome(home);
  }
});

test('names that try to leave the workspace change nothing outside it', async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    await ready(session);
    const ws = join(home, 'Documents', 'Velmo');
    writeFileSync(join(ws, 'Drafts', 'Plan.velmo'), '{}');
    const outside = () =>
      readdirSync(home).sort().join(',') + '|' + readdirSync(join(home, 'Documents')).join(',');
    const before = outside();
    const plan = join(ws, 'Drafts', 'Plan.velmo');
    for (const name of ['../x', '/tmp/escaped', 'a/b', '', '.hidden']) {
      await inPage(
        session,
        "await app.commands.execute('file:rename', { filePath: args[0], newName: args[1] }); return 1;",
        [plan, name],
      );
      await inPage(
        session,
        "await app.commands.execute('file:new-folder', { dirName: args[0] }); return 1;",
        [name],
      );
    }
    assert.equal(outside(), before);
    assert.ok(existsSync(plan));
    assert.equal(existsSync('/tmp/escaped.velmo') || existsSync('/tmp/escaped'), false);
    assert.deepEqual(readdirSync(ws).sort(), ['.trash', '.velmo', 'Drafts']);
    assert.deepEqual(readdirSync(join(ws, 'Drafts')), ['Plan.velmo']);
  } finally {
    await app.stop();
    removeHome(home);
  }
});
