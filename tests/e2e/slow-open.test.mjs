// Opening a document while the one shown is still being edited, in the real window. The test
// build holds every read of a document file for a while (--slow-document-reads), so edits land
// while the open is in flight: they are written into the document they were made in before the
// other one is shown, and the file being opened is never written. When that last save fails, the
// open stops and asks (the native question, answered with xdotool); keeping the changes keeps the
// document shown, and they are saved once its folder takes writes again.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { chmodSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { launchApp, makeHome, removeHome } from './lib/app.mjs';
import { runInPage, waitForAppReady } from './lib/page.mjs';

const READ_DELAY_MS = 3000;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// What the editor shows and what it is bound to.
const SHOWN = `return { doc: app.editor.getDoc(), working: app.stores.editor.getState().workingFile?.fullPath ?? null,
  modified: app.stores.editor.getState().modified };`;

// An edit through the editor's action path (reported to the autosaver like any other); answers
// what was shown when it was made and the document's text right after it.
const EDIT = `
  const e = app.editor;
  e.actions.update({ name: args[0] }, [e.getCurrentPage()]);
  return { doc: e.getDoc(), working: app.stores.editor.getState().workingFile?.fullPath ?? null, text: e.saveToText() };`;

// Starts "file:open" without waiting for it; `window.__opened` settles with its end.
const START_OPEN = `window.__opened = app.commands.execute('file:open', { filePath: args[0] }).then(() => 'done', (e) => 'threw ' + e);
  return 1;`;
const OPENED = 'return await window.__opened;';

function findQuestion() {
  try {
    return execFileSync('xdotool', ['search', '--name', 'Unsaved changes'], { encoding: 'utf8' }).trim();
  } catch {
    return '';
  }
}

test('edits made while a slow open reads are saved into their own document, and a failed save stops the open', async () => {
  const home = makeHome();
  const app = await launchApp({ home, args: [`--slow-document-reads=${READ_DELAY_MS}`] });
  const drafts = join(home, 'Documents', 'Velmo', 'Drafts');
  try {
    const { session } = app;
    await waitForAppReady(session);
    // Two new documents (each opened through the slow read): B, then A, which stays shown.
    await runInPage(session, "await app.commands.execute('file:new'); return 1;");
    const b = await runInPage(session, SHOWN);
    await runInPage(session, "await app.commands.execute('file:new'); return 1;");
    const a = await runInPage(session, SHOWN);
    assert.ok(a.working && b.working && a.working !== b.working, JSON.stringify([a, b]));
    assert.ok(a.doc && b.doc && a.doc !== b.doc);
    const bBytes = readFileSync(b.working);

    // Open B, and edit A while B is read.
    const started = Date.now();
    await runInPage(session, START_OPEN, [b.working]);
    const edits = [];
    for (let i = 1; i <= 4; i++) {
      edits.push(await runInPage(session, EDIT, [`Edit ${i}`]));
      await sleep(300);
    }
    // Every edit was made in A, the open still in flight.
    for (const edit of edits) assert.deepEqual([edit.doc, edit.working], [a.doc, a.working]);
    assert.ok(Date.now() - started < READ_DELAY_MS, 'the edits came before the read ended');
    assert.equal(await runInPage(session, OPENED), 'done');
    assert.ok(Date.now() - started >= READ_DELAY_MS, 'the open waited for the slow read');
    // A holds exactly the text after its last edit; B is shown, unmodified, its file untouched.
    assert.equal(readFileSync(a.working, 'utf8'), edits.at(-1)?.text);
    assert.deepEqual(await runInPage(session, SHOWN), { doc: b.doc, working: b.working, modified: false });
    assert.deepEqual(readFileSync(b.working), bBytes);
    // Nothing more is written to either file afterwards.
    await sleep(5000);
    assert.equal(readFileSync(a.working, 'utf8'), edits.at(-1)?.text);
    assert.deepEqual(readFileSync(b.working), bBytes);

    // Open A again; while it is read, B's folder turns read-only and B is edited. The last save
    // before the load fails: the question comes, and Return keeps the changes (the default).
    await runInPage(session, START_OPEN, [a.working]);
    chmodSync(drafts, 0o555);
    const kept = await runInPage(session, EDIT, ['Kept']);
    assert.deepEqual([kept.doc, kept.working], [b.doc, b.working]);
    let question = '';
    for (let i = 0; i < 100 && !question; i++) {
      await sleep(100);
      question = findQuestion();
    }
    assert.ok(question, 'the question was shown');
    // Enter answers with the default button: keep the changes.
    const dialog = question.split('\n')[0];
    execFileSync('xdotool', ['windowfocus', '--sync', dialog]);
    execFileSync('xdotool', ['key', '--window', dialog, 'Return']);
    assert.equal(await runInPage(session, OPENED), 'done');
    assert.deepEqual(await runInPage(session, SHOWN), { doc: b.doc, working: b.working, modified: true });
    assert.deepEqual(readFileSync(b.working), bBytes);
    assert.equal(readFileSync(a.working, 'utf8'), edits.at(-1)?.text);

    // Writable again: the autosaver's next retry writes B's kept edit, with no further edit.
    chmodSync(drafts, 0o755);
    let saved = '';
    for (let i = 0; i < 200 && saved !== kept.text; i++) {
      await sleep(100);
      saved = readFileSync(b.working, 'utf8');
    }
    assert.equal(saved, kept.text);
    // The page clears the mark once the host has answered, a little after the bytes land.
    await session.waitFor('return window.app.stores.editor.getState().modified === false;', {
      timeoutMs: 5000,
    });
  } finally {
    chmodSync(drafts, 0o755);
    await app.stop();
    removeHome(home);
  }
});
