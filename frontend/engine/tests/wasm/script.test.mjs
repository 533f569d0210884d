// Shape scripts in the wasm build: the basics, and the budgets that keep a hostile document from
// freezing the page or overflowing the stack (in wasm an overflow would corrupt memory).
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { loadModule } from './modules.mjs';

const engine = await loadModule('test');

const evaluate = (source, bindings = {}) =>
  JSON.parse(engine.evaluateScriptJson(JSON.stringify(bindings), source));
const failure = (run) => {
  try {
    run();
  } catch (error) {
    assert.ok(error instanceof Error, 'failures arrive as Error');
    return error.message;
  }
  return 'no failure';
};
const stillWorks = () => assert.deepEqual(evaluate('[(+ x 1) (pr-str {:a "b"})]', { x: 1 }), [2, '{:a "b"}']);

test('bindings in, first form only, results out', () => {
  assert.equal(evaluate('(+ x 3)', { x: 2 }), 5);
  assert.equal(evaluate('(def! a 1) (+ a 1)'), 1);
  assert.deepEqual(evaluate('[[0 0] [10 0] [10 10]]'), [
    [0, 0],
    [10, 0],
    [10, 10],
  ]);
  assert.deepEqual(evaluate('{:a [1 "x"] "b" nil}'), { a: [1, 'x'], b: null });
  assert.equal(evaluate('(try* (throw {:a 1}) (catch* e (get e :a)))'), 1);
});

test('failures carry the engine message', () => {
  assert.equal(
    failure(() => evaluate('1e3')),
    "'1e3' not found",
  );
  assert.equal(
    failure(() => evaluate('(nth [1 2] 2)')),
    'nth: index out of range',
  );
  assert.equal(
    failure(() => evaluate('(throw "boom")')),
    '"boom"',
  );
});

test('geometry members are callable', () => {
  assert.equal(evaluate('(. geometry "distance" [0 0] [3 4])'), 5);
  assert.equal(evaluate('(. geometry "nothing")'), null);
  assert.equal(
    failure(() => evaluate('(. geometry "getPointOnLine" [0 0] [1 1] 2)')),
    'position should be a value between 0 and 1',
  );
});

test('looping and deeply recursive scripts fail cleanly', () => {
  const cases = [
    ['(do (def! f (fn* () (f))) (f))', 'Script step limit exceeded'],
    ['(do (def! f (fn* (n) (+ 1 (f n)))) (f 0))', 'Script nesting too deep'],
    ['(do (def! f (fn* (x) (f (concat x x)))) (f [1]))', 'Script memory limit exceeded'],
    ['(do (def! f (fn* (n acc) (if (= n 0) acc (f (- n 1) [acc])))) (f 5000 1))', 'Script nesting too deep'],
    ['('.repeat(100000), 'Script nesting too deep'],
  ];
  for (const [source, message] of cases) {
    assert.equal(
      failure(() => evaluate(source)),
      message,
      source,
    );
    stillWorks();
  }
});

test('the depth limit leaves the stack a wide margin', () => {
  // Three times the default depth must still end in the engine's own error, not a stack overflow,
  // along every path that recurses: evaluation, built-ins calling back, reading, printing, equality.
  const depth = engine.scriptMaxDepth * 3;
  const nest = '(def! nest (fn* (n acc) (if (= n 0) acc (nest (- n 1) [acc]))))';
  const sources = [
    '(do (def! f (fn* (n) (+ 1 (f n)))) (f 0))',
    '(do (def! f (fn* (n) (map f [n]))) (f 0))',
    '(do (def! f (fn* (n) (apply f [n]))) (f 0))',
    '(do (def! a (atom 0)) (def! f (fn* (n) (swap! a f))) (f 0))',
    `(do ${nest} (pr-str (nest 100000 1)))`,
    `(do ${nest} (let* (x (nest 100000 1)) (= x x)))`,
    `(do ${nest} (nest 100000 1))`,
    '('.repeat(100000),
  ];
  for (const source of sources) {
    const message = failure(() => engine.evaluateScriptJsonWithLimits('{}', source, 1e9, depth));
    assert.equal(message, 'Script nesting too deep', source.slice(0, 80));
    stillWorks();
  }
});
