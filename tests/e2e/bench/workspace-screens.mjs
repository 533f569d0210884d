// The file browser over a folder of 1,000 documents of a few hundred shapes each, in the real
// window (test build page): time from choosing the folder to the first screen of cards, time
// until their pictures are in, the longest gap between animation frames meanwhile (the stall a
// user would feel), and the time to page through all of them and back.
// usage: xvfb-run -a -s "-screen 0 1600x1200x24" node tests/e2e/bench/workspace-screens.mjs
import { mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { launchApp, makeHome, removeHome } from '../lib/app.mjs';
import { median } from '../lib/host.mjs';

const home = makeHome();
const ws = join(home, 'Documents', 'Velmo');
const shapes = Array.from({ length: 300 }, (_, i) => ({
  id: `shape${i}`,
  type: 'Rectangle',
  left: (i % 20) * 40,
  top: Math.floor(i / 20) * 40,
  width: 30,
  height: 30,
  fillColor: i % 2 ? '$blue5' : '$red5',
  fillStyle: i % 3 ? 'solid' : 'hachure',
}));
const doc = JSON.stringify({
  id: 'doc',
  type: 'Doc',
  children: [{ id: 'page', type: 'Page', name: 'Page 1', size: null, children: shapes }],
});

// The resident memory of the program's processes (those running with this run's home folder), in MB.
function residentMB() {
  let kb = 0;
  for (const pid of readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      if (!readFileSync(`/proc/${pid}/environ`, 'utf8').split('\0').includes(`HOME=${home}`)) continue;
      const match = /VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'));
      if (match) kb += Number(match[1]);
    } catch {
      // gone, or not ours to read
    }
  }
  return Math.round(kb / 1024);
}
mkdirSync(join(ws, 'Big'), { recursive: true });
for (let i = 0; i < 1000; i++) writeFileSync(join(ws, 'Big', `Document ${i}.velmo`), doc);

const app = await launchApp({ home });
try {
  const { session } = app;
  await session.command('POST', '/timeouts', { script: 600000 });
  await session.setWindowRect({ width: 1280, height: 900 });
  await session.navigate(new URL('/gallery.html?screen=workspace', await session.url()).href);
  await session.waitFor(`return !!document.querySelector('.file-entry-tree-node[data-id$="/Big"]');`);
  const runs = [];
  for (let run = 0; run < 5; run++) {
    const result = await session.executeAsync(
      `const done = arguments[arguments.length - 1];
       const big = arguments[0];
       (async () => {
         // Leave the folder first so choosing it lists it again.
         document.querySelector('[data-view="trash"]').click();
         while (!document.querySelector('.folder-view')?.dataset.folder?.endsWith('/.trash')) await new Promise((r) => setTimeout(r, 20));
         await new Promise((r) => setTimeout(r, 300));
         let longest = 0, last = performance.now(), frames = true;
         const tick = (t) => { longest = Math.max(longest, t - last); last = t; if (frames) requestAnimationFrame(tick); };
         requestAnimationFrame(tick);
         const start = performance.now();
         document.querySelector('.file-entry-tree-node[data-id="' + big + '"] > .file-entry-tree-node-item').click();
         const until = async (test) => { while (!test()) await new Promise((r) => setTimeout(r, 5)); return performance.now() - start; };
         const firstScreen = await until(() => document.querySelectorAll('.file-card').length >= 50);
         const visible = () => Array.from(document.querySelectorAll('.file-card')).filter((c) => c.getBoundingClientRect().top < innerHeight);
         const pictures = await until(() => visible().every((c) => c.querySelector('[data-thumbnail]')?.dataset.thumbnail !== 'loading'));
         frames = false;
         const viewport = document.querySelector('.folder-view [data-slot=scroll-area-viewport]');
         const pageStart = performance.now();
         while (document.querySelectorAll('.file-card').length < 1000) {
           viewport.scrollTop = viewport.scrollHeight;
           await new Promise((r) => setTimeout(r, 20));
           if (performance.now() - pageStart > 120000) break;
         }
         viewport.scrollTop = 0;
         const paging = performance.now() - pageStart;
         done({ firstScreen, pictures, longestFrameGap: longest, paging, cards: document.querySelectorAll('.file-card').length });
       })().catch((e) => done({ error: String(e && e.stack || e) }));`,
      [join(ws, 'Big')],
    );
    if (result.error) throw new Error(result.error);
    result.residentMB = residentMB();
    runs.push(result);
  }
  for (const key of ['firstScreen', 'pictures', 'longestFrameGap', 'paging']) {
    const values = runs.map((r) => r[key]);
    console.log(
      `${key}: median ${median(values).toFixed(0)} ms, ${values.length} runs, min ${Math.min(...values).toFixed(0)}, max ${Math.max(...values).toFixed(0)}`,
    );
  }
  console.log(`cards after paging: ${runs.map((r) => r.cards).join(', ')}`);
  console.log(`resident memory after each run (MB): ${runs.map((r) => r.residentMB).join(', ')}`);
} finally {
  await app.stop();
  removeHome(home);
}
