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
  const inPage = async (body, args = []) => {
    const result = await session.executeAsync(
      `const args = [...arguments]; const done = args.pop();
       (async () => { ${body} })().then(done, (e) => done({ error: String(e) }));`,
      args,
    );
    if (result && result.error) throw new Error(result.error);
    return result;
  };
  await inPage(`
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
    await new Promise((r) => setTimeout(r, 50));`);
  const frame = 'await new Promise((r) => requestAnimationFrame(r));';
  const result = { commits: [], drags: [] };
  // Each round in a script of its own: the machine may be slow.
  for (let i = 0; i < rounds; i++) {
    result.commits.push(
      await inPage(
        `const app = window.app; const start = performance.now();
         app.styleChanges.commit({ strokeWidth: 2 + (args[0] % 5) });
         app.editor.flush();
         const time = performance.now() - start; ${frame} return time;`,
        [i],
      ),
    );
  }
  for (let i = 0; i < rounds; i++) {
    result.drags.push(
      await inPage(`
        const app = window.app, steps = 60, start = performance.now();
        for (let s = 0; s < steps; s++) {
          app.styleChanges.preview({ opacity: 0.3 + (0.7 * s) / steps });
          ${frame}
        }
        const seconds = (performance.now() - start) / 1000;
        app.styleChanges.commit({ opacity: 1 });
        ${frame}
        return steps / seconds;`),
    );
  }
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
