// The four dialogs in the real window: named, keeping focus inside, passing the accessibility
// rules in both themes (shots kept as test artefacts); the workspace folder chosen in the native
// chooser, answered with real key presses.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { artifactsDir, launchApp, makeHome, removeHome } from './lib/app.mjs';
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
  test('settings: a folder typed into the native chooser and Enter becomes the workspace, laid out and stored', async (t) => {
    t.after(async () => {
      if (await js('return !!document.querySelector("[data-slot=dialog-content]");')) await closeDialog();
    });
    const next = join(home, 'Sketchbook');
    mkdirSync(next, { recursive: true });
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
    xdo('key', 'Return');
    await session.waitFor(
      `return window.app.stores.settings.getState().workspaceDir === ${JSON.stringify(next)};`,
      { timeoutMs: 10000 },
    );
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
