// "shape:move-right-1px" on 1,000 selected shapes in the application window, run by id through
// the command manager: the move action, the menu refresh after the command, and the frame drawn;
// then also the work the edit leaves for after the event (the inspector's reading of the selection
// and the second menu refresh), up to the next task. Also the menu refresh alone, to tell its share,
// and, from the engine module's entry points, the time inside the engine's move action and inside
// the frame (drawing the page: re-recording what changed and replaying it on the canvas).
// usage: xvfb-run -a -s "-screen 0 1600x1200x24" node tests/e2e/bench/move_command.mjs [rounds]
import { loadRectanglePage, withBenchApp } from '../lib/pointer-bench.mjs';

const rounds = Number(process.argv[2] ?? 30);
await withBenchApp(async (session) => {
  const inPage = async (body, args = []) => {
    const result = await session.executeAsync(
      `const args = [...arguments]; const done = args.pop();
       (async () => { ${body} })().then(done, (e) => done({ error: String(e) }));`,
      args,
    );
    if (result && result.error) throw new Error(result.error);
    return result;
  };
  await loadRectanglePage(session, { shapes: 1000, columns: 40, prepare: 'editor.selection.selectAll()' });
  const result = await inPage(
    `const app = window.app, editor = app.editor, moves = [], settled = [], menus = [];
     const engine = [], frames = [], module = editor.module;
     const call = module.editorCall, flush = module.editorFlush;
     let inMove = 0, inFrame = 0;
     module.editorCall = function (handle, name, callArgs) {
       if (name !== 'actions.moveByKey') return call.apply(this, arguments);
       const start = performance.now();
       try { return call.apply(this, arguments); } finally { inMove += performance.now() - start; }
     };
     module.editorFlush = function () {
       const start = performance.now();
       try { return flush.apply(this, arguments); } finally { inFrame += performance.now() - start; }
     };
     if (editor.selection.size() !== 1000) throw new Error('expected 1,000 selected shapes');
     const before = editor.shape('r0').left;
     for (let i = 0; i < args[0]; i++) {
       inMove = 0;
       inFrame = 0;
       const start = performance.now();
       await app.commands.execute('shape:move-right-1px');
       editor.flush();
       moves.push(performance.now() - start);
       engine.push(inMove);
       frames.push(inFrame);
       await new Promise((r) => setTimeout(r, 0));
       settled.push(performance.now() - start);
       await new Promise((r) => requestAnimationFrame(r));
     }
     for (let i = 0; i < args[0]; i++) {
       const start = performance.now();
       app.updateMenu();
       menus.push(performance.now() - start);
     }
     module.editorCall = call;
     module.editorFlush = flush;
     return { moves, settled, menus, engine, frames, moved: editor.shape('r0').left - before };`,
    [rounds],
  );
  const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
  console.log(
    JSON.stringify({
      rounds,
      moved: result.moved,
      moveMedianMs: +median(result.moves).toFixed(2),
      moveMinMs: +Math.min(...result.moves).toFixed(2),
      engineMoveMedianMs: +median(result.engine).toFixed(2),
      frameMedianMs: +median(result.frames).toFixed(2),
      withDeferredMedianMs: +median(result.settled).toFixed(2),
      menuRefreshMedianMs: +median(result.menus).toFixed(2),
    }),
  );
});
