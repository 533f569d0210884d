// Launch figure, median of N cold starts: from the program's process start (read from /proc, in
// 10 ms ticks) to the page's navigation start, to the end of the wait for the interface's faces
// (builds that mark it), to the interface's first frame, to the end of the start-up sequence (the
// last document reopened or Drafts shown) and to every built-in face loaded; and the driver's whole
// wait for the ready window. VELMO_BINARY names another build to measure.
// usage: xvfb-run -a -s "-screen 0 1600x1200x24" node tests/e2e/bench/launch.mjs [runs]
import { readFileSync } from 'node:fs';
import { launchApp, makeHome, removeHome, velmoBinary } from '../lib/app.mjs';
import { median } from '../lib/host.mjs';

const runs = Number(process.argv[2] ?? 5);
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

const rows = {
  webProcess: [],
  navigation: [],
  interfaceFonts: [],
  firstFrame: [],
  fontsLoaded: [],
  appReady: [],
  driver: [],
};
for (let i = 0; i < runs; i++) {
  const home = makeHome();
  const asked = Date.now();
  const app = await launchApp({ home, waitForPage: false });
  try {
    const pid = app.programPids().find((p) => commandOf(p) === velmoBinary);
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
    rows.driver.push(Date.now() - asked);
    rows.appReady.push(ready - started);
    rows.firstFrame.push((await mark('velmo:first-render')) - started);
    // Marked before the first frame by the builds that wait for the interface's faces alone.
    const interfaceFonts = await app.session.execute(
      `const m = performance.getEntriesByName('velmo:interface-fonts-loaded')[0];
       return m ? performance.timeOrigin + m.startTime : 0;`,
    );
    if (interfaceFonts) rows.interfaceFonts.push(interfaceFonts - started);
    rows.fontsLoaded.push((await mark('velmo:fonts-loaded')) - started);
    if (webPid) rows.webProcess.push(processStart(webPid) - started);
    rows.navigation.push((await app.session.execute('return performance.timeOrigin;')) - started);
  } finally {
    await app.stop();
    removeHome(home);
  }
}
const all = (list) => list.map((t) => t.toFixed(0)).join(', ');
const line = (label, list) =>
  console.log(`${label}: median ${median(list).toFixed(0)} ms over ${runs} runs (${all(list)})`);
line('process start to the web process start', rows.webProcess);
line('process start to navigation start', rows.navigation);
if (rows.interfaceFonts.length) line("process start to the interface's faces loaded", rows.interfaceFonts);
line('process start to the interface first frame', rows.firstFrame);
line('process start to all font faces loaded', rows.fontsLoaded);
line('process start to app ready', rows.appReady);
line('driver asked for a session to app ready seen', rows.driver);
