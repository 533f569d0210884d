// Launch figure, median of N cold starts: from the program's process start (read from /proc, in
// 10 ms ticks) to the page's navigation start, to the end of the wait for the interface's faces
// (builds that mark it), to the interface's first frame, to the end of the start-up sequence (the
// last document reopened or Drafts shown) and to every built-in face loaded; the page's own part of
// those (from navigation start); and the driver's whole wait for the ready window. VELMO_BINARY
// names another build to measure.
//   --vs BINARY   runs that build too, turn about with the first (A B A B ...), and gives each
//                 figure's ratio A/B pair by pair (a drifting machine load hits both alike)
//   --reopen N    every start reopens the last open document, one of N labelled shapes in three
//                 families (made by a first start that is not counted)
// usage: xvfb-run -a -s "-screen 0 1600x1200x24" node tests/e2e/bench/launch.mjs [runs] [--vs BINARY] [--reopen N]
import { readFileSync, writeFileSync } from 'node:fs';
import { parseArgs } from 'node:util';
import { launchApp, makeHome, removeHome, velmoBinary } from '../lib/app.mjs';
import { median } from '../lib/host.mjs';
import { runInPage, waitForAppReady } from '../lib/page.mjs';

const { values: options, positionals } = parseArgs({
  allowPositionals: true,
  options: { vs: { type: 'string' }, reopen: { type: 'string' } },
});
const runs = Number(positionals[0] ?? 5);
const binaries = [velmoBinary, ...(options.vs ? [options.vs] : [])];
const reopenShapes = options.reopen === undefined ? 0 : Number(options.reopen);
const ticksPerSecond = 100; // USER_HZ on Linux

// The wall-clock time (epoch ms) at which `pid` started.
function processStart(pid) {
  const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
  const startTicks = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[19]);
  const uptime = Number(readFileSync('/proc/uptime', 'utf8').split(' ')[0]);
  return Date.now() - (uptime - startTicks / ticksPerSecond) * 1000;
}

const commandOf = (pid) => {
  try {
    return readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0')[0];
  } catch {
    return '';
  }
};

// A page of `count` labelled rectangles in a grid, the labels in three families.
function labelledDocument(count) {
  const families = ['Inter', 'Newsreader', 'JetBrains Mono'];
  const children = Array.from({ length: count }, (_, i) => ({
    id: `s${i}`,
    type: 'Rectangle',
    left: (i % 20) * 130,
    top: Math.floor(i / 20) * 90,
    width: 120,
    height: 80,
    fontFamily: families[i % families.length],
    fontSize: 16,
    text: {
      type: 'doc',
      content: [{ type: 'paragraph', content: [{ type: 'text', text: `Label ${i} of the plan` }] }],
    },
  }));
  return { id: 'launch-doc', type: 'Doc', children: [{ id: 'page', type: 'Page', size: null, children }] };
}

// A home whose last open document is that page: a first start makes the document and remembers
// it as the working file, then the file is written with the document's text.
async function reopeningHome(binary) {
  const home = makeHome();
  const app = await launchApp({ home, binary });
  try {
    await waitForAppReady(app.session);
    await runInPage(app.session, "await app.commands.execute('file:new'); return 1;");
    const path = await runInPage(app.session, 'return app.stores.editor.getState().workingFile.fullPath;');
    await runInPage(app.session, 'await app.stores.editor.persistence.flush(); return 1;');
    const text = await runInPage(
      app.session,
      'app.editor.loadFromJSON(args[0]); return app.editor.saveToText();',
      [labelledDocument(reopenShapes)],
    );
    await app.stop();
    writeFileSync(path, text);
    return home;
  } catch (error) {
    await app.stop();
    removeHome(home);
    throw error;
  }
}

async function measure(binary, home) {
  const row = {};
  const asked = Date.now();
  const app = await launchApp({ home, binary, waitForPage: false });
  try {
    const pid = app.programPids().find((p) => commandOf(p) === binary);
    if (!pid) throw new Error('the program process was not found');
    const started = processStart(pid);
    // WebKit's web process, started by the program for the page.
    const webPid = app.programPids().find((p) => /WebKitWebProcess$/.test(commandOf(p)));
    const mark = (name) =>
      app.session.waitFor(
        `const m = performance.getEntriesByName(${JSON.stringify(name)})[0];
         return m ? performance.timeOrigin + m.startTime : 0;`,
        { intervalMs: 10, timeoutMs: 60000 },
      );
    const ready = await mark('velmo:app-ready');
    row.driver = Date.now() - asked;
    row.appReady = ready - started;
    row.firstFrame = (await mark('velmo:first-render')) - started;
    // Marked before the first frame by the builds that wait for the interface's faces alone.
    const interfaceFonts = await app.session.execute(
      `const m = performance.getEntriesByName('velmo:interface-fonts-loaded')[0];
       return m ? performance.timeOrigin + m.startTime : 0;`,
    );
    if (interfaceFonts) row.interfaceFonts = interfaceFonts - started;
    row.fontsLoaded = (await mark('velmo:fonts-loaded')) - started;
    if (webPid) row.webProcess = processStart(webPid) - started;
    row.navigation = (await app.session.execute('return performance.timeOrigin;')) - started;
    // The page's own part, which the page's code decides: the start of the process and of the web
    // process before it vary with the machine's load far more.
    row.pageFirstFrame = row.firstFrame - row.navigation;
    row.pageAppReady = row.appReady - row.navigation;
    if (reopenShapes) {
      const doc = await app.session.execute(
        'return window.app && window.app.editor ? window.app.editor.getDoc() : null;',
      );
      if (doc !== 'launch-doc') throw new Error(`the reopened document is not open: ${doc}`);
    }
  } finally {
    await app.stop();
  }
  return row;
}

const homes = [];
for (const binary of binaries) homes.push(reopenShapes ? await reopeningHome(binary) : null);
const rows = binaries.map(() => []);
try {
  for (let i = 0; i < runs; i++) {
    for (const [which, binary] of binaries.entries()) {
      const home = homes[which] ?? makeHome();
      try {
        rows[which].push(await measure(binary, home));
      } finally {
        if (!homes[which]) removeHome(home);
      }
    }
  }
} finally {
  for (const home of homes) if (home) removeHome(home);
}

const FIGURES = [
  ['webProcess', 'process start to the web process start'],
  ['navigation', 'process start to navigation start'],
  ['interfaceFonts', "process start to the interface's faces loaded"],
  ['firstFrame', 'process start to the interface first frame'],
  ['fontsLoaded', 'process start to all font faces loaded'],
  ['appReady', 'process start to app ready'],
  ['pageFirstFrame', 'navigation start to the interface first frame'],
  ['pageAppReady', 'navigation start to app ready'],
  ['driver', 'driver asked for a session to app ready seen'],
];
const all = (list) => list.map((t) => t.toFixed(0)).join(', ');
for (const [which, binary] of binaries.entries()) {
  if (binaries.length > 1) console.log(`${'AB'[which]}: ${binary}`);
  for (const [key, label] of FIGURES) {
    const list = rows[which].map((row) => row[key]).filter((t) => t !== undefined);
    if (list.length)
      console.log(`  ${label}: median ${median(list).toFixed(0)} ms over ${list.length} runs (${all(list)})`);
  }
}
if (binaries.length > 1) {
  console.log('A/B, pair by pair:');
  for (const [key, label] of FIGURES) {
    const ratios = rows[0].map((row, i) => row[key] / rows[1][i][key]).filter((r) => Number.isFinite(r));
    if (ratios.length)
      console.log(
        `  ${label}: median ${median(ratios).toFixed(2)} (${ratios.map((r) => r.toFixed(2)).join(', ')})`,
      );
  }
}
