// The four dialogs in the real window: named, keeping focus inside, passing the accessibility
// rules in both themes (shots kept as test artefacts); the shortcuts in this system's key words;
// the export dialog's notices when an export or a copy fails; the workspace folder chosen in the
// native chooser, answered with real key presses, with the open document saved before the switch.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { artifactsDir, launchApp, makeHome, removeHome, showEditor } from './lib/app.mjs';
import { waitForAppReady } from './lib/page.mjs';

import { Keys } from './lib/webdriver.mjs';

const repoRoot = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');

const shotsDir = join(artifactsDir, 'dialogs');
const DIALOGS = [
  { name: 'settings', command: 'view:show-settings', title: 'Settings' },
  { name: 'about', command: 'help:about', title: 'About' },
  { name: 'keyboard-shortcuts', command: 'help:keyboard-shortcuts', title: 'Keyboard shortcuts' },
  { name: 'export-image', command: 'view:show-export-image-dialog', title: 'Export Image' },
];

const axeSource = () =>
  readFileSync(
    createRequire(join(repoRoot, 'frontend', 'package.json')).resolve('axe-core/axe.min.js'),
    'utf8',
  );

describe('dialogs in the real window', () => {
  let app;
  let home;
  let session;
  const js = (body, ...args) => session.execute(body, args);
  const inPage = (body) =>
    session.executeAsync(
      `const done = arguments[0]; (async () => { ${body} })().then(done, (e) => done({ error: String(e) }));`,
    );
  const openDialog = async (command) => {
    await inPage(`await window.app.commands.execute(${JSON.stringify(command)});`);
    await session.waitFor('return !!document.querySelector("[data-slot=dialog-content][data-open]");');
  };
  const closeDialog = async () => {
    await session.keys([Keys.Escape]);
    await session.waitFor('return !document.querySelector("[data-slot=dialog-content]");');
  };
  const setTheme = async (dark) => {
    await js(`window.app.stores.settings.getState().setDarkMode(${dark});`);
    await session.waitFor(
      `return document.documentElement.classList.contains('${dark ? 'dark' : 'light'}');`,
    );
  };
  const shot = async (name) => {
    await session.executeAsync(`
      const done = arguments[0];
      if (!document.getElementById('no-motion')) {
        const style = document.createElement('style');
        style.id = 'no-motion';
        style.textContent = '*, *::before, *::after { animation-duration: 0s !important; transition-duration: 0s !important; }';
        document.head.append(style);
      }
      document.fonts.ready.then(() => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(() => done(true), 150))));`);
    mkdirSync(shotsDir, { recursive: true });
    writeFileSync(join(shotsDir, `${name}.png`), Buffer.from(await session.screenshot(), 'base64'));
  };
  const axe = async (selector) => {
    await js(`if (!window.axe) { ${axeSource()}\n }`);
    return session.executeAsync(
      `const done = arguments[arguments.length - 1];
       window.axe.run(document.querySelector(arguments[0]), { resultTypes: ['violations'] }).then(
         (r) => done(r.violations.map((v) => ({ id: v.id, help: v.help, targets: v.nodes.map((n) => n.target.join(' ')).slice(0, 6) }))),
         (e) => done({ error: String(e) }));`,
      [selector],
    );
  };

  before(async () => {
    home = makeHome();
    app = await launchApp({ home });
    session = app.session;
    await session.setWindowRect({ width: 1280, height: 900 });
    await waitForAppReady(session);
  });

  after(async () => {
    await app?.stop();
    if (home) removeHome(home);
  });

  for (const dialog of DIALOGS) {
    test(`${dialog.name}: named, keeps focus inside, passes the rules light and dark`, async (t) => {
      // A failed check leaves no dialog open for the next one.
      t.after(async () => {
        if (await js('return !!document.querySelector("[data-slot=dialog-content]");')) await closeDialog();
      });
      for (const dark of [false, true]) {
        await setTheme(dark);
        await openDialog(dialog.command);
        const name = await js(`
          const d = document.querySelector('[data-slot=dialog-content]');
          const label = d.getAttribute('aria-labelledby');
          return { role: d.getAttribute('role'), name: label ? document.getElementById(label)?.textContent : null };`);
        assert.deepEqual(name, { role: 'dialog', name: dialog.title });
        await shot(`${dialog.name}-${dark ? 'dark' : 'light'}`);
        const violations = await axe('[data-slot=dialog-content]');
        assert.deepEqual(violations, [], `${dialog.name} ${dark ? 'dark' : 'light'}`);
        // The dialog moves focus inside as it opens; Tab from there must never leave it.
        await session.waitFor('return !!document.activeElement?.closest("[data-slot=dialog-content]");');
        for (let i = 0; i < 8; i++) {
          await session.keys([Keys.Tab]);
          // A focus guard at the dialog's edge hands focus back inside; the next Tab waits for
          // that, or it would start from the guard (a race no person typing can win).
          try {
            await session.waitFor('return !!document.activeElement?.closest("[data-slot=dialog-content]");', {
              timeoutMs: 10000,
            });
          } catch {
            const where = await js('return document.activeElement?.outerHTML.slice(0, 160) ?? null;');
            assert.fail(`${dialog.name}: focus left the dialog after ${i + 1} Tab presses, for ${where}`);
          }
        }
        await closeDialog();
      }
      await setTheme(false);
    });
  }
  test("keyboard shortcuts: the keys in the words this system uses, no other platform's signs", async (t) => {
    t.after(async () => {
      if (await js('return !!document.querySelector("[data-slot=dialog-content]");')) await closeDialog();
    });
    await openDialog('help:keyboard-shortcuts');
    const caps = await js(`
      const rows = {};
      for (const row of document.querySelectorAll('[data-dialog=keyboard-shortcuts] [data-slot=shortcut-row]'))
        rows[row.firstElementChild.textContent] = [...row.querySelectorAll('[data-slot=key-cap]')].map(
          (cap) => cap.querySelector('svg')?.getAttribute('aria-label') ?? cap.textContent);
      return rows;`);
    /** @type {[string, string[]][]} */
    const expected = [
      ['Zoom in/out', ['Ctrl++', 'Ctrl+-', 'Ctrl', 'Mouse']],
      // No key: no cap at all rather than an empty one.
      ['Export image', []],
      ['Undo', ['Ctrl+Z']],
      ['Redo', ['Ctrl+Shift+Z']],
      ['Duplicate', ['Ctrl+D', 'Alt', 'Mouse']],
      ['Move selection', ['Shift', 'Arrow keys']],
    ];
    for (const [title, keys] of expected) assert.deepEqual(caps[title], keys, title);
    // Every cap is drawn whole, inside its row and the visible part of the list (a row with many
    // caps wraps them; a cap wider than the room left shortens the row's title instead).
    const outside = await js(`
      const view = document.querySelector('[data-dialog=keyboard-shortcuts] [data-slot=scroll-area-viewport]').getBoundingClientRect();
      return [...document.querySelectorAll('[data-dialog=keyboard-shortcuts] [data-slot=shortcut-row]')].flatMap((row) => {
        const box = row.getBoundingClientRect();
        return [...row.querySelectorAll('[data-slot=key-cap]')]
          .filter((cap) => {
            const r = cap.getBoundingClientRect();
            return r.left < box.left - 0.5 || r.right > Math.min(box.right, view.right) + 0.5 || cap.scrollWidth > cap.clientWidth + 1;
          })
          .map((cap) => row.firstElementChild.textContent + ': ' + cap.textContent);
      });`);
    assert.deepEqual(outside, []);
    const foreign = Object.entries(caps).filter(([, keys]) => keys.some((k) => /[⌘⌥⇧⌃]|Cmd|Option/.test(k)));
    assert.deepEqual(foreign, []);
    assert.ok(Object.keys(caps).length > 20, `${Object.keys(caps).length} rows drawn`);
  });

  test('export image: a failed export or copy shows a notice and no confirmation; success confirms', async (t) => {
    t.after(async () => {
      if (await js('return !!document.querySelector("[data-slot=dialog-content]");')) await closeDialog();
    });
    await showEditor(session);
    // At scale 2 the wide rectangle is over the export's pixel budget on its long side.
    await js(`
      window.app.editor.loadFromJSON({ id: 'doc', type: 'Doc', children: [{ id: 'p1', type: 'Page', name: 'Page 1', size: null, children: [
        { id: 'wide', type: 'Rectangle', left: 0, top: 0, width: 9000, height: 40, roughness: 0, strokeWidth: 0 },
        { id: 'small', type: 'Rectangle', left: 0, top: 100, width: 30, height: 20, roughness: 0, strokeWidth: 0 }] }] });
      window.app.stores.settings.getState().setExportImageOptions({ format: 'image/png', scale: 2, margin: 0 });
      window.app.editor.selection.select(['wide']);`);
    await openDialog('view:show-export-image-dialog');
    // Every notice seen, counted as it appears (they fade after a few seconds).
    await js(`window.__notices = [];
      const seen = new WeakSet();
      window.__noticeWatch = setInterval(() => {
        for (const toast of document.querySelectorAll('[data-sonner-toast]'))
          if (!seen.has(toast)) { seen.add(toast); window.__notices.push(toast.textContent); }
      }, 20);`);
    t.after(() => js('clearInterval(window.__noticeWatch);'));
    const confirmations = () =>
      js(
        "return [...document.querySelectorAll('[data-dialog=export-image] [data-slot=export-confirmation]')].map((c) => c.textContent);",
      );
    const press = async (action) =>
      (await session.find(`[data-dialog=export-image] button[data-action=${action}]`)).click();
    const noticeCount = () => js('return window.__notices.length;');

    // The picture cannot be made: the copy reports it and confirms nothing.
    const xclip = () =>
      execFileSync('xclip', ['-selection', 'clipboard', '-t', 'image/png', '-o'], { timeout: 10000 });
    await press('copy');
    await session.waitFor('return window.__notices.length > 0;', { timeoutMs: 10000 });
    assert.match(await js('return window.__notices[0];'), /^Failed to copy the image.*16384 pixels/);
    assert.deepEqual(await confirmations(), []);

    // The picture is made but the Downloads folder cannot be written (a plain file stands in its
    // place, which holds even for a user who may write anywhere): a notice and no confirmation.
    const downloads = join(home, 'Downloads');
    rmSync(downloads, { recursive: true, force: true });
    writeFileSync(downloads, 'not a folder');
    try {
      await js("window.app.editor.selection.select(['small']);");
      await press('export');
      await session.waitFor('return window.__notices.length > 1;', { timeoutMs: 10000 });
      assert.match(await js('return window.__notices[1];'), /^Failed to export the image/);
      assert.deepEqual(await confirmations(), []);
    } finally {
      rmSync(downloads, { force: true });
      mkdirSync(downloads);
    }

    // Both work again: each confirms once its result exists.
    await press('export');
    await session.waitFor(
      "return document.querySelector('[data-dialog=export-image]').textContent.includes('Exported to the downloads folder!');",
    );
    const files = readdirSync(downloads);
    assert.equal(files.length, 1, `${files}`);
    const exported = readFileSync(join(downloads, files[0] ?? ''));
    assert.deepEqual([exported.readUInt32BE(16), exported.readUInt32BE(20)], [60, 40]);
    await press('copy');
    await session.waitFor(
      "return document.querySelector('[data-dialog=export-image]').textContent.includes('Copied to clipboard!');",
    );
    const copied = xclip();
    assert.deepEqual([copied.readUInt32BE(16), copied.readUInt32BE(20)], [60, 40]);
    assert.equal(await noticeCount(), 2, `notices: ${await js('return window.__notices;')}`);
  });

  test('settings: a folder typed into the native chooser and Enter becomes the workspace, laid out and stored, the open document saved first', async (t) => {
    t.after(async () => {
      if (await js('return !!document.querySelector("[data-slot=dialog-content]");')) await closeDialog();
    });
    const next = join(home, 'Sketchbook');
    mkdirSync(next, { recursive: true });
    await inPage("await window.app.commands.execute('file:new');");
    await session.waitFor('return !!window.app.stores.editor.getState().workingFile;', { timeoutMs: 15000 });
    const draft = await js('return window.app.stores.editor.getState().workingFile.fullPath;');
    assert.ok(draft.startsWith(join(home, 'Documents', 'Velmo', 'Drafts')), draft);
    await openDialog('view:show-settings');
    const before = await js(
      'return document.querySelector("[data-slot=settings-row-description]").textContent;',
    );
    assert.equal(before, join(home, 'Documents', 'Velmo'));
    await (await session.find('[data-dialog=settings] button[aria-label="Select Folder"]')).click();
    const xdo = (...args) => execFileSync('xdotool', args.map(String), { encoding: 'utf8' }).trim();
    let chooser = '';
    for (let i = 0; i < 100 && !chooser; i++) {
      try {
        chooser = xdo('search', '--name', 'Select Workspace Folder').split('\n')[0];
      } catch {
        await new Promise((r) => setTimeout(r, 100));
      }
    }
    assert.ok(chooser, 'the folder chooser opened');
    await new Promise((r) => setTimeout(r, 500));
    // No window manager runs here: focus the chooser directly, then type as a user would. Enter
    // chooses the typed folder (the chooser's default response).
    xdo('windowfocus', '--sync', chooser);
    xdo('key', 'ctrl+l');
    await new Promise((r) => setTimeout(r, 300));
    xdo('type', '--delay', 20, next);
    await new Promise((r) => setTimeout(r, 300));
    // An edit just before the choice: the autosaver would write it only seconds later, so the
    // file holds it at the switch only when the switch saved it first.
    const pageName = `Page ${Date.now()}`;
    const editedAt = await js(
      `const e = window.app.editor; e.actions.update({ name: arguments[0] }, [e.getCurrentPage()]); return Date.now();`,
      pageName,
    );
    assert.ok(!readFileSync(draft, 'utf8').includes(pageName));
    xdo('key', 'Return');
    await session.waitFor(
      `return window.app.stores.settings.getState().workspaceDir === ${JSON.stringify(next)};`,
      { intervalMs: 10, timeoutMs: 10000 },
    );
    const switchedAfter = Date.now() - editedAt;
    assert.ok(
      readFileSync(draft, 'utf8').includes(pageName),
      `the draft holds the edit ${switchedAfter} ms after it`,
    );
    assert.ok(switchedAfter < 3000, `the switch took ${switchedAfter} ms, as long as the autosaver waits`);
    await session.waitFor(
      `return document.querySelector("[data-slot=settings-row-description]")?.textContent === ${JSON.stringify(next)};`,
    );
    for (const folder of ['Drafts', '.velmo', '.trash']) assert.ok(existsSync(join(next, folder)), folder);
    await closeDialog();
    const settingsFile = join(home, '.local', 'share', 'app.velmo', 'settings.json');
    const stored = () => {
      try {
        return JSON.parse(readFileSync(settingsFile, 'utf8')).state.workspaceDir;
      } catch {
        return null;
      }
    };
    for (let i = 0; i < 50 && stored() !== next; i++) await new Promise((r) => setTimeout(r, 100));
    assert.equal(stored(), next);
  });
});
