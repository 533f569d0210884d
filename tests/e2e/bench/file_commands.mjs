// Saving and opening a 10,000-shape document in the real window through the document commands:
// "file:save" from the command to the host's answer (the bytes written, flushed and renamed into
// place), timed once the edit before it has been drawn, with its parts (the document's bytes;
// the host's write of them); "file:open" from the command to the next animation frame after it, with its
// parts (the host's read; the editor's load, which draws the first frame). Milliseconds, median of
// 9 runs over two files in turn; the first runs warm up.
// usage: xvfb-run -a node tests/e2e/bench/file_commands.mjs
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { launchApp, makeHome, removeHome, withEngine } from '../lib/app.mjs';

const home = makeHome();
const app = await launchApp({ home });
try {
  const { session } = app;
  await session.waitFor('return !!(window.app && window.app.stores.appState.getState().appReady);', {
    timeoutMs: 30000,
  });
  const text = await session.executeAsync(withEngine('return engine.benchDocument(10000);', 'bench'));
  if (typeof text !== 'string') throw new Error(JSON.stringify(text));
  const drafts = join(home, 'Documents', 'Velmo', 'Drafts');
  const paths = ['A.velmo', 'B.velmo'].map((name) => join(drafts, name));
  for (const path of paths) writeFileSync(path, text);
  // Each step is its own script: on a busy machine a whole run can outlast the driver's script
  // time limit.
  const step = async (body, args) => {
    const result = await session.executeAsync(
      `const args = [...arguments]; const done = args.pop();
       const app = window.app;
       const frame = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));
       const settle = async () => { await frame(); await frame(); await new Promise((r) => setTimeout(r, 300)); };
       (async () => { ${body} })().then(done, (e) => done({ error: String(e && e.stack || e) }));`,
      args,
    );
    if (result && result.error) throw new Error(result.error);
    return result;
  };
  const runs = [];
  for (let run = 0; run < 9; run++) {
    const [path, other] = [paths[run % 2], paths[(run + 1) % 2]];
    const open = await step(
      `const start = performance.now();
       await app.commands.execute('file:open', { filePath: args[0] });
       await frame();
       const open = performance.now() - start;
       if (app.stores.editor.getState().workingFile?.fullPath !== args[0]) throw new Error('not opened: ' + args[0]);
       await settle();
       return open;`,
      [path],
    );
    const save = await step(
      `const e = app.editor;
       e.actions.update({ name: 'Page ' + args[0] }, [e.getCurrentPage()]);
       await settle();
       const start = performance.now();
       await app.commands.execute('file:save');
       const save = performance.now() - start;
       if (app.stores.editor.getState().modified) throw new Error('not saved');
       await settle();
       return save;`,
      [run],
    );
    // The parts, on the other file: the host's read, the editor's load with its first frame,
    // the document's bytes, and the host's write of them.
    const parts = await step(
      `const e = app.editor;
       let start = performance.now();
       const read = await window.api.workspace.readBytes(args[0]);
       const readMs = performance.now() - start;
       start = performance.now();
       e.loadFromBytes(read);
       const load = performance.now() - start;
       await settle();
       start = performance.now();
       const saved = e.saveToBytes();
       const bytes = performance.now() - start;
       start = performance.now();
       await window.api.workspace.writeFile(args[0], saved);
       const write = performance.now() - start;
       return { read: readMs, load, bytes, write };`,
      [other],
    );
    runs.push({ open, save, ...parts });
  }
  const median = (key) =>
    Math.round(runs.map((r) => r[key]).sort((a, b) => a - b)[Math.floor(runs.length / 2)]);
  const result = {
    megabytes: text.length / 1e6,
    openMs: median('open'),
    readMs: median('read'),
    loadMs: median('load'),
    saveMs: median('save'),
    bytesMs: median('bytes'),
    writeMs: median('write'),
    opens: runs.map((r) => Math.round(r.open)),
    saves: runs.map((r) => Math.round(r.save)),
  };
  console.log('10,000-shape document through the file commands:', JSON.stringify(result));
} finally {
  await app.stop();
  removeHome(home);
}
