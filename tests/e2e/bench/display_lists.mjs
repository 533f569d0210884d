// Record + replay of 10,000 mixed shapes on a canvas of the real web view (ms per repaint) and the
// memory of those display lists, in both crossing modes.
// usage: xvfb-run -a -s "-screen 0 1600x1200x24" node tests/e2e/bench/display_lists.mjs
import { launchApp, makeHome, removeHome, withEngine } from '../lib/app.mjs';

const home = makeHome();
const app = await launchApp({ home });
try {
  for (const mode of ['buffer', 'direct']) {
    const result = await app.session.executeAsync(
      withEngine(
        `
        const canvas = document.createElement('canvas');
        canvas.width = 1200;
        canvas.height = 900;
        document.body.appendChild(canvas);
        engine.benchmarkDisplayLists(canvas, 10000, 1, { mode: '${mode}' });  // warm-up
        return engine.benchmarkDisplayLists(canvas, 10000, 5, { mode: '${mode}' });
    `,
        'bench',
      ),
    );
    console.log(mode, JSON.stringify(result));
  }
} finally {
  await app.stop();
  removeHome(home);
}
