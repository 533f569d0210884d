import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { artifactsDir, launchApp, makeHome, removeHome } from './lib/app.mjs';
import { at, mouse, openEditorPage, pause } from './lib/pointer.mjs';
import { Keys } from './lib/webdriver.mjs';

// Input routing in the real window: the test build's editor page with its editor from the test
// module, whose test kit's tool moves the shape a primary drag starts on. W3C pointer actions
// with origin "viewport" reach the page as trusted pointer events; the view is at scale 1 with
// its origin at the surface's corner, so layout pixels are document units.
const doc = {
  id: 'd',
  type: 'Doc',
  children: [
    {
      id: 'p',
      type: 'Page',
      size: [800, 600],
      children: [
        { id: 'r1', type: 'Rectangle', left: 100, top: 100, width: 100, height: 100, fillStyle: 'solid' },
      ],
    },
  ],
};

test('drags end with one undo entry over overlays, Escape restores, the wheel zooms', async (t) => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    await openEditorPage(session);
    const ready = await session.execute(`const editor = window.app.editor;
      editor.loadFromJSON(${JSON.stringify(doc)});
      editor.setScale(1);
      editor.setOrigin(0, 0);
      editor.flush();
      // An element over the surface, as link badges and menus are.
      const overlay = document.createElement('div');
      Object.assign(overlay.style, { position: 'fixed', left: '400px', top: '50px', width: '300px',
        height: '300px', background: 'rgba(200, 0, 0, 0.3)', zIndex: '10' });
      overlay.addEventListener('pointerup', () => { window.overlayReleases = (window.overlayReleases || 0) + 1; });
      document.body.appendChild(overlay);
      window.lefts = [];
      editor.onRepaint.addListener(() => window.lefts.push(editor.shape('r1').left));
      return { tool: editor.getActiveHandler(), ratio: editor.surface.ratio() };`);
    assert.deepEqual(ready, { tool: 'TestMove', ratio: 1 });
    const state = () =>
      session.execute(`const editor = window.app.editor;
        const r1 = editor.shape('r1');
        return { left: r1.left, top: r1.top, canUndo: editor.canUndo(), dragging: editor.gestureRunning() };`);

    // Pressed on the shape, released over the overlay: the surface holds the pointer, the drag
    // ends there and is one undo entry.
    await session.performActions([
      mouse([
        at(150, 150),
        { type: 'pointerDown', button: 0 },
        at(250, 160, 100),
        at(500, 170, 100),
        { type: 'pointerUp', button: 0 },
      ]),
    ]);
    assert.deepEqual(await state(), { left: 450, top: 120, canUndo: true, dragging: false });
    const png = Buffer.from(await session.screenshot(), 'base64');
    mkdirSync(artifactsDir, { recursive: true });
    writeFileSync(join(artifactsDir, 'editor-input-drag-over-overlay.png'), png);
    const undone = await session.execute(`const editor = window.app.editor;
      const undid = editor.undo();
      return { undid, left: editor.shape('r1').left, canUndo: editor.canUndo(), overlayReleases: window.overlayReleases || 0 };`);
    assert.deepEqual(undone, { undid: true, left: 100, canUndo: false, overlayReleases: 0 });

    // Escape while the button is still held: the shape goes back at once, nothing to undo. The press
    // comes at once where the last drag began: the web view may call it a double-click, and the
    // editor ignores one whose press was dragged away.
    await session.execute('window.lefts = [];');
    await session.performActions([
      mouse([
        at(150, 150),
        { type: 'pointerDown', button: 0 },
        at(250, 150, 100),
        pause(),
        pause(),
        { type: 'pointerUp', button: 0 },
      ]),
      {
        type: 'key',
        id: 'keyboard',
        // One pause for each of the pointer's steps before its move: the Escape comes a tick after it.
        actions: [
          pause(),
          pause(),
          pause(),
          { type: 'keyDown', value: Keys.Escape },
          { type: 'keyUp', value: Keys.Escape },
          pause(),
        ],
      },
    ]);
    assert.deepEqual(await state(), { left: 100, top: 100, canUndo: false, dragging: false });
    const lefts = await session.execute('return window.lefts;');
    assert.ok(lefts.includes(200), `the drag moved the shape first: ${lefts}`);
    assert.equal(lefts.at(-1), 100);

    // A synthetic wheel with Ctrl zooms about the pointer: by 1 + 100 / (a quarter of the height).
    const wheel = await session.execute(`const editor = window.app.editor;
      const surface = editor.surface.screen;
      const height = surface.getBoundingClientRect().height;
      const event = new WheelEvent('wheel', { deltaY: -100, ctrlKey: true, clientX: 300, clientY: 200,
        bubbles: true, cancelable: true });
      surface.dispatchEvent(event);
      const scale = editor.getScale();
      const origin = editor.getOrigin();
      return { expected: 1 + 100 / (height / 4), scale, prevented: event.defaultPrevented,
        under: [300 / scale - origin[0], 200 / scale - origin[1]] };`);
    assert.ok(Math.abs(wheel.scale - wheel.expected) < 1e-9, JSON.stringify(wheel));
    assert.equal(wheel.prevented, true);
    assert.ok(
      Math.abs(wheel.under[0] - 300) < 1e-6 && Math.abs(wheel.under[1] - 200) < 1e-6,
      JSON.stringify(wheel),
    );

    // The cost of routing one hover move (listener, one crossing, the router, the tool), over
    // the same events dispatched to an element that does not listen. Reported, not asserted.
    const cost = await session.execute(`const surface = window.app.editor.surface.screen;
      const idle = document.createElement('div');
      document.body.appendChild(idle);
      const run = (target) => {
        const start = performance.now();
        for (let i = 0; i < 20000; i++) {
          target.dispatchEvent(new PointerEvent('pointermove', { clientX: 100 + (i % 500), clientY: 300, bubbles: true }));
        }
        return (performance.now() - start) / 20000;
      };
      run(surface);
      const routed = run(surface);
      const bare = run(idle);
      return { routedUs: routed * 1000, bareUs: bare * 1000 };`);
    t.diagnostic(
      `hover move: ${cost.routedUs.toFixed(2)} µs routed, ${cost.bareUs.toFixed(2)} µs to a bare element`,
    );
  } finally {
    await app.stop();
    removeHome(home);
  }
});
