// Opening a 10,000-shape document in the real web view through the documents facade: text →
// indexed document, and text → first paint of its page (ms, median of 5).
// usage: xvfb-run -a node tests/e2e/bench/document_file.mjs
import { launchApp, makeHome, removeHome, withEngine } from '../lib/app.mjs';

const home = makeHome();
const app = await launchApp({ home });
try {
  await app.session.setWindowRect({ width: 1300, height: 1000 });
  // The test build's engine check page offers the engine facade.
  await app.session.navigate(new URL('/engine-check.html', await app.session.url()).href);
  await app.session.waitFor('return !!window.velmoFacade;');
  const result = await app.session.executeAsync(
    withEngine(
      `
      const facade = new window.velmoFacade.Engine(engine);
      const canvas = document.createElement('canvas');
      canvas.width = 1200; canvas.height = 900;
      canvas.style.cssText = 'position:fixed;left:0;top:0;z-index:10;background:#fff';
      document.body.appendChild(canvas);
      const text = engine.benchDocument(10000);
      const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
      const opens = [], paints = [];
      for (let run = 0; run < 5; run++) {
        const start = performance.now();
        const doc = facade.openDocument(text);
        opens.push(performance.now() - start);
        doc.drawPage(doc.pages[0], canvas, { ratio: 1 });
        canvas.getContext('2d').getImageData(0, 0, 1, 1);  // waits for the drawing to finish
        paints.push(performance.now() - start);
        doc.close();
      }
      return { megabytes: text.length / 1e6, openMs: median(opens), firstPaintMs: median(paints), opens, paints };
    `,
      'bench',
    ),
  );
  console.log('10,000-shape document in the web view:', JSON.stringify(result));
} finally {
  await app.stop();
  removeHome(home);
}
