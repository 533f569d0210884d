// The title bar under real X input: WebDriver's pointer never reaches GTK's window moves, so the
// mouse is driven with xdotool in the test display, under a window manager that maximises and
// moves windows as a desktop would.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { launchApp, makeHome, removeHome } from './lib/app.mjs';

const xdotool = (...args) => execFileSync('xdotool', args.map(String), { encoding: 'utf8' });
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Where the page's (0, 0) is on the screen, read back from a real pointer move over the page.
async function pageOrigin(session, probe = { x: 400, y: 300 }) {
  await session.execute(
    "window.__lastMove = null; addEventListener('mousemove', (e) => (window.__lastMove = [e.screenX - e.clientX, e.screenY - e.clientY]));",
  );
  for (let i = 0; i < 20; i++) {
    xdotool('mousemove', probe.x + (i % 2), probe.y);
    await sleep(50);
    const origin = await session.execute('return window.__lastMove;');
    if (origin) return { x: origin[0], y: origin[1] };
  }
  throw new Error('the page saw no pointer move');
}

// A point of free title-bar space, in page coordinates: right of the folder title, left of the
// buttons.
async function freeBarPoint(session) {
  return session.execute(`
    const bar = [...document.querySelectorAll('[data-slot="title-bar"]')].find((e) => e.offsetParent);
    const left = bar.querySelector('[data-slot="title-bar-left"]').getBoundingClientRect();
    const right = bar.querySelector('[data-slot="title-bar-right"]').getBoundingClientRect();
    const box = bar.getBoundingClientRect();
    return { x: Math.round((left.right + right.left) / 2), y: Math.round(box.top + box.height / 2) };`);
}

async function withWindowManager(run) {
  const wm = spawn('openbox', ['--sm-disable'], { stdio: 'ignore' });
  // Ready once it answers for the desktop (a window-manager property).
  for (let i = 0; i < 100; i++) {
    try {
      xdotool('get_desktop');
      break;
    } catch {
      await sleep(100);
    }
  }
  try {
    return await run();
  } finally {
    wm.kill('SIGTERM');
  }
}

const ready = (session) =>
  session.waitFor('return !!(window.app && window.app.stores.appState.getState().appReady);', {
    timeoutMs: 30000,
  });

test('dragging the title bar moves the window; a press that moves less than 4 px is a click', async () => {
  await withWindowManager(async () => {
    const home = makeHome();
    const app = await launchApp({ home });
    try {
      const { session } = app;
      await ready(session);
      const before = await pageOrigin(session);
      const point = await freeBarPoint(session);
      const at = { x: before.x + point.x, y: before.y + point.y };

      // A wobble under the threshold: the window stays, the click reaches the page.
      await session.execute("window.__clicks = 0; addEventListener('click', () => window.__clicks++, true);");
      xdotool('mousemove', at.x, at.y);
      xdotool('mousedown', 1);
      xdotool('mousemove', at.x + 2, at.y + 1);
      xdotool('mouseup', 1);
      await sleep(300);
      assert.deepEqual(await pageOrigin(session, at), before, 'a 2 px wobble moved the window');
      assert.equal(await session.execute('return window.__clicks;'), 1);
      // Past the double-click time, so the next press starts a new gesture.
      await sleep(800);
      const width = await session.execute('return window.innerWidth;');

      // A real drag: the window follows the pointer. The button stays down a moment past the
      // threshold, as a hand's would, while the page asks the host to start the move. On a busy
      // machine the window manager can miss the first gesture's grab; a second one is allowed.
      let moved = { x: 0, y: 0 };
      for (let attempt = 0; attempt < 2 && moved.x === 0 && moved.y === 0; attempt++) {
        const from = await pageOrigin(session, at);
        xdotool('mousemove', at.x, at.y);
        xdotool('mousedown', 1);
        xdotool('mousemove', at.x + 8, at.y + 5);
        await sleep(600);
        for (let step = 2; step <= 10; step++) {
          xdotool('mousemove', at.x + step * 8, at.y + step * 5);
          await sleep(30);
        }
        xdotool('mouseup', 1);
        await sleep(500);
        const after = await pageOrigin(session, { x: at.x + 80, y: at.y + 50 });
        moved = { x: after.x - from.x, y: after.y - from.y };
        if (moved.x === 0 && moved.y === 0) await sleep(800);
      }
      assert.equal(
        await session.execute('return window.innerWidth;'),
        width,
        'the drag maximised the window',
      );
      assert.deepEqual(moved, { x: 80, y: 50 });
    } finally {
      await app.stop();
      removeHome(home);
    }
  });
});

test('a double-click on the title bar reaches the page and toggles maximise', async () => {
  await withWindowManager(async () => {
    const home = makeHome();
    const app = await launchApp({ home });
    try {
      const { session } = app;
      await ready(session);
      const width = await session.execute('return window.innerWidth;');
      const origin = await pageOrigin(session);
      const point = await freeBarPoint(session);
      await session.execute("window.__dbl = 0; addEventListener('dblclick', () => window.__dbl++, true);");
      xdotool('mousemove', origin.x + point.x, origin.y + point.y);
      xdotool('click', '--repeat', 2, '--delay', 80, 1);
      const maximized = await session.waitFor('return window.innerWidth > 1200 && window.innerWidth;', {
        timeoutMs: 5000,
      });
      assert.ok(maximized > width);
      assert.equal(await session.execute('return window.__dbl;'), 1);

      // Again on the maximised window: restored.
      const origin2 = await pageOrigin(session);
      const point2 = await freeBarPoint(session);
      xdotool('mousemove', origin2.x + point2.x, origin2.y + point2.y);
      xdotool('click', '--repeat', 2, '--delay', 80, 1);
      const restored = await session.waitFor(`return window.innerWidth === ${width};`, { timeoutMs: 5000 });
      assert.ok(restored);
    } finally {
      await app.stop();
      removeHome(home);
    }
  });
});

test('the window buttons maximise and close; close quits the program', async () => {
  await withWindowManager(async () => {
    const home = makeHome();
    const app = await launchApp({ home });
    try {
      const { session } = app;
      await ready(session);
      const buttons = await session.execute(
        "return [...document.querySelectorAll('[data-slot=\"window-buttons\"]')].filter((e) => e.offsetParent).flatMap((e) => [...e.querySelectorAll('button')].map((b) => b.title));",
      );
      assert.deepEqual(buttons, ['Minimize', 'Maximize', 'Close']);
      const width = await session.execute('return window.innerWidth;');
      const click = async (title) => {
        const button = await session.find(
          `[data-slot="window-buttons"] button[title="${title}"]:not([hidden] *)`,
        );
        await session.clickAt(button);
      };
      await click('Maximize');
      await session.waitFor('return window.innerWidth > 1200;', { timeoutMs: 5000 });
      await click('Maximize');
      await session.waitFor(`return window.innerWidth === ${width};`, { timeoutMs: 5000 });
      await click('Close');
      let gone = false;
      for (let i = 0; i < 50 && !gone; i++) {
        gone = await session.execute('return 1;').then(
          () => false,
          () => true,
        );
        if (!gone) await sleep(100);
      }
      assert.ok(gone, 'the program is still running after Close');
    } finally {
      await app.stop();
      removeHome(home);
    }
  });
});
