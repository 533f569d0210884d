// The folder view's passing states in the real window, light and dark: an empty Drafts folder as
// a fresh home shows it, and cards whose documents are still being read (the test build holds
// every read of a document file, so the waiting cards stay on screen long enough to look at).
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { makeHome, removeHome } from './lib/app.mjs';
import { shot } from './lib/gallery.mjs';
import { launchReadyApp } from './lib/page.mjs';

const READ_DELAY_MS = 60000;
const DOC = JSON.stringify({
  id: 'doc',
  type: 'Doc',
  children: [
    {
      id: 'p1',
      type: 'Page',
      name: 'Page 1',
      size: null,
      children: [{ id: 'r1', type: 'Rectangle', left: 0, top: 0, width: 160, height: 100 }],
    },
  ],
});

describe('folder view states in the real window', () => {
  let app;
  let home;
  let session;
  let ws;
  const js = (script, ...args) => session.execute(script, args);
  const setDark = async (dark) => {
    await js(`window.app.stores.settings.getState().setDarkMode(${dark});`);
    await session.waitFor(
      `return document.documentElement.classList.contains('${dark ? 'dark' : 'light'}');`,
    );
  };
  const openFolder = async (name) => {
    const row = `.file-entry-tree-node[data-id="${join(ws, name)}"] > .file-entry-tree-node-item`;
    await (await session.find(row)).click();
    await session.waitFor(
      `return document.querySelector('.folder-view')?.dataset.folder === ${JSON.stringify(join(ws, name))};`,
    );
  };
  // What the folder view shows: its cards' picture states and its own text.
  const folderState = () =>
    js(`const view = document.querySelector('.folder-view');
        return { cards: [...view.querySelectorAll('.file-card')].map((c) => c.querySelector('[data-thumbnail]')?.dataset.thumbnail ?? 'none'),
                 text: view.textContent.trim() };`);

  before(async () => {
    home = makeHome();
    ws = join(home, 'Documents', 'Velmo');
    mkdirSync(join(ws, 'Drafts'), { recursive: true });
    mkdirSync(join(ws, 'Waiting'), { recursive: true });
    for (const name of ['Plan', 'Notes', 'Roadmap']) writeFileSync(join(ws, 'Waiting', `${name}.velmo`), DOC);
    app = await launchReadyApp({
      home,
      args: [`--slow-document-reads=${READ_DELAY_MS}`],
      size: { width: 1280, height: 900 },
    });
    session = app.session;
  });

  after(async () => {
    await app?.stop();
    if (home) removeHome(home);
  });

  test('an empty Drafts folder says so, light and dark', async () => {
    await session.waitFor(
      `return document.querySelector('.folder-view')?.dataset.folder === ${JSON.stringify(join(ws, 'Drafts'))};`,
    );
    // The folder view fills the area under the header, with the notice in its middle.
    const place = await js(`
      const area = document.querySelector('[data-slot=folder-view]').getBoundingClientRect();
      const view = document.querySelector('.folder-view').getBoundingClientRect();
      const notice = [...document.querySelectorAll('.folder-view p')].find((p) => p.textContent === 'No files').getBoundingClientRect();
      return { areaHeight: area.height, viewHeight: view.height,
        dx: Math.round(notice.x + notice.width / 2 - (area.x + area.width / 2)),
        dy: Math.round(notice.y + notice.height / 2 - (area.y + area.height / 2)) };`);
    assert.ok(place.areaHeight > 800, `area ${place.areaHeight}`);
    assert.equal(place.viewHeight, place.areaHeight);
    assert.ok(
      Math.abs(place.dx) <= 1 && Math.abs(place.dy) <= 1,
      `the notice is off centre: ${JSON.stringify(place)}`,
    );
    for (const dark of [false, true]) {
      await setDark(dark);
      assert.deepEqual(await folderState(), { cards: [], text: 'No files' });
      await shot(session, `workspace-drafts-empty-${dark ? 'dark' : 'light'}`);
    }
  });

  test('cards wait on a still placeholder while their documents are read, light and dark', async () => {
    await openFolder('Waiting');
    await session.waitFor("return document.querySelectorAll('.folder-view .file-card').length === 3;");
    for (const dark of [false, true]) {
      await setDark(dark);
      const state = await folderState();
      assert.deepEqual(state.cards, ['loading', 'loading', 'loading']);
      // The waiting box does not pulse: every animated card repaints the window each frame.
      const animations = await js(
        "return [...document.querySelectorAll('.folder-view [data-thumbnail=loading]')].map((b) => getComputedStyle(b).animationName);",
      );
      assert.deepEqual(animations, ['none', 'none', 'none']);
      await shot(session, `workspace-cards-loading-${dark ? 'dark' : 'light'}`);
    }
  });
});
