// A freehand stroke drawn at pointer rate over a page of 10,000 sketchy rectangles, in the
// application window: each pointer move goes through the canvas's own input listeners and is
// timed to the next drawn frame, with what the engine did for it (frames, page layers drawn
// again, shapes re-rendered). In the same run, a frame that only repaints the overlays over the
// cached page, timed the same way, and the ratio of the two medians.
// usage: xvfb-run -a -s "-screen 0 1600x1200x24" node tests/e2e/bench/freehand_stroke.mjs [moves]
import { launchApp, makeHome, removeHome } from '../lib/app.mjs';

const moves = Number(process.argv[2] ?? 60);
const home = makeHome();
const app = await launchApp({ home });
try {
  const { session } = app;
  await session.waitFor('return !!(window.app && window.app.stores.appState.getState().appReady);', {
    timeoutMs: 30000,
  });
  await session.setWindowRect({ width: 1280, height: 800 });
  await session.command('POST', '/timeouts', { script: 600000 });
  await session.execute(`const app = window.app, editor = app.editor;
    app.stores.view.getState().setView('editor');
    const children = [];
    for (let i = 0; i < 10000; i++) {
      children.push({ id: 'r' + i, type: 'Rectangle', left: (i % 100) * 30, top: Math.floor(i / 100) * 30,
        width: 24, height: 24, fillColor: i % 2 ? '$blue5' : '$red5', fillStyle: 'hachure' });
    }
    editor.loadFromJSON({ id: 'doc', type: 'Doc', children: [{ id: 'p1', type: 'Page', name: 'Page 1', size: null, children }] });
    editor.fitToScreen();
    editor.activateHandler('Freehand');
    editor.flush();`);
  const result = await session.executeAsync(
    `const [count, done] = arguments;
     const e = window.app.editor;
     const screen = e.surface.screen;
     const frame = () => new Promise((r) => requestAnimationFrame(() => r()));
     const box = screen.getBoundingClientRect();
     const send = (type, i, buttons) => {
       const t = i / count;
       screen.dispatchEvent(new PointerEvent(type, { bubbles: true, cancelable: true, pointerId: 1, pointerType: 'mouse',
         isPrimary: true, button: type === 'pointermove' ? -1 : 0, buttons,
         clientX: box.left + 100 + 800 * t, clientY: box.top + 300 + 150 * Math.sin(t * 12) }));
     };
     await frame(); await frame();
     const stroke = [], overlay = [], stats = [];
     send('pointerdown', 0, 1);
     await frame();
     for (let i = 1; i <= count; i++) {
       const before = e.paintStats();
       const start = performance.now();
       send('pointermove', i, 1);
       await frame();
       stroke.push(performance.now() - start);
       const after = e.paintStats();
       stats.push({ frames: after.frames - before.frames, pageLayers: after.pageLayers - before.pageLayers,
         renders: after.renders - before.renders });
     }
     send('pointerup', count, 0);
     await frame();
     const points = (e.saveToJSON().children[0].children.at(-1).path ?? []).length;
     for (let i = 0; i < count; i++) {
       const start = performance.now();
       e.repaint();
       await frame();
       overlay.push(performance.now() - start);
     }
     done({ stroke, overlay, stats, points });`,
    [moves],
  );
  const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    return Math.round(sorted[Math.floor(sorted.length / 2)] * 10) / 10;
  };
  const stroke = median(result.stroke);
  const overlay = median(result.overlay);
  console.log(
    JSON.stringify({
      moves,
      strokeMedianMs: stroke,
      overlayOnlyMedianMs: overlay,
      ratio: Math.round((stroke / overlay) * 100) / 100,
      perMove: result.stats[Math.floor(result.stats.length / 2)],
      strokePoints: result.points,
    }),
  );
} finally {
  await app.stop();
  removeHome(home);
}
