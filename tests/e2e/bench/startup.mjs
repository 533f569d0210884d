// Cold start to page loaded, median of N runs: from asking WebKitWebDriver for a session (which
// launches the program) until the page reports the engine's version.
// usage: xvfb-run -a node tests/e2e/bench/startup.mjs [runs]
import { launchApp, makeHome, removeHome } from '../lib/app.mjs';

const runs = Number(process.argv[2] ?? 5);
const times = [];
for (let i = 0; i < runs; i++) {
  const home = makeHome();
  const start = performance.now();
  const app = await launchApp({ home, waitForPage: false });
  await app.session.waitFor("const el = document.getElementById('engine-status'); return el && /^Engine /.test(el.textContent);", { intervalMs: 10 });
  times.push(performance.now() - start);
  await app.stop();
  removeHome(home);
}
times.sort((a, b) => a - b);
console.log(`cold start to page loaded: median ${times[Math.floor(times.length / 2)].toFixed(0)} ms over ${runs} runs (${times.map((t) => t.toFixed(0)).join(', ')})`);
