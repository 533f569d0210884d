// A 10,000-shape page drawn through the document exports on a canvas of the real web view: ms per
// draw (each draw re-renders every shape, then replays the page), median of five after a warm-up.
// usage: xvfb-run -a -s "-screen 0 1600x1200x24" node tests/e2e/bench/document_page.mjs
import { launchApp, makeHome, removeHome, withEngine } from '../lib/app.mjs';

const home = makeHome();
const app = await launchApp({ home });
try {
  for (const type of ['Rectangle', 'Ellipse']) {
    const result = await app.session.executeAsync(
      withEngine(
        `
        const children = [];
        for (let i = 0; i < 10000; i++) {
          children.push({ id: 's' + i, type: '${type}', parent: 'page', left: (i % 100) * 12, top: Math.floor(i / 100) * 9,
            width: 10, height: 7, fillColor: '#ff8800', fillStyle: 'solid' });
        }
        const text = JSON.stringify({ id: 'doc', type: 'Doc', children: [{ id: 'page', type: 'Page', parent: 'doc', children }] });
        const canvas = document.createElement('canvas');
        canvas.width = 1200;
        canvas.height = 900;
        document.body.appendChild(canvas);
        let start = performance.now();
        const handle = engine.loadDocument(text);
        const loadMs = performance.now() - start;
        engine.drawDocumentPage(handle, 'page', canvas, { ratio: 1 });  // warm-up
        const runs = [];
        for (let r = 0; r < 5; r++) {
          start = performance.now();
          engine.drawDocumentPage(handle, 'page', canvas, { ratio: 1 });
          canvas.getContext('2d').getImageData(0, 0, 1, 1);  // wait for the canvas to finish
          runs.push(performance.now() - start);
        }
        engine.releaseDocument(handle);
        canvas.remove();
        runs.sort((a, b) => a - b);
        return { loadMs: Math.round(loadMs), drawMs: runs.map((ms) => Math.round(ms)), medianMs: Math.round(runs[2]) };
    `,
        'bench',
      ),
    );
    console.log(type, JSON.stringify(result));
  }
} finally {
  await app.stop();
  removeHome(home);
}
