// The file browser over a folder of 1,000 documents of a few hundred shapes each, in the real
// window (test build page). Each run chooses the folder and reports: the time to the first screen
// of cards and the longest gap between animation frames until then (listing the folder and
// showing the first cards), the time until their pictures are in and the longest gap while they
// fill in after the first screen (the stall a user would feel), the same while paging through all 1,000 by scrolling
// to the end, the time until the last screen's pictures are in once there, and after scrolling
// back to the top the resident memory of the web process (where the page's JavaScript and the
// engine run; WebKit gives the page no heap figure) and of all the program's processes; and the CPU
// time of the program's threads while the first screen fills in and while paging.
// usage: xvfb-run -a -s "-screen 0 1600x1200x24" node tests/e2e/bench/workspace-screens.mjs [runs]
import { mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { launchApp, makeHome, removeHome } from '../lib/app.mjs';
import { median } from '../lib/host.mjs';

const runCount = Number(process.argv[2] ?? 3);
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

// Resident memory in MB of the program's processes (those running with this run's home folder):
// the web process alone, and all of them.
function residentMB() {
  let web = 0;
  let all = 0;
  for (const pid of readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      if (!readFileSync(`/proc/${pid}/environ`, 'utf8').split('\0').includes(`HOME=${home}`)) continue;
      const status = readFileSync(`/proc/${pid}/status`, 'utf8');
      const kb = Number(/VmRSS:\s+(\d+)/.exec(status)?.[1] ?? 0);
      all += kb;
      if (/^Name:\s+WebKitWebProces/m.test(status)) web += kb;
    } catch {
      // gone, or not ours to read
    }
  }
  return { web: Math.round(web / 1024), all: Math.round(all / 1024) };
}
// CPU time in seconds of the program's threads (those with this run's home folder), by process
// and thread name (numbered threads of a pool summed): where a fill-in's time goes, main thread
// or helpers (the web process's compiler and painting threads show by name).
function threadCpu() {
  const seconds = new Map();
  for (const pid of readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      if (!readFileSync(`/proc/${pid}/environ`, 'utf8').split('\0').includes(`HOME=${home}`)) continue;
      const program = readFileSync(`/proc/${pid}/comm`, 'utf8').trim();
      for (const tid of readdirSync(`/proc/${pid}/task`)) {
        const stat = readFileSync(`/proc/${pid}/task/${tid}/stat`, 'utf8');
        const name = stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')')).replace(/\d+$/, 'N');
        const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
        const key = `${program}/${name}`;
        seconds.set(key, (seconds.get(key) ?? 0) + (Number(fields[11]) + Number(fields[12])) / 100);
      }
    } catch {
      // gone, or not ours to read
    }
  }
  return seconds;
}
// The threads that took more than a tenth of a second between two readings, most first.
const busiest = (before, after) =>
  [...after]
    .map(([key, value]) => [key, value - (before.get(key) ?? 0)])
    .filter(([, value]) => value > 0.1)
    .sort((a, b) => b[1] - a[1])
    .map(([key, value]) => `${key} ${value.toFixed(1)}`)
    .join(', ');
mkdirSync(join(ws, 'Big'), { recursive: true });
for (let i = 0; i < 1000; i++) writeFileSync(join(ws, 'Big', `Document ${i}.velmo`), doc);

const app = await launchApp({ home });
try {
  const { session } = app;
  await session.command('POST', '/timeouts', { script: 280000 });
  await session.setWindowRect({ width: 1280, height: 900 });
  await session.navigate(new URL('/gallery.html?screen=workspace', await session.url()).href);
  await session.waitFor(`return !!document.querySelector('.file-entry-tree-node[data-id$="/Big"]');`);
  console.log(
    `long-task entries in this web view: ${await session.execute(
      "return typeof PerformanceObserver !== 'undefined' && PerformanceObserver.supportedEntryTypes.includes('longtask');",
    )}`,
  );
  // Each phase is one script (a driver call has to answer within minutes); the frame probe lives
  // on in the page between them. A wait that gives up reports -1.
  const phase = (body) =>
    session.executeAsync(
      `const done = arguments[arguments.length - 1];
       const big = arguments[0];
       const pause = (ms) => new Promise((r) => setTimeout(r, ms));
       const b = window.bench;
       const since = (t0, limit) => async (test) => {
         while (!test()) { if (performance.now() - t0 > limit) return -1; await pause(5); }
         return performance.now() - t0;
       };
       const viewport = () => document.querySelector('.folder-view [data-slot=scroll-area-viewport]');
       // The cards inside the scrolled area's visible part.
       const shown = () => {
         const seen = viewport().getBoundingClientRect();
         return Array.from(document.querySelectorAll('.file-card')).filter((c) => {
           const r = c.getBoundingClientRect();
           return r.bottom > seen.top && r.top < seen.bottom;
         });
       };
       const drawn = () => shown().every((c) => c.querySelector('[data-thumbnail]')?.dataset.thumbnail !== 'loading');
       (async () => { ${body} })().catch((e) => done({ error: String(e && e.stack || e) }));`,
      [join(ws, 'Big')],
    );
  const runs = [];
  for (let run = 0; run < runCount; run++) {
    const result = {};
    const steps = [
      // Leave the folder first so choosing it lists it again; start the frame probe.
      `document.querySelector('[data-view="trash"]').click();
       while (!document.querySelector('.folder-view')?.dataset.folder?.endsWith('/.trash')) await pause(20);
       await pause(500);
       window.bench = { longest: 0, last: performance.now(), frames: true };
       const tick = (t) => { const b = window.bench; b.longest = Math.max(b.longest, t - b.last); b.last = t; if (b.frames) requestAnimationFrame(tick); };
       requestAnimationFrame(tick);
       done({});`,
      // The first screen of cards, then their pictures.
      `const start = performance.now();
       document.querySelector('.file-entry-tree-node[data-id="' + big + '"] > .file-entry-tree-node-item').click();
       const firstScreen = await since(start, 60000)(() => document.querySelectorAll('.file-card').length >= 50);
       const firstScreenGap = b.longest; b.longest = 0;
       const pictures = await since(start, 200000)(drawn);
       const fillGap = b.longest; b.longest = 0;
       done({ firstScreen, firstScreenGap, pictures, fillGap });`,
      // Paging through all by scrolling to the end.
      `const start = performance.now();
       while (document.querySelectorAll('.file-card').length < 1000 && performance.now() - start < 200000) {
         viewport().scrollTop = viewport().scrollHeight;
         await pause(20);
       }
       viewport().scrollTop = viewport().scrollHeight;
       done({ paging: performance.now() - start, cards: document.querySelectorAll('.file-card').length });`,
      // The last screen's pictures, then back to the top.
      `const endPictures = await since(performance.now(), 250000)(drawn);
       const pagingGap = b.longest; b.longest = 0;
       viewport().scrollTop = 0;
       const topPictures = await since(performance.now(), 60000)(drawn);
       b.frames = false;
       done({ endPictures, pagingGap, topPictures });`,
    ];
    for (const [index, step] of steps.entries()) {
      const before = threadCpu();
      const out = await phase(step);
      if (out.error) throw new Error(out.error);
      Object.assign(result, out);
      if (index === 1)
        console.log(
          `run ${run + 1}: CPU seconds while the first screen filled in: ${busiest(before, threadCpu())}`,
        );
      if (index === 2)
        console.log(`run ${run + 1}: CPU seconds while paging: ${busiest(before, threadCpu())}`);
    }
    // Let the drawings still queued finish before reading memory.
    await new Promise((r) => setTimeout(r, 3000));
    result.resident = residentMB();
    console.log(
      `run ${run + 1}: ${JSON.stringify(result, (k, v) => (typeof v === 'number' ? Math.round(v) : v))}`,
    );
    runs.push(result);
  }
  for (const key of [
    'firstScreen',
    'firstScreenGap',
    'pictures',
    'fillGap',
    'paging',
    'endPictures',
    'pagingGap',
    'topPictures',
  ]) {
    const values = runs.map((r) => r[key]);
    console.log(
      `${key}: median ${median(values).toFixed(0)} ms, ${values.length} runs, min ${Math.min(...values).toFixed(0)}, max ${Math.max(...values).toFixed(0)}`,
    );
  }
  console.log(`cards after paging: ${runs.map((r) => r.cards).join(', ')}`);
  console.log(
    `resident memory after each run, web process / all (MB): ${runs.map((r) => `${r.resident.web}/${r.resident.all}`).join(', ')}`,
  );
} finally {
  await app.stop();
  removeHome(home);
}
