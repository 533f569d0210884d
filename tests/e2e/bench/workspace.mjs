// Workspace listings over a generated tree in the real window (medians of several runs): the bridge
// round trip, a folder of 1,000 documents, the folder tree of 1,000 folders, a search over 10,000
// documents, and sorting 10,000 entries by name.
// usage: xvfb-run -a -s "-screen 0 1280x900x24" node tests/e2e/bench/workspace.mjs
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { launchApp, makeHome, removeHome } from '../lib/app.mjs';
import { median } from '../lib/host.mjs';

const home = makeHome();
const ws = join(home, 'Documents', 'Velmo');

// flat/: 1,000 documents. tree/: 10 × 10 × 10 folders (1,110 in all). many/: 100 folders of 100
// documents each (10,000).
const doc = '{"type":"Doc","children":[]}';
mkdirSync(join(ws, 'flat'), { recursive: true });
for (let i = 0; i < 1000; i++) writeFileSync(join(ws, 'flat', `Document ${i}.velmo`), doc);
for (let a = 0; a < 10; a++)
  for (let b = 0; b < 10; b++)
    for (let c = 0; c < 10; c++)
      mkdirSync(join(ws, 'tree', `A${a}`, `B${b}`, `C${c}`), {
        recursive: true,
      });
for (let f = 0; f < 100; f++) {
  mkdirSync(join(ws, 'many', `Folder ${f}`), { recursive: true });
  for (let i = 0; i < 100; i++) writeFileSync(join(ws, 'many', `Folder ${f}`, `Plan ${f}-${i}.velmo`), doc);
}

const app = await launchApp({ home });
try {
  const { session } = app;
  // Several slow runs fit in one script call.
  await session.command('POST', '/timeouts', { script: 600000 });
  await session.waitFor('return !!(window.api && window.api.workspace && window.workspaceStores);');
  // Runs `body` (an async function body over `files`, `ipc`, `ws`) `runs` times; resolves with the
  // page-clock durations and the last result's `size`.
  const measure = async (runs, body) => {
    const result = await session.executeAsync(
      `const [ws, runs, done] = arguments;
       const files = window.api.workspace, ipc = window.__VELMO_IPC__;
       const step = async () => { ${body} };
       (async () => {
         await window.workspaceStores.setupWorkspace(ws);
         const times = [];
         let size;
         for (let i = 0; i < runs; i++) {
           const t = performance.now();
           const out = await step();
           times.push(typeof out === 'object' && out && 'time' in out ? out.time : performance.now() - t);
           size = typeof out === 'object' && out ? out.size : out;
         }
         done({ times, size });
       })().catch((e) => done({ error: String(e && e.stack || e) }));`,
      [ws, runs],
    );
    if (result.error) throw new Error(result.error);
    return result;
  };
  const report = (label, { times, size }, digits = 1) =>
    console.log(
      `${label}${size === undefined ? '' : ` (${size})`}: median ${median(times).toFixed(digits)} ms, ${times.length} runs, min ${Math.min(...times).toFixed(digits)}, max ${Math.max(...times).toFixed(digits)}`,
    );

  // One small command, timed in batches of 20 (the page clock is coarse).
  report(
    'bridge round trip, fs exists',
    await measure(
      10,
      `
    const t = performance.now();
    for (let i = 0; i < 20; i++) await ipc.invoke('plugin:fs|exists', { path: ws });
    return { time: (performance.now() - t) / 20 };`,
    ),
    3,
  );
  report('getFiles, documents', await measure(7, `return (await files.getFiles(ws + '/flat')).length;`));
  report(
    'getFolders recursive, folders',
    await measure(
      5,
      `
    const count = (list) => list.reduce((n, e) => n + 1 + (e.children ? count(e.children) : 0), 0);
    return count(await files.getFolders(ws + '/tree', true));`,
    ),
  );
  report(
    'searchFiles, matches',
    await measure(3, `return (await files.searchFiles(ws + '/many', 'plan')).length;`),
  );
  // Names in scrambled order; only the sort is timed.
  report(
    'sortFiles by name, entries',
    await measure(
      9,
      `
    const base = files.createFileEntry({ fullPath: ws + '/x.velmo' });
    const list = Array.from({ length: 10000 }, (_, i) => ({ ...base, name: 'Plan ' + ((i * 7919) % 10000) }));
    const t = performance.now();
    files.sortFiles(list, { field: 'name', direction: 'asc' });
    return { time: performance.now() - t, size: list.length };`,
    ),
    2,
  );
} finally {
  await app.stop();
  removeHome(home);
}
