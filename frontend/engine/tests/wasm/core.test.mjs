// The value layer compiled to wasm (musl's printf and strtod, embind's string passing) against
// Node's own number printing and JSON.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { loadModule } from './modules.mjs';

const engine = await loadModule('test');

// Deterministic doubles: raw bit patterns, short decimals, scaled fractions and powers of two.
function* sampleNumbers(count) {
  let state = 0x2545f491;
  const next = () => {
    state ^= state << 13;
    state >>>= 0;
    state ^= state >>> 17;
    state ^= state << 5;
    state >>>= 0;
    return state;
  };
  const view = new DataView(new ArrayBuffer(8));
  yield* [0, -0, 1e21, 1e-7, 0.1 + 0.2, 5e-324, 1.7976931348623157e308, 2 ** 53, 0.5, -2.5, 1.005];
  for (let e = -1074; e <= 1023; e++) yield 2 ** e;
  for (let i = 0; i < count; i++) {
    view.setUint32(0, next());
    view.setUint32(4, next());
    const raw = view.getFloat64(0);
    if (Number.isFinite(raw)) yield raw;
    yield ((next() % 2000000) - 1000000) / 100;
    yield (next() / 4294967296) * 10 ** ((next() % 40) - 12);
  }
}

test('number text equals String(x), toFixed and Math.round', () => {
  for (const x of sampleNumbers(20000)) {
    assert.equal(engine.jsNumberToString(x), String(x), `String(${x})`);
    if (Math.abs(x) < 1e21) {
      assert.equal(engine.jsToFixed(x, 2), x.toFixed(2), `${x}.toFixed(2)`);
      assert.equal(engine.jsToFixed(x, 0), x.toFixed(0), `${x}.toFixed(0)`);
    }
    assert.ok(Object.is(engine.jsMathRound(x), Math.round(x)), `Math.round(${x})`);
  }
  assert.throws(() => engine.jsToFixed(1, 101), /toFixed\(\) digits argument must be between 0 and 100/);
});

test('JSON round trip equals JSON.stringify(JSON.parse(text))', () => {
  const record = {
    id: 'V1StGXR8_Z5jdHi6B-myT',
    type: 'Rectangle',
    parent: null,
    10: 1,
    2: [1e21, 1e-7, -0, 0.1 + 0.2],
    text: 'quote " backslash \\ controls \u0001\n\t line sep \u2028 emoji \u{1F600} lone \ud800 and \udc00 end',
    nested: { a: [true, false, null, {}, []], b: 5e-324, c: 1.7976931348623157e308 },
  };
  const text = JSON.stringify(record);
  assert.equal(engine.jsonRoundTrip(text), text);
  const spaced = JSON.stringify(record, null, 3);
  assert.equal(engine.jsonRoundTrip(spaced), text);
  const numbers = JSON.stringify([...sampleNumbers(2000)]);
  assert.equal(engine.jsonRoundTripUtf8(numbers), numbers);
  assert.throws(() => engine.jsonRoundTrip('{"a":'), /Unexpected end of JSON input/);
  assert.throws(() => engine.jsonRoundTrip('['.repeat(100000)), /JSON nesting deeper than 1000 levels/);
  // The deepest accepted nesting fits the wasm stack (parse, write and release all recurse).
  const deepest = '[{"a":'.repeat(500) + '1' + '}]'.repeat(500);
  assert.equal(engine.jsonRoundTrip(deepest), deepest);
});

test('ids come from crypto and use the URL-safe alphabet', () => {
  const ids = new Set();
  for (let i = 0; i < 2000; i++) {
    const id = engine.newId();
    assert.match(id, /^[A-Za-z0-9_-]{21}$/);
    ids.add(id);
  }
  assert.equal(ids.size, 2000);
});

test('hashString equals the JS loop over UTF-16 code units', () => {
  const reference = (text) => {
    let h = 0;
    for (let i = 0; i < text.length; i++) h = text.charCodeAt(i) + (h << 6) + (h << 16) - h;
    return h;
  };
  assert.equal(engine.hashString(''), 0);
  assert.equal(engine.hashString('a'), 97);
  assert.equal(engine.hashString('abc'), 807794786);
  const samples = ['~'.repeat(21), '\u{1F600}\u00e9', 'lone \ud800 high', 'x'.repeat(5000)];
  for (let i = 0; i < 200; i++) samples.push(engine.newId());
  for (const text of samples) assert.equal(engine.hashString(text), reference(text), text);
});

test('texts crossing through TextEncoder/TextDecoder stay exact for JSON', () => {
  const record = { text: 'café → \u{1F600} escaped lone \ud800 \u2028', n: [0.1, -0, 1e21], 3: true };
  const text = JSON.stringify(record);
  engine.benchJsonLoadEncoded(text);
  assert.equal(engine.benchJsonWriteDecoded(), text);
  // The same text grown past the first heap size: memory growth must not strand the view.
  const big = JSON.stringify(Array.from({ length: 40000 }, (_, i) => ({ i, record })));
  assert.equal(engine.benchJsonLoadEncoded(big), 40000);
  assert.equal(engine.benchJsonWriteDecoded(), big);
  // A raw lone surrogate outside JSON escapes has no UTF-8 form: it arrives as U+FFFD.
  engine.benchJsonLoadEncoded('"a\ud800b"');
  assert.equal(engine.benchJsonWriteDecoded(), '"a\ufffdb"');
});
