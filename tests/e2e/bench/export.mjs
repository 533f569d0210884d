// Image export in the real window, from an editor holding 10,000 sketchy shapes: 10 selected
// shapes to PNG bytes, the whole page to PNG at scale 1, and the whole page as SVG text. Each
// figure is the median in ms of a few runs, from the call to the finished file (planning, drawing,
// encoding, the bytes read back).
// usage: xvfb-run -a -s "-screen 0 1600x1200x24" node tests/e2e/bench/export.mjs
import { launchApp, makeHome, removeHome } from '../lib/app.mjs';

const run = `
  const done = arguments[arguments.length - 1];
  (async () => {
    const editor = window.app.editor;
    const children = [];
    for (let i = 0; i < 10000; i++) {
      children.push({ id: 's' + i, type: i % 2 ? 'Ellipse' : 'Rectangle', left: (i % 100) * 60, top: Math.floor(i / 100) * 60,
        width: 40, height: 40, roughness: 1, fillColor: '#a5d8ff', fillStyle: i % 3 ? 'solid' : 'hachure' });
    }
    editor.loadFromJSON({ id: 'bench', type: 'Doc', children: [{ id: 'p', type: 'Page', children }] });
    editor.setCurrentPage('p');
    const median = async (fn, n) => {
      const times = [];
      let last = null;
      for (let i = 0; i < n; i++) {
        const start = performance.now();
        last = await fn();
        times.push(performance.now() - start);
      }
      times.sort((a, b) => a - b);
      return { ms: Math.round(times[Math.floor(n / 2)]), last };
    };
    const bytes = async (blob) => (await blob.arrayBuffer()).byteLength;
    const results = {};
    editor.selection.select(['s4545', 's4546', 's4547', 's4548', 's4549', 's4645', 's4646', 's4647', 's4648', 's4649']);
    const ten = await median(async () => bytes(await editor.exportImage({})), 9);
    results.tenShapesPng = { ms: ten.ms, bytes: ten.last };
    editor.selection.deselectAll();
    const page = await median(async () => bytes(await editor.exportImage({})), 3);
    results.wholePagePng = { ms: page.ms, bytes: page.last };
    const svg = await median(async () => (await editor.exportSvg({})).length, 3);
    results.wholePageSvg = { ms: svg.ms, characters: svg.last };
    return results;
  })().then(done, (error) => done({ error: String(error && error.stack || error) }));
`;

const home = makeHome();
const app = await launchApp({ home });
try {
  const { session } = app;
  await session.setWindowRect({ width: 1250, height: 950 });
  await session.command('POST', '/timeouts', { script: 600000 });
  const url = await session.url();
  await session.navigate(new URL('/editor.html', url).href);
  await session.waitFor('return !!(window.app && window.app.editor);');
  console.log(JSON.stringify(await session.executeAsync(run), null, 1));
} finally {
  await app.stop();
  removeHome(home);
}
