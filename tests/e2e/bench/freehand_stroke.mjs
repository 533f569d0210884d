// A freehand stroke drawn at pointer rate over a page of 10,000 sketchy rectangles, in the
// application window, timed move by move against an overlay-only frame (lib/pointer-bench.mjs).
// usage: xvfb-run -a -s "-screen 0 1600x1200x24" node tests/e2e/bench/freehand_stroke.mjs [moves]
import { benchPointerGesture } from '../lib/pointer-bench.mjs';

const moves = Number(process.argv[2] ?? 60);
// The path of the earlier runs, in screen pixels from the canvas's corner.
const point = `const t = i / count, scale = editor.getScale(), origin = editor.getOrigin();
  return [(100 + 800 * t) / scale - origin[0], (300 + 150 * Math.sin(t * 12)) / scale - origin[1]];`;
const result = await benchPointerGesture({
  shapes: 10000,
  columns: 100,
  prepare: `editor.activateHandler('Freehand')`,
  point,
  moves,
});
console.log(JSON.stringify(result));
