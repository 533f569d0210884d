// The editor's repaint in the real window: 10,000 sketchy shapes on a 1200 × 900 surface, Velmo's
// frame against a plain-JavaScript baseline in the same page and run. The baseline draws the same
// geometry (captured from one of Velmo's frames, sent call by call for the capture) from cached
// path objects, skipping paths outside the view. The page runs the test module (the product's
// engine with the test kit, which turns kept drawings off for the capture). Figures are medians in
// ms per frame over rounds that take turns, so that a change in the machine's load falls on every
// side alike; each frame is followed by a one-pixel read so the drawing is done when the clock
// stops; "floor" is filling the surface alone; "insert" is the median time to insert one shape
// and draw its frame, the read left out.
// usage: xvfb-run -a -s "-screen 0 1600x1200x24" node tests/e2e/bench/editor_repaint.mjs
import { launchApp, makeHome, removeHome } from '../lib/app.mjs';

const scene = `
  const children = [];
  for (let i = 0; i < 10000; i++) {
    children.push({ id: 's' + i, type: i % 2 ? 'Ellipse' : 'Rectangle', left: (i % 100) * 60, top: Math.floor(i / 100) * 60,
      width: 40, height: 40, roughness: 1, fillColor: '#a5d8ff', fillStyle: i % 3 ? 'solid' : 'hachure' });
  }
  return { id: 'bench', type: 'Doc', children: [{ id: 'p', type: 'Page', children }] };
`;

const run = `
  const done = arguments[arguments.length - 1];
  (async () => {
    const editor = window.app.editor;
    const testkit = window.app.engine.module;
    editor.setSize(1200, 900);
    const loadStart = performance.now();
    editor.loadFromJSON((() => { ${scene} })());
    const loadMs = performance.now() - loadStart;
    const screen = editor.surface.screen;
    const ctx = screen.getContext('2d');
    const layerPixels = editor.surface.layer.getContext('2d');
    // Both shown canvases: the page layer and the screen over it.
    const sync = () => { layerPixels.getImageData(0, 0, 1, 1); ctx.getImageData(0, 0, 1, 1); };
    // Each side's frames, n in all, in turns of n / rounds frames each.
    const medians = (sides, n, rounds) => {
      const times = sides.map(() => []);
      sides.forEach((fn) => { fn(); sync(); });
      for (let r = 0; r < rounds; r++) {
        sides.forEach((fn, s) => {
          for (let i = 0; i < n / rounds; i++) {
            const start = performance.now();
            fn();
            sync();
            times[s].push(performance.now() - start);
          }
        });
      }
      return times.map((t) => {
        t.sort((a, b) => a - b);
        return Math.round(t[Math.floor(t.length / 2)] * 10) / 10;
      });
    };

    // Capture the geometry of one frame with every shape in view, path by path.
    editor.setScale(0.15);
    editor.setOrigin(0, 0);
    editor.flush();
    const layer = editor.surface.layer.getContext('2d');
    // The view transform of the capture (origin 0, scale 0.15, one device pixel per layout pixel):
    // what a shape's own transform adds to it is kept with its paths.
    const inverseView = new DOMMatrix([0.15, 0, 0, 0.15, 0, 0]).inverse();
    const paths = [];
    let path = new Path2D();
    let bounds = [Infinity, Infinity, -Infinity, -Infinity];
    const grow = (...xy) => {
      for (let i = 0; i < xy.length; i += 2) {
        bounds[0] = Math.min(bounds[0], xy[i]); bounds[1] = Math.min(bounds[1], xy[i + 1]);
        bounds[2] = Math.max(bounds[2], xy[i]); bounds[3] = Math.max(bounds[3], xy[i + 1]);
      }
    };
    const record = (op, target, rule) => {
      const local = inverseView.multiply(layer.getTransform());
      const plain = Math.abs(local.a - 1) + Math.abs(local.b) + Math.abs(local.c) + Math.abs(local.d - 1) +
        Math.abs(local.e) + Math.abs(local.f) < 1e-6;
      const own = target instanceof Path2D;
      paths.push({ op, rule: typeof rule === 'string' ? rule : 'nonzero', path: own ? target : path,
        bounds: own || !plain ? null : bounds.slice(), local: plain ? null : local,
        strokeStyle: layer.strokeStyle, fillStyle: layer.fillStyle, lineWidth: layer.lineWidth,
        alpha: layer.globalAlpha, dash: layer.getLineDash(), cap: layer.lineCap, join: layer.lineJoin });
    };
    const patches = {
      beginPath: () => { path = new Path2D(); bounds = [Infinity, Infinity, -Infinity, -Infinity]; },
      moveTo: (x, y) => { path.moveTo(x, y); grow(x, y); },
      lineTo: (x, y) => { path.lineTo(x, y); grow(x, y); },
      bezierCurveTo: (a, b, c, d, x, y) => { path.bezierCurveTo(a, b, c, d, x, y); grow(a, b, c, d, x, y); },
      arc: (x, y, r, s, e, ccw) => { path.arc(x, y, r, s, e, ccw); grow(x - r, y - r, x + r, y + r); },
      rect: (x, y, w, h) => { path.rect(x, y, w, h); grow(x, y, x + w, y + h); },
      closePath: () => path.closePath(),
      stroke: (target) => record('stroke', target),
      fill: (target, rule) => record('fill', target, typeof target === 'string' ? target : rule),
    };
    for (const [name, patch] of Object.entries(patches)) {
      const original = layer[name];
      layer[name] = function (...args) { patch(...args); return original.apply(layer, args); };
    }
    testkit.testkitSetKeptDrawings(false);
    editor.invalidatePage();
    editor.flush();
    testkit.testkitSetKeptDrawings(true);
    for (const name of Object.keys(patches)) delete layer[name];

    // The baseline's own surface, beside the editor's.
    const base = document.createElement('canvas');
    base.width = 1200; base.height = 900;
    base.style.cssText = 'position:fixed;left:0;top:0;z-index:-1';
    document.body.appendChild(base);
    const bctx = base.getContext('2d');
    const baseline = (scale) => {
      bctx.setTransform(1, 0, 0, 1, 0, 0);
      bctx.fillStyle = '#ffffff';
      bctx.fillRect(0, 0, 1200, 900);
      const view = new DOMMatrix([scale, 0, 0, scale, 0, 0]);
      const right = 1200 / scale, bottom = 900 / scale;
      bctx.setTransform(view);
      for (const p of paths) {
        const b = p.bounds;
        if (b && (b[2] < 0 || b[0] > right || b[3] < 0 || b[1] > bottom)) continue;
        if (p.local) bctx.setTransform(view.multiply(p.local));
        bctx.globalAlpha = p.alpha;
        if (p.op === 'stroke') {
          bctx.strokeStyle = p.strokeStyle; bctx.lineWidth = p.lineWidth; bctx.setLineDash(p.dash);
          bctx.lineCap = p.cap; bctx.lineJoin = p.join;
          bctx.stroke(p.path);
        } else {
          bctx.fillStyle = p.fillStyle;
          bctx.fill(p.path, p.rule);
        }
        if (p.local) bctx.setTransform(view);
      }
      bctx.getImageData(0, 0, 1, 1);
    };

    const results = { load: Math.round(loadMs), paths: paths.length, culledPaths: paths.filter((p) => p.bounds).length,
      ratio: window.devicePixelRatio };
    for (const [name, scale, n, rounds] of [['zoom 1', 1, 30, 6], ['all visible', 0.15, 8, 4]]) {
      editor.setScale(scale);
      editor.setOrigin(0, 0);
      editor.flush();
      const [velmo, calls, overlay, plain, floor] = medians([
        () => { editor.invalidatePage(); editor.flush(); },
        // The same frame with every call sent, as before kept drawings.
        () => {
          testkit.testkitSetKeptDrawings(false);
          editor.invalidatePage();
          editor.flush();
          testkit.testkitSetKeptDrawings(true);
        },
        () => { editor.repaint(); editor.flush(); },
        () => baseline(scale),
        () => { ctx.fillStyle = '#ffffff'; ctx.fillRect(0, 0, 1200, 900); },
      ], n, rounds);
      results[name] = { velmo, baseline: plain, ratio: Math.round(velmo / plain * 100) / 100,
        callByCall: calls, callByCallRatio: Math.round(calls / plain * 100) / 100, overlayOnly: overlay,
        overlayRatio: Math.round(overlay / velmo * 100) / 100, floor, shapesDrawn: editor.paintStats().shapesDrawn };
    }
    // Inserting one shape (a duplicate, undone after each) to the end of its frame, before the
    // read: the engine's part.
    editor.setScale(1);
    editor.setOrigin(0, 0);
    editor.flush();
    const inserts = [];
    for (let i = 0; i < 12; i++) {
      const start = performance.now();
      editor.actions.duplicate(['s' + i * 7], 10, 10);
      editor.flush();
      inserts.push(performance.now() - start);
      sync();
      editor.undo();
      editor.flush();
      sync();
    }
    inserts.sort((a, b) => a - b);
    results.insert = Math.round(inserts[6] * 10) / 10;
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
  await session.navigate(new URL('/editor.html?engine=test', url).href);
  await session.waitFor('return !!(window.app && window.app.editor);');
  console.log(JSON.stringify(await session.executeAsync(run), null, 1));
} finally {
  await app.stop();
  removeHome(home);
}
