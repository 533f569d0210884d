// What the document commands refuse, in the real window: an open document whose file turned
// read-only is not written (the atomic write would rename a new file over it) until its mode is
// restored; a document opened from a read-only file takes no edit from the inspector or the align
// commands, and its file keeps its bytes; opening a folder, a file that is not a document or a
// text that does not load shows a notice and changes nothing.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { chmodSync, existsSync, mkdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { launchApp, makeHome, removeHome, showEditor } from './lib/app.mjs';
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

// Three shapes of different boxes and styles, so that every align command and style click moves
// or restyles at least one.
const THREE = {
  id: 'doc',
  type: 'Doc',
  children: [
    {
      id: 'p1',
      type: 'Page',
      name: 'Page 1',
      size: null,
      children: [
        {
          id: 'a',
          type: 'Rectangle',
          left: 100,
          top: 100,
          width: 120,
          height: 80,
          fillColor: '$blue4',
          fillStyle: 'solid',
        },
        {
          id: 'b',
          type: 'Rectangle',
          left: 300,
          top: 160,
          width: 60,
          height: 140,
          fillColor: '$green4',
          fillStyle: 'solid',
        },
        {
          id: 'c',
          type: 'Ellipse',
          left: 180,
          top: 340,
          width: 90,
          height: 50,
          fillColor: '$red4',
          fillStyle: 'solid',
        },
      ],
    },
  ],
};

test('a document opened from a read-only file takes no edit from the inspector or the align commands', async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  const locked = join(home, 'Documents', 'Velmo', 'Drafts', 'Locked.velmo');
  try {
    const { session } = app;
    await waitForAppReady(session);
    await session.setWindowRect({ width: 1280, height: 900 });
    await runInPage(session, COUNT_NOTICES);
    // The file as the program writes it, then made read-only and opened.
    await runInPage(session, "await app.commands.execute('file:new'); return 1;");
    const other = (await runInPage(session, SHOWN)).working;
    const text = await runInPage(
      session,
      'app.editor.loadFromJSON(args[0]); return app.editor.saveToText();',
      [THREE],
    );
    writeFileSync(locked, text);
    chmodSync(locked, 0o444);
    const bytes = readFileSync(locked);
    const open = async (path) => {
      await runInPage(session, "await app.commands.execute('file:open', { filePath: args[0] }); return 1;", [
        path,
      ]);
      return runInPage(
        session,
        `const file = app.stores.editor.getState().workingFile;
         return { path: file?.fullPath, readonly: file?.readonly === true, enabled: app.editor.getEnabled() };`,
      );
    };
    assert.deepEqual(await open(locked), { path: locked, readonly: true, enabled: false });
    await showEditor(session);
    // Popovers and buttons stand still when clicked.
    await session.execute(`const style = document.createElement('style');
      style.textContent = '*, *::before, *::after { animation-duration: 0s !important; transition-duration: 0s !important; }';
      document.head.append(style);`);

    // Each edit through the real pointer on the inspector, or as a command by name; each one
    // changes the document once the file may be written (checked below with the same table).
    const inspector = (selector) => `[data-slot="style-inspector"] ${selector}`;
    /** @type {[string, string][]} */
    const edits = [
      ['click', inspector('[title="Fill color ⎯ Light Red"]')],
      ['click', inspector('[title="Thick stroke"]')],
      ['click', inspector('[title="Fill style ⎯ Hachure"]')],
      ['click', inspector('[data-command="align:align-left"]')],
      ['click', inspector('[data-command="align:align-bottom"]')],
      ...[
        'align:align-right',
        'align:align-center',
        'align:align-top',
        'align:align-middle',
        'align:distribute-horizontally',
        'align:distribute-vertically',
      ].map((name) => /** @type {[string, string]} */ (['command', name])),
    ];
    const run = async ([kind, what]) => {
      await runInPage(session, 'app.editor.selection.selectAll(); return 1;');
      await session.waitFor(
        `return !!document.querySelector(${JSON.stringify(inspector('[title="Opacity"]'))});`,
        {
          timeoutMs: 5000,
        },
      );
      const before = await runInPage(session, 'return app.editor.saveToText();');
      if (kind === 'click') {
        await session.clickAt(await session.find(what));
      } else {
        await runInPage(session, 'await app.commands.execute(args[0]); return 1;', [what]);
      }
      // Two frames for the click's handlers, the inspector's hand-over and a menu refresh.
      await session.executeAsync(
        'const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 100)));',
      );
      return runInPage(
        session,
        'return { changed: app.editor.saveToText() !== args[0], canUndo: app.editor.canUndo() };',
        [before],
      );
    };
    for (const edit of edits) {
      assert.deepEqual(await run(edit), { changed: false, canUndo: false }, `read-only: ${edit[1]}`);
    }
    assert.equal(await runInPage(session, 'return app.stores.editor.getState().modified;'), false);
    // Past the autosave delay: nothing written, no save tried.
    await sleep(3500);
    assert.deepEqual(readFileSync(locked), bytes);
    assert.equal(statSync(locked).mode & 0o777, 0o444);
    assert.deepEqual(
      (await notices(session)).filter((t) => t.includes('Failed to save file')),
      [],
      'no save was tried',
    );

    // The same edits with the file writable again: each changes the document.
    chmodSync(locked, 0o644);
    await open(other);
    assert.deepEqual(await open(locked), { path: locked, readonly: false, enabled: true });
    for (const edit of edits) {
      const outcome = await run(edit);
      assert.equal(outcome.changed, true, `writable: ${edit[1]} changed nothing`);
      await runInPage(session, 'while (app.editor.canUndo()) app.editor.undo(); return 1;');
    }
  } finally {
    if (existsSync(locked)) chmodSync(locked, 0o644);
    await app.stop();
    removeHome(home);
  }
});
