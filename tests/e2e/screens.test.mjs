// Screens review: the window at its usual and its smallest size, light and dark, with the faces
// loaded and motion off, over a seeded workspace. The shots are kept as test artefacts.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { artifactsDir, launchApp, makeHome, removeHome } from './lib/app.mjs';

const shotsDir = join(artifactsDir, 'screens');
const SIZES = [
  [1280, 800],
  [600, 480],
];

function seedWorkspace(home) {
  const ws = join(home, 'Documents', 'Velmo');
  for (const dir of ['Drafts', '.velmo', '.trash', 'Projects/Roadmap'])
    mkdirSync(join(ws, dir), { recursive: true });
  for (const name of ['Plan', 'Meeting notes', 'Architecture sketch'])
    writeFileSync(join(ws, 'Drafts', `${name}.velmo`), '{}');
  writeFileSync(join(ws, 'Projects', 'Roadmap', 'Q3.velmo'), '{}');
}

async function settle(session) {
  await session.executeAsync(`
    const done = arguments[arguments.length - 1];
    if (!document.getElementById('no-motion')) {
      const style = document.createElement('style');
      style.id = 'no-motion';
      style.textContent = '*, *::before, *::after { animation-duration: 0s !important; transition-duration: 0s !important; }';
      document.head.append(style);
    }
    document.fonts.ready.then(() => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(() => done(true), 150))));
  `);
}

async function shot(session, name) {
  await settle(session);
  mkdirSync(shotsDir, { recursive: true });
  writeFileSync(join(shotsDir, `${name}.png`), Buffer.from(await session.screenshot(), 'base64'));
}

const inPage = (session, body) =>
  session.executeAsync(
    `const done = arguments[0]; (async () => { ${body} })().then(done, (e) => done(String(e)));`,
  );

test('screens at 1280 by 800 and 600 by 480, light and dark', async () => {
  const home = makeHome();
  seedWorkspace(home);
  const app = await launchApp({ home });
  try {
    const { session } = app;
    await session.waitFor('return !!(window.app && window.app.stores.appState.getState().appReady);', {
      timeoutMs: 30000,
    });
    for (const [width, height] of SIZES) {
      await session.setWindowRect({ width, height });
      await session.waitFor(`return window.innerWidth === ${width} && window.innerHeight === ${height};`, {
        timeoutMs: 5000,
      });
      for (const theme of ['light', 'dark']) {
        const tag = `${width}x${height}-${theme}`;
        await inPage(
          session,
          `
          const settings = window.app.stores.settings.getState();
          settings.setDarkMode(${theme === 'dark'});
          settings.setShowSidebar(true);
          const explorer = window.app.stores.view.getState();
          await explorer.setCurrentFolder(window.app.getDraftsFolder());
          explorer.setView('folder');`,
        );
        await session.waitFor(`return document.documentElement.classList.contains('${theme}');`);
        await shot(session, `folder-${tag}`);

        await inPage(session, "window.app.stores.view.getState().setView('editor');");
        await session.waitFor(
          'return !!document.querySelector(\'[data-slot="editor-view"]:not([hidden]) canvas\');',
        );
        await shot(session, `editor-${tag}`);
        const canvas = await session.find('[data-slot="editor-view"] canvas');
        await session.contextClick(canvas, { x: -60, y: -60 });
        await session.waitFor('return !!document.querySelector(\'[data-slot="context-menu-content"]\');');
        await shot(session, `editor-context-menu-${tag}`);
        await session.keys(['\uE00C']);
        await session.waitFor('return !document.querySelector(\'[data-slot="context-menu-content"]\');');

        await inPage(session, 'window.app.stores.settings.getState().setShowSidebar(false);');
        await shot(session, `editor-sidebar-hidden-${tag}`);
        if (width < 768) {
          const open = await session.find('[data-slot="editor-view"]');
          assert.ok(open);
          await session.execute(
            '[...document.querySelectorAll(\'button[title="Open Sidebar"]\')].find((b) => b.offsetParent).click();',
          );
          await session.waitFor('return !!document.querySelector(\'[data-mobile="true"]\');');
          await shot(session, `narrow-sheet-${tag}`);
          await session.keys(['\uE00C']);
          await session.waitFor('return !document.querySelector(\'[data-mobile="true"]\');');
        }
      }
    }
  } finally {
    await app.stop();
    removeHome(home);
  }
});
