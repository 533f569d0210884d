// Record + replay of 10,000 mixed shapes on a canvas of the real web view (ms per repaint) and the
// memory of those display lists, in both crossing modes.
// usage: xvfb-run -a -s "-screen 0 1600x1200x24" node tests/e2e/bench/display_lists.mjs
import { launchApp, makeHome, removeHome, withEngine } from '../lib/app.mjs';

const RUNS = 5; // the first warms up and is left out
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const home = makeHome();
const app = await launchApp({ home });
try {
  // Direct mode crosses into JavaScript for every call: one replay of 10,000 shapes takes seconds.
  await app.session.command('POST', '/timeouts', { script: 600000 });
  for (const mode of ['buffer', 'direct']) {
    // One replay per script, so the page shows a frame between them: several replays queued in one
    // task (3.5 million calls in direct mode) made the web process's compositor crash here.
    const runs = [];
    for (let run = 0; run < RUNS; ++run) {
      runs.push(
        await app.session.executeAsync(
          withEngine(
            `
            let canvas = document.getElementById('display-list-bench');
            if (!canvas) {
              canvas = document.createElement('canvas');
              canvas.id = 'display-list-bench';
              canvas.width = 1200;
              canvas.height = 900;
              document.body.appendChild(canvas);
            }
            return engine.benchmarkDisplayLists(canvas, 10000, 1, { mode: '${mode}' });
        `,
            'bench',
          ),
        ),
      );
    }
    const measured = runs.slice(1);
    const summary = Object.fromEntries(
      ['replayMs', 'recordMs', 'listBytes'].map((key) => [key, median(measured.map((r) => r[key]))]),
    );
    console.log(mode, JSON.stringify(summary));
  }
} finally {
  await app.stop();
  removeHome(home);
}
