// A pointer gesture timed move by move in the application window, on a page of sketchy
// rectangles fitted to the screen: each pointer move goes through the canvas's own input
// listeners, timed to the next drawn frame, with the time the engine spent in it (handling the
// input; drawing the frame, the replay of its commands included) and what it did (frames, page
// layers drawn again, shapes re-rendered). In the same run, a frame that only repaints the overlays over the cached page at
// rest (drawn whole into the page layer after the gesture), timed the same way, and the ratio of
// the two medians. The benches in tests/e2e/bench use it, and its launch and page set-up.
import { launchApp, makeHome, removeHome, showEditor } from './app.mjs';

/**
 * Runs `run` with the program started on a fresh home folder, ready, in a 1280 x 800 window, with
 * page scripts allowed 10 minutes (the machine may be slow); stops it after.
 * @template T
 * @param {(session: any) => Promise<T>} run
 * @returns {Promise<T>}
 */
export async function withBenchApp(run) {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    await session.waitFor('return !!(window.app && window.app.stores.appState.getState().appReady);', {
      timeoutMs: 30000,
    });
    await session.setWindowRect({ width: 1280, height: 800 });
    await session.command('POST', '/timeouts', { script: 600000 });
    return await run(session);
  } finally {
    await app.stop();
    removeHome(home);
  }
}

/**
 * Shows the editor with one page of rectangles, 30 px apart, alternately red and blue, hachured,
 * fitted to the screen; runs `prepare` (a page script, `app` and `editor` in scope), draws the
 * frame and lets the work left for after the event run.
 * @param {any} session
 * @param {{ shapes: number, columns: number, prepare?: string }} page
 */
export async function loadRectanglePage(session, { shapes, columns, prepare = '' }) {
  await showEditor(session);
  const result = await session.executeAsync(
    `const [count, columns, done] = arguments;
     (async () => {
       const app = window.app, editor = app.editor;
       const children = [];
       for (let i = 0; i < count; i++) {
         children.push({ id: 'r' + i, type: 'Rectangle', left: (i % columns) * 30, top: Math.floor(i / columns) * 30,
           width: 24, height: 24, fillColor: i % 2 ? '$blue5' : '$red5', fillStyle: 'hachure' });
       }
       editor.loadFromJSON({ id: 'doc', type: 'Doc', children: [{ id: 'p1', type: 'Page', name: 'Page 1', size: null, children }] });
       editor.fitToScreen();
       ${prepare};
       editor.flush();
       await new Promise((r) => setTimeout(r, 50));
     })().then(() => done(null), (e) => done({ error: String(e) }));`,
    [shapes, columns],
  );
  if (result && result.error) throw new Error(result.error);
}

/**
 * @param {object} options
 * @param {number} options.shapes rectangles on the page, 30 px apart
 * @param {number} options.columns rectangles a row
 * @param {string} options.prepare page script run once the page is shown (`editor` is the editor)
 * @param {string} options.point page script body giving the pointer's [x, y] in document
 *   coordinates for move `i` of `count` (`i` is 0 for the press), with `editor` in scope
 * @param {number} options.moves pointer moves after the press
 */
export async function benchPointerGesture({ shapes, columns, prepare, point, moves }) {
  return withBenchApp(async (session) => {
    await loadRectanglePage(session, { shapes, columns, prepare });
    const result = await session.executeAsync(
      `const [count, done] = arguments;
       const editor = window.app.editor;
       const screen = editor.surface.screen;
       const frame = () => new Promise((r) => requestAnimationFrame(() => r()));
       const box = screen.getBoundingClientRect();
       const at = (i) => {
         const [x, y] = (() => { ${point} })();
         const scale = editor.getScale(), origin = editor.getOrigin();
         return { clientX: box.left + (x + origin[0]) * scale, clientY: box.top + (y + origin[1]) * scale };
       };
       const send = (type, i, buttons) => {
         screen.dispatchEvent(new PointerEvent(type, { bubbles: true, cancelable: true, pointerId: 1, pointerType: 'mouse',
           isPrimary: true, button: type === 'pointermove' ? -1 : 0, buttons, ...at(i) }));
       };
       // The editor's frames, timed apart from the input (the flusher draws them at once after an
       // input when none was drawn yet in this animation frame, else at the next).
       const flusher = editor.frames;
       if (typeof flusher?.draw !== 'function') throw new Error('the editor has no frame flusher to time');
       const draw = flusher.draw;
       let drawing = 0;
       flusher.draw = () => {
         const start = performance.now();
         draw();
         drawing += performance.now() - start;
       };
       await frame(); await frame();
       const gesture = [], engine = [], frames = [], overlay = [], stats = [];
       send('pointerdown', 0, 1);
       await frame();
       for (let i = 1; i <= count; i++) {
         const before = editor.paintStats();
         drawing = 0;
         const start = performance.now();
         send('pointermove', i, 1);
         const input = performance.now() - start - drawing;
         await frame();
         gesture.push(performance.now() - start);
         frames.push(drawing);
         engine.push(input);
         const after = editor.paintStats();
         stats.push({ frames: after.frames - before.frames, pageLayers: after.pageLayers - before.pageLayers,
           aboveLayers: after.aboveLayers - before.aboveLayers, shapesOver: after.shapesOver,
           shapesAbove: after.shapesAbove, renders: after.renders - before.renders });
       }
       send('pointerup', count, 0);
       await frame();
       const last = editor.saveToJSON().children[0].children.at(-1);
       // The page at rest: drawn again whole, into the page layer alone.
       editor.invalidatePage();
       editor.repaint();
       await frame(); await frame();
       for (let i = 0; i < count; i++) {
         const start = performance.now();
         editor.repaint();
         await frame();
         overlay.push(performance.now() - start);
       }
       done({ gesture, engine, frames, overlay, stats, lastShape: { type: last.type, points: (last.path ?? []).length },
         selected: editor.selection.size() });`,
      [moves],
    );
    const median = (/** @type {number[]} */ values) => {
      const sorted = [...values].sort((a, b) => a - b);
      return Math.round(sorted[Math.floor(sorted.length / 2)] * 10) / 10;
    };
    const gesture = median(result.gesture);
    const overlay = median(result.overlay);
    return {
      moves,
      gestureMedianMs: gesture,
      inputMedianMs: median(result.engine),
      frameDrawMedianMs: median(result.frames),
      overlayOnlyMedianMs: overlay,
      ratio: Math.round((gesture / overlay) * 100) / 100,
      perMove: result.stats[Math.floor(result.stats.length / 2)],
      lastShape: result.lastShape,
      selected: result.selected,
    };
  });
}
