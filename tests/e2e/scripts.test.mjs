import { test } from 'node:test';
import assert from 'node:assert/strict';
import { launchApp, makeHome, removeHome, withEngine } from './lib/app.mjs';

// Shape scripts in the web view's own JavaScript engine: looping and deeply recursive scripts end
// in the engine's errors, also at three times the default depth, and the engine keeps working.
test('bounded scripts fail cleanly inside the real web view', async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const results = await app.session.executeAsync(
      withEngine(`
        const run = (source, depth) => {
          try {
            const out = depth
              ? engine.evaluateScriptJsonWithLimits('{}', source, 1e9, depth)
              : engine.evaluateScriptJson('{"x": 2}', source);
            return JSON.parse(out);
          } catch (error) {
            return 'error: ' + error.message;
          }
        };
        const nest = '(def! nest (fn* (n acc) (if (= n 0) acc (nest (- n 1) [acc]))))';
        const deep = engine.scriptMaxDepth * 3;
        return {
          basic: run('(+ x 3)'),
          loop: run('(do (def! f (fn* () (f))) (f))'),
          recursion: run('(do (def! f (fn* (n) (+ 1 (f n)))) (f 0))'),
          deepRecursion: run('(do (def! f (fn* (n) (+ 1 (f n)))) (f 0))', deep),
          deepApply: run('(do (def! f (fn* (n) (apply f [n]))) (f 0))', deep),
          deepPrint: run('(do ' + nest + ' (pr-str (nest 100000 1)))', deep),
          deepSource: run('('.repeat(100000), deep),
          after: run('(+ x 3)'),
        };
    `),
    );
    assert.deepEqual(results, {
      basic: 5,
      loop: 'error: Script step limit exceeded',
      recursion: 'error: Script nesting too deep',
      deepRecursion: 'error: Script nesting too deep',
      deepApply: 'error: Script nesting too deep',
      deepPrint: 'error: Script nesting too deep',
      deepSource: 'error: Script nesting too deep',
      after: 5,
    });
  } finally {
    await app.stop();
    removeHome(home);
  }
});
