// A representative render script evaluated in the real web view's engine (µs per call).
// usage: xvfb-run -a node tests/e2e/bench/scripts.mjs
import { launchApp, makeHome, removeHome, withEngine } from '../lib/app.mjs';

const home = makeHome();
const app = await launchApp({ home });
try {
  const result = await app.session.executeAsync(
    withEngine(
      `
    engine.runRenderBenchScript(200);  // warm-up
    const runs = [];
    for (let i = 0; i < 5; i++) {
      const start = performance.now();
      engine.runRenderBenchScript(2000);
      runs.push(((performance.now() - start) / 2000) * 1000);
    }
    runs.sort((a, b) => a - b);
    return { medianMicroseconds: runs[2], runs };
  `,
      'bench',
    ),
  );
  console.log('render script in the web view:', JSON.stringify(result));
} finally {
  await app.stop();
  removeHome(home);
}
