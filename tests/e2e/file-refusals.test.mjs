// What the document commands refuse, in the real window: an open document whose file turned
// read-only is not written (the atomic write would rename a new file over it) until its mode is
// restored, and opening a folder, a file that is not a document or a text that does not load
// shows a notice and changes nothing.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { chmodSync, mkdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { launchApp, makeHome, removeHome } from './lib/app.mjs';
import { runInPage, waitForAppReady } from './lib/page.mjs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const SHOWN = `return { doc: app.editor.getDoc(), working: app.stores.editor.getState().workingFile?.fullPath ?? null,
  modified: app.stores.editor.getState().modified };`;
const EDIT = `const e = app.editor; e.actions.update({ name: args[0] }, [e.getCurrentPage()]);
  return e.saveToText();`;

// Notices fade after a few seconds: each one is counted by its text as it appears.
const COUNT_NOTICES = `window.__notices = [];
  const seen = new WeakSet();
  setInterval(() => {
    for (const toast of document.querySelectorAll('[data-sonner-toast]'))
      if (!seen.has(toast)) { seen.add(toast); window.__notices.push(toast.textContent); }
  }, 50);
  return 1;`;
const notices = (session) => session.execute('return window.__notices;');

test('a read-only document file is never written, and documents that cannot open change nothing', async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  const drafts = join(home, 'Documents', 'Velmo', 'Drafts');
  let plan = '';
  try {
    const { session } = app;
    await waitForAppReady(session);
    await runInPage(session, COUNT_NOTICES);
    await runInPage(session, "await app.commands.execute('file:new'); return 1;");
    const shown = await runInPage(session, SHOWN);
    plan = shown.working;
    assert.ok(plan);

    // The file itself read-only: a notice once, the file as it was through the retries, then
    // saved with no further edit once it may be written again.
    const before = readFileSync(plan);
    chmodSync(plan, 0o444);
    const edited = await runInPage(session, EDIT, ['Kept']);
    await session.waitFor("return window.__notices.some((t) => t.includes('Failed to save file'));", {
      timeoutMs: 8000,
    });
    await sleep(3500);
    assert.deepEqual(readFileSync(plan), before);
    assert.equal(statSync(plan).mode & 0o777, 0o444, 'the file was not replaced');
    assert.equal((await notices(session)).filter((t) => t.includes('Failed to save file')).length, 1);
    chmodSync(plan, 0o644);
    let saved = '';
    for (let i = 0; i < 150 && saved !== edited; i++) {
      await sleep(100);
      saved = readFileSync(plan, 'utf8');
    }
    assert.equal(saved, edited);
    // The flag clears once the save's write has answered, a moment after the bytes are on disk.
    await session.waitFor('return window.app.stores.editor.getState().modified === false;', {
      timeoutMs: 5000,
    });
    assert.deepEqual(await runInPage(session, SHOWN), { ...shown, modified: false });

    // Opening what is not a loadable document: a notice naming it; the document shown, its file
    // and the refused file stay as they were.
    mkdirSync(join(drafts, 'Folder.velmo'));
    writeFileSync(join(drafts, 'notes.txt'), readFileSync(plan));
    writeFileSync(join(drafts, 'Bad.velmo'), '{"type":"Doc","children":[');
    for (const name of ['Folder.velmo', 'notes.txt', 'Bad.velmo', 'Gone.velmo']) {
      const path = join(drafts, name);
      await runInPage(session, "await app.commands.execute('file:open', { filePath: args[0] }); return 1;", [
        path,
      ]);
      assert.deepEqual(await runInPage(session, SHOWN), { ...shown, modified: false }, name);
      // The notice shows on the next render.
      await session.waitFor(
        `return window.__notices.includes(${JSON.stringify(`Failed to open file: ${path}`)});`,
        {
          timeoutMs: 5000,
        },
      );
    }
    assert.equal(readFileSync(plan, 'utf8'), edited);
    assert.equal(readFileSync(join(drafts, 'Bad.velmo'), 'utf8'), '{"type":"Doc","children":[');
    // The document shown still saves to its own file.
    const again = await runInPage(session, EDIT, ['Again']);
    await runInPage(session, "await app.commands.execute('file:save'); return 1;");
    assert.equal(readFileSync(plan, 'utf8'), again);
  } finally {
    if (plan) chmodSync(plan, 0o644);
    await app.stop();
    removeHome(home);
  }
});
