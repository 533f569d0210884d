// The painter in the wasm build against a scripted 2D context: the command-buffer replay and
// the per-call embind path must make the same context calls, and text metrics must come back
// from measureText with the font bounding box.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';

import { loadModule } from './modules.mjs';
import { contextMethods } from './recordingContext.mjs';

const engine = await loadModule('test');

const round = (v) => (typeof v === 'number' ? Math.round(v * 1000) / 1000 : v);

// A context that logs every call and property write; measureText answers 7 per character.
function scriptedContext(fontAscent = 11, overrides = {}) {
  const log = [];
  const state = {};
  const target = {
    measureText(text) {
      log.push(`measureText ${state.font} ${text}`);
      return {
        width: 7 * [...text].length,
        fontBoundingBoxAscent: fontAscent,
        fontBoundingBoxDescent: 4,
        actualBoundingBoxAscent: 9,
        actualBoundingBoxDescent: 2,
      };
    },
  };
  for (const name of contextMethods) {
    target[name] = (...args) => {
      log.push(
        `${name} ${args.map((a) => (a instanceof Path2D ? `path(${/** @type {any} */ (a).text})` : Array.isArray(a) ? `[${a.map(round)}]` : round(a))).join(' ')}`,
      );
    };
  }
  Object.assign(target, overrides);
  const ctx = new Proxy(target, {
    set(obj, key, value) {
      state[key] = value;
      log.push(`${String(key)}=${round(value)}`);
      return true;
    },
  });
  // Measuring sets the font right before it asks; leave both out to compare drawing alone. Of
  // fonts set one after another only the last counts (the buffer leaves out repeats).
  const draws = () =>
    log
      .filter(
        (l, i) =>
          !l.startsWith('measureText') &&
          !(l.startsWith('font=') && (log[i + 1] ?? '').startsWith('measureText')),
      )
      .filter((l, i, kept) => !(l.startsWith('font=') && (kept[i + 1] ?? '').startsWith('font=')));
  return { ctx, log, draws };
}

test('buffered and direct drawing make the same context calls', () => {
  const buffered = scriptedContext();
  const direct = scriptedContext();
  engine.clearTextMetricsCache();
  engine.drawGallery(buffered.ctx, { mode: 'buffer' });
  engine.clearTextMetricsCache();
  engine.drawGallery(direct.ctx, { mode: 'direct' });
  assert.ok(buffered.draws().length > 1000);
  assert.deepEqual(buffered.draws(), direct.draws());
  // Every operation reached the context, paths as path objects from SVG text.
  for (const call of [
    'arcTo',
    'bezierCurveTo',
    'fillRect',
    'fill evenodd',
    'stroke path(M',
    'fillText Rich',
  ]) {
    assert.ok(
      buffered.log.some((l) => l.startsWith(call)),
      call,
    );
  }
});

test('text metrics come from measureText with the font bounding box and are cached', () => {
  const baselineOf = (log) =>
    Number(
      log
        .find((l) => l.startsWith('fillText Rich'))
        .split(' ')
        .at(-1),
    );
  engine.clearTextMetricsCache();
  const low = scriptedContext(11);
  engine.drawGallery(low.ctx);
  assert.ok(low.log.some((l) => l.startsWith('measureText normal 700 22px "Inter" Rich ')));
  engine.clearTextMetricsCache();
  const high = scriptedContext(21);
  engine.drawGallery(high.ctx);
  // The glyph box grows by 10 and stays centred in its line: the baseline moves down by 5.
  assert.equal(baselineOf(high.log) - baselineOf(low.log), 5);
  // Without clearing, the cached metrics answer and the context is not asked again.
  const cached = scriptedContext(31);
  engine.drawGallery(cached.ctx);
  assert.equal(cached.log.filter((l) => l.startsWith('measureText')).length, 0);
  assert.equal(baselineOf(cached.log), baselineOf(high.log));
});

test('the web build draws the same strokes as the native golden drawables', async () => {
  const golden = await readFile(new URL('../data/graphics_golden_drawables.txt', import.meta.url), 'utf8');
  assert.equal(engine.describeGoldenSketches(), golden);
});

test('a failing context call is reported once and the rest of the frame is still drawn', () => {
  let arcs = 0;
  const failing = scriptedContext(11, {
    arc() {
      arcs += 1;
      throw new RangeError('negative radius');
    },
  });
  const errors = [];
  const original = console.error;
  console.error = (...args) => errors.push(args);
  try {
    engine.drawGallery(failing.ctx);
  } finally {
    console.error = original;
  }
  assert.ok(arcs > 1);
  assert.equal(errors.length, 1);
  assert.ok(failing.log.some((l) => l.startsWith('fillText after a hard break')));
});

test('targets that are not canvases fail with a JavaScript error', () => {
  assert.throws(() => engine.drawGallery({ getContext: () => null }), {
    message: 'Failed to create context2d',
  });
});

test('texts the replay reads from the heap come back whole, short and long, in any script', () => {
  engine.drawGallery(scriptedContext().ctx); // installs the canvas services
  const path = Array.from({ length: 3000 }, (_, i) => `${(i * 0.37).toFixed(2)},${(-i / 7).toFixed(2)}`).join(
    ' ',
  );
  const texts = [
    '',
    'a',
    'exactly sixteen!',
    'seventeen bytes!!',
    'Éß',
    'Größe – 图表 ✏️ naïve café',
    `M${path} Z`,
    `${'長い文字列'.repeat(2000)}😀`,
  ];
  const encoder = new TextEncoder();
  for (const text of texts) {
    const bytes = encoder.encode(text);
    const pointer = engine._malloc(bytes.length + 1);
    try {
      engine.HEAPU8.set(bytes, pointer);
      engine.HEAPU8[pointer + bytes.length] = 0;
      assert.equal(engine.velmoText(pointer), text, `${bytes.length} bytes`);
    } finally {
      engine._free(pointer);
    }
  }
});
