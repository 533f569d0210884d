// "shape:move-right-1px" on 1,000 selected shapes in the application window, run by id through
// the command manager: the move action, the menu refresh after the command, and the frame drawn;
// then also the work the edit leaves for after the event (the inspector's reading of the selection
// and the second menu refresh), up to the next task. Also the menu refresh alone, to tell its share.
// usage: xvfb-run -a -s "-screen 0 1600x1200x24" node tests/e2e/bench/move_command.mjs [rounds]
import { launchApp, makeHome, removeHome } from '../lib/app.mjs';

const rounds = Number(process.argv[2] ?? 30);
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
  const result = await inPage(
    `const app = window.app, editor = app.editor, moves = [], settled = [], menus = [];
     if (editor.selection.size() !== 1000) throw new Error('expected 1,000 selected shapes');
     const before = editor.shape('r0').left;
     for (let i = 0; i < args[0]; i++) {
       const start = performance.now();
       await app.commands.execute('shape:move-right-1px');
       editor.flush();
       moves.push(performance.now() - start);
       await new Promise((r) => setTimeout(r, 0));
       settled.push(performance.now() - start);
       await new Promise((r) => requestAnimationFrame(r));
     }
     for (let i = 0; i < args[0]; i++) {
       const start = performance.now();
       app.updateMenu();
       menus.push(performance.now() - start);
     }
     return { moves, settled, menus, moved: editor.shape('r0').left - before };`,
    [rounds],
  );
  const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
  console.log(
    JSON.stringify({
      rounds,
      moved: result.moved,
      moveMedianMs: +median(result.moves).toFixed(2),
      moveMinMs: +Math.min(...result.moves).toFixed(2),
      withDeferredMedianMs: +median(result.settled).toFixed(2),
      menuRefreshMedianMs: +median(result.menus).toFixed(2),
    }),
  );
} finally {
  await app.stop();
  removeHome(home);
}
