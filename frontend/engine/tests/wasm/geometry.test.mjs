// Geometry, palettes and constants compiled to wasm, checked from JavaScript.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { loadModule } from './modules.mjs';

const engine = await loadModule('test');

test('segment intersection', () => {
  assert.deepEqual(
    engine.geometryIntersect({ x: 0, y: 0 }, { x: 10, y: 10 }, { x: 0, y: 10 }, { x: 10, y: 0 }),
    { x: 5, y: 5 },
  );
  assert.equal(
    engine.geometryIntersect({ x: 0, y: 0 }, { x: 10, y: 0 }, { x: 5, y: 0 }, { x: 15, y: 0 }),
    null,
  );
});

test('curves: errors keep their text, non-finite input returns', () => {
  assert.throws(
    () =>
      engine.geometryCurvePathPoints([
        { x: 0, y: 0 },
        { x: 1, y: 1 },
      ]),
    { message: 'A curve must have at least three points.' },
  );
  const smooth = engine.geometryCurvePathPoints([
    { x: 0, y: 0 },
    { x: 50, y: 50 },
    { x: 100, y: 0 },
  ]);
  assert.ok(smooth.length > 10);
  assert.deepEqual(smooth.at(-1), { x: 100, y: 0 });
  // NaN and huge coordinates would halve without end if the flattening depth were not capped;
  // in wasm that recursion would run the stack into the heap.
  assert.equal(
    engine.geometryPointsOnBezier(
      [
        { x: 0, y: 0 },
        { x: NaN, y: 1 },
        { x: 2, y: 2 },
        { x: 3, y: 3 },
      ],
      0.15,
      0,
    ).length,
    2,
  );
  const huge = engine.geometryPointsOnBezier(
    [
      { x: 0, y: 0 },
      { x: 0, y: 1e12 },
      { x: 1e12, y: 1e12 },
      { x: 1e12, y: 0 },
    ],
    0.15,
    0,
  );
  assert.ok(huge.length > 1000 && huge.length <= 65537, String(huge.length));
});

test('stroke path text uses toFixed rounding', () => {
  const points = [
    { x: 0, y: 0 },
    { x: 2, y: 0 },
    { x: 4, y: 2 },
    { x: 6, y: 2 },
  ];
  assert.equal(engine.getSvgPathFromStroke(points, true), 'M0.00,0.00 Q2.00,0.00 3.00,1.00 T5.00,2.00 Z');
  const ties = [0.125, -0.125, 1.005, 2.675, 999.995, -0.001];
  for (const x of ties) {
    const text = engine.getSvgPathFromStroke(
      [
        { x, y: 0 },
        { x: 0, y: 0 },
        { x: 0, y: 0 },
        { x: 0, y: 0 },
      ],
      false,
    );
    assert.equal(text.slice(1, text.indexOf(',')), x.toFixed(2), String(x));
  }
});

test('palettes, colour variables and enumerations', () => {
  assert.equal(engine.resolveColor('light', '$slate4'), '#e8e8ec');
  assert.equal(engine.resolveColor('dark', '$slate4'), '#272a2d');
  assert.equal(engine.resolveColor('dark', '$nope'), '#7f7f7f');
  assert.equal(engine.toCssColor('$blue9'), 'var(--colors-blue9)');
  assert.deepEqual(engine.enumValues('FillStyle'), ['none', 'solid', 'hachure', 'cross-hatch']);
  assert.equal(engine.enumValues('LineEndType').length, 21);
  assert.equal(engine.enumValues('Missing'), null);
  const [resize] = engine.enumValues('Cursor');
  assert.match(engine.cursorWithAngle(resize, 45), /rotate\(45%209%209\).*'\) 9 9, pointer$/);
});
