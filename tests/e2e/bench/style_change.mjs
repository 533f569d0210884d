// A style change on 1,000 selected shapes in the application window: the time of a committed
// change (one click in the inspector: update action, remembered styles, selection hand-over and
// the frame drawn), and the frame rate while a slider drag previews a new value every frame.
// Committed changes are of two kinds: a stroke width (the sketch's hachure spacing follows it,
// so each shape is sketched again) and a fill colour (paint only). Beside each figure, from the
// engine module's entry points, the time inside the engine's update action, inside the reading
// of the selection's style fields, and inside the frame, with the part of the frame the page
// spent making kept drawings and drawing them; and the work an edit leaves for after the event,
// up to the next task.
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
  await session.command('POST', '/timeouts', { script: 600000 });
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
    // Start-up work that follows the first frame (faces, libraries fetched later) settles first.
    await new Promise((r) => setTimeout(r, 3000));
    // The engine's entries, timed: a window.benchParts record adds up the time in each.
    const module = editor.module;
    const parts = { update: 0, fields: 0, frame: 0, keep: 0, draw: 0 };
    window.benchParts = parts;
    const timed = (run, part) => function () {
      const start = performance.now();
      try { return run.apply(this, arguments); } finally { parts[part] += performance.now() - start; }
    };
    const call = module.editorCall;
    const update = timed(call, 'update'), fields = timed(call, 'fields');
    module.editorCall = function (handle, name) {
      if (name.startsWith('actions.') && name.endsWith('pdate')) return update.apply(this, arguments);
      if (name === 'selection.fields') return fields.apply(this, arguments);
      return call.apply(this, arguments);
    };
    module.editorFlush = timed(module.editorFlush, 'frame');
    if (module.velmoKeep) module.velmoKeep = timed(module.velmoKeep, 'keep');
    if (module.velmoDrawKept) module.velmoDrawKept = timed(module.velmoDrawKept, 'draw');`);
  const frame = 'await new Promise((r) => requestAnimationFrame(r));';
  const reset = 'const parts = window.benchParts; for (const key of Object.keys(parts)) parts[key] = 0;';
  const commits = async (values) => {
    const list = [];
    for (let i = 0; i < rounds; i++) {
      list.push(
        await inPage(
          `const app = window.app; ${reset} const start = performance.now();
           app.styleChanges.commit(args[0]);
           app.editor.flush();
           const time = performance.now() - start, inside = { ...parts };
           await new Promise((r) => setTimeout(r, 0));
           const settled = performance.now() - start;
           ${frame} return { time, settled, ...inside };`,
          [values(i)],
        ),
      );
    }
    return list;
  };
  const result = {
    widths: await commits((i) => ({ strokeWidth: 2 + (i % 5) })),
    colours: await commits((i) => ({ fillColor: ['$teal5', '$grape5', '$yellow5', '$indigo5'][i % 4] })),
    drags: [],
  };
  for (let i = 0; i < rounds; i++) {
    result.drags.push(
      await inPage(`
        const app = window.app, steps = 60;
        ${reset} const start = performance.now();
        for (let s = 0; s < steps; s++) {
          app.styleChanges.preview({ opacity: 0.3 + (0.7 * s) / steps });
          ${frame}
        }
        const seconds = (performance.now() - start) / 1000, inside = { ...parts };
        for (const key of Object.keys(inside)) inside[key] /= steps;
        app.styleChanges.commit({ opacity: 1 });
        ${frame}
        return { fps: steps / seconds, ...inside };`),
    );
  }
  const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
  const all = (list) => list.map((t) => t.toFixed(1)).join(', ');
  const split = (list) =>
    ['update', 'fields', 'frame', 'keep', 'draw']
      .map((part) => `${part} ${median(list.map((r) => r[part])).toFixed(1)}`)
      .join(', ');
  for (const { name, list } of [
    { name: 'stroke width', list: result.widths },
    { name: 'fill colour', list: result.colours },
  ]) {
    const times = list.map((r) => r.time);
    console.log(
      `committed ${name} change on 1,000 selected shapes: median ${median(times).toFixed(1)} ms over ${rounds} (${all(times)}); ` +
        `inside: ${split(list)} ms; with the work left for after the event ${median(list.map((r) => r.settled)).toFixed(1)} ms`,
    );
  }
  const fps = result.drags.map((r) => r.fps);
  console.log(
    `frame rate while previewing a drag on 1,000 shapes: median ${median(fps).toFixed(1)} fps over ${rounds} drags (${all(fps)}); ` +
      `inside, a step: ${split(result.drags)} ms`,
  );
} finally {
  await app.stop();
  removeHome(home);
}
