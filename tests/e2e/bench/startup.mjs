// Cold start, median of N runs: from asking WebKitWebDriver for a session (which launches the
// program) until the page reports the engine's version; and, read from the page's own timeline,
// from the start of the page load until every built-in font face has loaded and until the first
// frame of the interface.
// usage: xvfb-run -a node tests/e2e/bench/startup.mjs [runs]
import { launchApp, makeHome, removeHome } from '../lib/app.mjs';

const runs = Number(process.argv[2] ?? 5);
const times = [];
const fontTimes = [];
const paintTimes = [];
for (let i = 0; i < runs; i++) {
  const home = makeHome();
  const start = performance.now();
  const app = await launchApp({ home, waitForPage: false });
  await app.session.waitFor(
    "const el = document.getElementById('engine-status'); return el && /^Engine /.test(el.textContent);",
    { intervalMs: 10 },
  );
  times.push(performance.now() - start);
  const fontsLoaded = await app.session.waitFor(
    "const m = performance.getEntriesByName('velmo:fonts-loaded')[0]; return m ? m.startTime : 0;",
    { intervalMs: 10 },
  );
  fontTimes.push(fontsLoaded);
  paintTimes.push(
    await app.session.waitFor(
      "const m = performance.getEntriesByName('velmo:first-render')[0]; return m ? m.startTime : 0;",
      { intervalMs: 10 },
    ),
  );
  await app.stop();
  removeHome(home);
}
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
const all = (list) => list.map((t) => t.toFixed(0)).join(', ');
console.log(
  `cold start to page loaded: median ${median(times).toFixed(0)} ms over ${runs} runs (${all(times)})`,
);
console.log(
  `page load to all font faces loaded: median ${median(fontTimes).toFixed(0)} ms over ${runs} runs (${all(fontTimes)})`,
);
console.log(
  `page load to the interface's first frame: median ${median(paintTimes).toFixed(0)} ms over ${runs} runs (${all(paintTimes)})`,
);
