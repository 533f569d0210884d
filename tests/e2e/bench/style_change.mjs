// A style change on 1,000 selected shapes in the application window: the time of a committed
// change (one click in the inspector: update action, remembered styles, selection hand-over and
// the frame drawn), and the frame rate while a slider drag previews a new value every frame.
// usage: xvfb-run -a -s "-screen 0 1600x1200x24" node tests/e2e/bench/style_change.mjs [rounds]
import { launchApp, makeHome, removeHome } from '../lib/app.mjs';

const rounds = Number(process.argv[2] ?? 7);
const home = makeHome();
const app = await launchApp({ home });
try {
  const { session } = app;
  await session.waitFor('return !!(window.app && window.app.stores.appState.getState().appReady);', {
    timeoutMs: 30000,
  });
  await session.setWindowRect({ width: 1280, height: 800 });
  const result = await session.executeAsync(
    `
    const [rounds, done] = arguments;
    (async () => {
      const app = window.app, editor = app.editor;
      app.stores.view.getState().setView('editor');
      const children = [];
      for (let i = 0; i < 1000; i++) {
        children.push({ id: 'r' + i, type: 'Rectangle', left: (i % 40) * 30, top: Math.floor(i / 40) * 30,
          width: 24, height: 24, fillColor: i % 2 ? '$blue5' : '$red5', fillStyle: 'hachure' });
      }
      editor.loadFromJSON({ id: 'doc', type: 'Doc', children: [{ id: 'p1', type: 'Page', name: 'Page 1', size: null, children }] });
      editor.fitToScreen();
      editor.selection.selectAll();
      await new Promise((r) => setTimeout(r, 50));
      const frame = () => new Promise((r) => requestAnimationFrame(r));
      const commits = [];
      for (let i = 0; i < rounds; i++) {
        const start = performance.now();
        app.styleChanges.commit({ strokeWidth: 2 + (i % 5) });
        editor.flush();
        commits.push(performance.now() - start);
        await frame();
      }
      const drags = [];
      for (let i = 0; i < rounds; i++) {
        const steps = 60;
        const start = performance.now();
        for (let s = 0; s < steps; s++) {
          app.styleChanges.preview({ opacity: 0.3 + (0.7 * s) / steps });
          await frame();
        }
        const seconds = (performance.now() - start) / 1000;
        app.styleChanges.commit({ opacity: 1 });
        drags.push(steps / seconds);
        await frame();
      }
      return { commits, drags, undo: editor.canUndo() };
    })().then(done, (e) => done({ error: String(e) }));`,
    [rounds],
  );
  if (result.error) throw new Error(result.error);
  const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
  const all = (list) => list.map((t) => t.toFixed(1)).join(', ');
  console.log(
    `committed style change on 1,000 selected shapes: median ${median(result.commits).toFixed(1)} ms over ${rounds} (${all(result.commits)})`,
  );
  console.log(
    `frame rate while previewing a drag on 1,000 shapes: median ${median(result.drags).toFixed(1)} fps over ${rounds} drags (${all(result.drags)})`,
  );
} finally {
  await app.stop();
  removeHome(home);
}
