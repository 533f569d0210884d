// A card's picture of a page of 300 shapes (the folder bench's documents) made in the real web view
// at once and in steps of 8 ms, through the facade with the bench engine module: for each picture
// the one-shot time and, in steps, the longest piece of main-thread work by kind (begin: the
// document loaded aside; step; finish) and how many steps it took. The longest piece is what a
// frame or a key press waits for while a folder's cards fill in.
// usage: xvfb-run -a -s "-screen 0 1600x1200x24" node tests/e2e/bench/picture_steps.mjs [pictures]
import { launchApp, makeHome, removeHome, withEngine } from '../lib/app.mjs';
import { median } from '../lib/host.mjs';

const pictures = Number(process.argv[2] ?? 6);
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
const text = JSON.stringify({
  id: 'doc',
  type: 'Doc',
  children: [{ id: 'page', type: 'Page', name: 'Page 1', size: null, children: shapes }],
});

const home = makeHome();
const app = await launchApp({ home });
try {
  const { session } = app;
  await session.command('POST', '/timeouts', { script: 280000 });
  await session.navigate(new URL('/engine-check.html', await session.url()).href);
  await session.waitFor('return !!window.velmoFacade;');
  const result = await session.executeAsync(
    withEngine(
      `
      const facade = new window.velmoFacade.Engine(engine);
      const text = ${JSON.stringify(text)};
      const options = { targetWidth: 240, targetHeight: 160, ratio: 1 };
      const settle = (canvas) => canvas.getContext('2d').getImageData(0, 0, 1, 1);
      const timed = (work) => { const start = performance.now(); const value = work(); return [performance.now() - start, value]; };
      // The next frame, or 50 ms where the display shows none.
      const frame = () => new Promise((resolve) => { requestAnimationFrame(() => resolve()); setTimeout(resolve, 50); });
      const rows = [];
      const allSteps = [];
      for (let i = 0; i < ${pictures}; i++) {
        const once = document.createElement('canvas');
        const [onceMs] = timed(() => { facade.drawThumbnail(text, once, options); settle(once); });
        await frame();
        const canvas = document.createElement('canvas');
        const [beginMs, job] = timed(() => facade.beginThumbnail(text, canvas, options));
        let stepMs = 0;
        let settleStepMs = 0;
        let steps = 0;
        for (let done = false; !done; ) {
          await frame();
          const [ms, finished] = timed(() => job.step(8));
          const [settleMs] = timed(() => settle(canvas));
          stepMs = Math.max(stepMs, ms);
          allSteps.push(ms);
          settleStepMs = Math.max(settleStepMs, settleMs);
          steps++;
          done = finished;
        }
        await frame();
        const [finishMs] = timed(() => { job.finish(); settle(canvas); });
        job.release();
        rows.push({ onceMs, beginMs, stepMs, settleStepMs, finishMs, steps });
        await frame();
      }
      return { rows, allSteps };
    `,
      'bench',
    ),
  );
  if (result.error) throw new Error(result.error);
  const round = (ms) => Math.round(ms * 10) / 10;
  for (const row of result.rows) {
    console.log(
      `one-shot ${round(row.onceMs)} ms; in steps: begin ${round(row.beginMs)} ms, longest step ${round(row.stepMs)} ms (its pixels settled ${round(row.settleStepMs)} ms), ` +
        `finish ${round(row.finishMs)} ms, ${row.steps} steps`,
    );
  }
  const medianOf = (key) => round(median(result.rows.map((row) => row[key])));
  console.log(
    `median: one-shot ${medianOf('onceMs')} ms, begin ${medianOf('beginMs')} ms, longest step ${medianOf('stepMs')} ms, ` +
      `finish ${medianOf('finishMs')} ms; median of all ${result.allSteps.length} steps ${round(median(result.allSteps))} ms`,
  );
} finally {
  await app.stop();
  removeHome(home);
}
