// A keystroke in the in-place text editor on a page of 10,000 sketchy rectangles, in the
// application window: the time from the key to the drawn frame, and what the engine did for it
// (frames drawn, page layers drawn again, shapes re-rendered); then, for comparison, a frame that
// only repaints the overlays over the cached page, timed the same way.
// usage: xvfb-run -a -s "-screen 0 1600x1200x24" node tests/e2e/bench/text_keystroke.mjs [keys]
import { loadRectanglePage, withBenchApp } from '../lib/pointer-bench.mjs';

const keys = Number(process.argv[2] ?? 20);
await withBenchApp(async (session) => {
  await loadRectanglePage(session, {
    shapes: 10000,
    columns: 100,
    prepare: "editor.selection.select(['r5050']); editor.focus()",
  });
  await session.keys(['\uE007']);
  await session.waitFor('return document.activeElement && document.activeElement.isContentEditable;');
  // Each key: typed through the page's input path, timed to the next drawn frame.
  const result = await session.executeAsync(
    `const [count, done] = arguments;
     const e = window.app.editor;
     const times = [], stats = [];
     const frame = () => new Promise((r) => requestAnimationFrame(() => r()));
     await frame(); await frame();
     for (let i = 0; i < count; i++) {
       const before = e.paintStats();
       const start = performance.now();
       document.execCommand('insertText', false, 'x');
       await frame();
       times.push(performance.now() - start);
       const after = e.paintStats();
       stats.push({ frames: after.frames - before.frames, pageLayers: after.pageLayers - before.pageLayers,
         renders: after.renders - before.renders });
     }
     // The same page's overlay-only frame: nothing changed, the cached page layer drawn again
     // under the overlays, timed the same way.
     const overlay = [];
     for (let i = 0; i < count; i++) {
       const start = performance.now();
       e.repaint();
       await frame();
       overlay.push(performance.now() - start);
     }
     done({ times, overlay, stats, text: e.shape('r5050').text });`,
    [keys],
  );
  const sorted = [...result.times].sort((a, b) => a - b);
  const median = sorted[Math.floor(sorted.length / 2)];
  const overlay = [...result.overlay].sort((a, b) => a - b);
  console.log(
    JSON.stringify({
      keys,
      medianMs: Math.round(median * 10) / 10,
      overlayOnlyMedianMs: Math.round(overlay[Math.floor(overlay.length / 2)] * 10) / 10,
      maxMs: Math.round(sorted[sorted.length - 1] * 10) / 10,
      perKey: result.stats[Math.floor(result.stats.length / 2)],
      all: result.stats,
      typed: JSON.stringify(result.text).length,
    }),
  );
});
