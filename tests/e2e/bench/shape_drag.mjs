// Shapes dragged at pointer rate in the application window, timed move by move against an
// overlay-only frame (lib/pointer-bench.mjs):
//  - move: one rectangle in the middle of the stacking order of a page of 10,000, dragged by its
//    body (the shapes above it, in the page layer, stay as they are);
//  - resize: 1,000 selected rectangles, the selection dragged by its bottom-right corner.
// usage: xvfb-run -a -s "-screen 0 1600x1200x24" node tests/e2e/bench/shape_drag.mjs [move|resize] [moves]
import { benchPointerGesture } from '../lib/pointer-bench.mjs';

const mode = process.argv[2] ?? 'move';
const moves = Number(process.argv[3] ?? 60);
const gestures = {
  move: {
    shapes: 10000,
    columns: 100,
    prepare: `editor.selection.select(['r5050'])`,
    // From r5050's middle, 400 px right and 250 down over the gesture.
    point: `const t = i / count; return [50 * 30 + 12 + 400 * t, 50 * 30 + 12 + 250 * t];`,
  },
  resize: {
    shapes: 1000,
    columns: 40,
    prepare: `editor.selection.selectAll()`,
    // The selection's bottom-right corner, pulled out by up to 200 px.
    point: `const [, p2] = window.benchCorner ??= editor.selection.getBoundingRect();
      const t = i / count; return [p2[0] + 200 * t, p2[1] + 120 * t];`,
  },
};
if (!(mode in gestures)) throw new Error(`unknown gesture ${mode}: move or resize`);
const result = await benchPointerGesture({ ...gestures[/** @type {'move' | 'resize'} */ (mode)], moves });
console.log(JSON.stringify({ mode, ...result }));
