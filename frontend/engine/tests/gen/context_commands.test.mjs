// The drawing context's command table: what the generator refuses, and the JavaScript replayer it
// writes, run on a logging context without the wasm module.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { checkContextCommands, loadContextCommands } from '../../gen/lib/context-commands.mjs';
import { contextReplayJsHeader } from '../../gen/lib/emit-context.mjs';

const table = loadContextCommands();
const code = (op) => table.commands.find((c) => c.op === op).code;

test('malformed command tables are refused with the reason', () => {
  const base = { enums: { FillRule: [['NonZero', 'nonzero']] } };
  const cases = [
    [
      [
        { op: 'moveTo', args: [['x', 'number']] },
        { op: 'moveTo', args: [] },
      ],
      /occurs twice/,
    ],
    [[{ op: 'moveTo', args: [['x', 'point']] }], /unknown argument kind point/],
    [
      [
        {
          op: 'lineDash',
          args: [
            ['pattern', 'numbers'],
            ['offset', 'number'],
          ],
        },
      ],
      /counted list must come last/,
    ],
    [[{ op: 'font', js: { set: 'font' }, args: [] }], /exactly one argument/],
    [[{ op: 'fill', js: { call: 'fill', set: 'fill' }, args: [] }], /one of call, set or run/],
    [[{ op: 'Save', args: [] }], /bad context command name/],
    [
      [
        {
          op: 'moveTo',
          args: [
            ['x', 'number'],
            ['x', 'number'],
          ],
        },
      ],
      /bad argument name x/,
    ],
    [[], /table is empty/],
  ];
  for (const [commands, reason] of cases) {
    assert.throws(() => checkContextCommands({ ...base, commands }), reason, JSON.stringify(commands));
  }
  assert.throws(
    () => checkContextCommands({ enums: { rule: [['A', 'a']] }, commands: [] }),
    /bad context enumeration/,
  );
});

test('the table gives counted lists a run-time length and everything else a fixed one', () => {
  const arity = Object.fromEntries(table.commands.map((c) => [c.op, c.arity]));
  assert.equal(arity.save, 0);
  assert.equal(arity.bezierCurveTo, 6);
  assert.equal(arity.lineDash, -1);
  assert.equal(arity.fillPath, 2);
  assert.deepEqual(
    table.commands.map((c) => c.code),
    table.commands.map((_, i) => i),
  );
});

// The EM_JS body as a function of the module's globals.
function replayer() {
  const source = contextReplayJsHeader(table);
  const body = /EM_JS\(void, velmo_replay_commands, \([^)]*\), \{\n([\s\S]*?)\n\}\);/.exec(source);
  assert.ok(body, 'no replayer body');
  return new Function(
    'contextId',
    'commands',
    'count',
    'strings',
    'Module',
    'HEAPF64',
    'UTF8ToString',
    'console',
    body[1],
  );
}

function run(commands, texts, ctxOverrides = {}) {
  const log = [];
  const errors = [];
  const target = {};
  for (const c of table.commands) {
    if (!c.js.call) continue;
    target[c.js.call] = (...args) =>
      log.push(`${c.js.call}(${args.map((a) => JSON.stringify(a)).join(',')})`);
  }
  Object.assign(target, ctxOverrides);
  const ctx = new Proxy(target, {
    set(_, key, value) {
      log.push(`${String(key)}=${JSON.stringify(value)}`);
      return true;
    },
  });
  const heap = new Float64Array([0, ...commands]); // the buffer starts at byte 8
  const blob = texts.join('\0') + '\0';
  const Module = {
    velmoContexts: new Map([[1, ctx]]),
    velmoImages: new Map([[7, 'image#7']]),
    velmoPath: (text) => ({ path: text }),
  };
  const UTF8ToString = (pointer) => blob.slice(pointer - 1000, blob.indexOf('\0', pointer - 1000));
  replayer()(1, 8, commands.length, 1000, Module, heap, UTF8ToString, { error: (...a) => errors.push(a) });
  return { log, errors };
}

test('the generated replayer applies calls, properties, enums, texts, lists and images', () => {
  const { log, errors } = run(
    [
      code('moveTo'),
      1,
      2,
      code('arc'),
      0,
      0,
      5,
      0,
      1,
      1,
      code('lineDash'),
      2,
      4,
      2,
      code('lineCap'),
      2,
      code('lineJoin'),
      2,
      code('strokeStyle'),
      0,
      code('fillPath'),
      5,
      1,
      code('drawImage'),
      9,
      0,
      0,
      1,
      1, // not registered: skipped
      code('drawImage'),
      7,
      0,
      0,
      1,
      1,
      code('fillText'),
      5,
      3,
      4,
    ],
    ['#abc', 'M 0 0'],
  );
  assert.deepEqual(log, [
    'moveTo(1,2)',
    'arc(0,0,5,0,1,true)',
    'setLineDash([4,2])',
    'lineCap="square"',
    'lineJoin="bevel"',
    'strokeStyle="#abc"',
    'fill({"path":"M 0 0"},"evenodd")',
    'drawImage("image#7",0,0,1,1)',
    'fillText("M 0 0",3,4)',
  ]);
  assert.deepEqual(errors, []);
});

test('a failing call is stepped over and reported once; an unknown opcode ends the frame', () => {
  const { log, errors } = run(
    [
      code('rect'),
      0,
      0,
      1,
      1,
      code('moveTo'),
      1,
      1,
      code('rect'),
      2,
      2,
      3,
      3,
      code('lineTo'),
      5,
      5,
      250,
      code('stroke'),
    ],
    [],
    {
      rect() {
        throw new Error('broken');
      },
    },
  );
  assert.deepEqual(log, ['moveTo(1,1)', 'lineTo(5,5)']);
  assert.equal(errors.length, 1);
});

// Kept drawings: the install body run on a module whose path objects log what they are built of.
function keptDrawings() {
  const source = contextReplayJsHeader(table);
  const body = /EM_JS\(void, velmo_install_kept_drawings, \(\), \{\n([\s\S]*?)\n\}\);/.exec(source);
  assert.ok(body, 'no kept drawings body');
  const errors = [];
  let made = 0;
  class LoggingPath {
    constructor(from) {
      this.id = ++made;
      this.ops = from ? [...from.ops] : [];
    }
  }
  for (const c of table.commands.filter((c) => c.path === 'build')) {
    LoggingPath.prototype[c.js.call] = function (...args) {
      this.ops.push(`${c.js.call}(${args.join(',')})`);
    };
  }
  const Module = { velmoImages: new Map(), velmoPath: (text) => ({ text }) };
  new Function('Module', 'Path2D', 'console', body[1])(Module, LoggingPath, {
    error: (...a) => errors.push(a),
  });
  const log = [];
  const target = {};
  for (const c of table.commands) {
    if (!c.js.call) continue;
    target[c.js.call] = (...args) =>
      log.push(
        `${c.js.call}(${args.map((a) => (a instanceof LoggingPath ? `path${a.id}[${a.ops.join(' ')}]` : JSON.stringify(a))).join(',')})`,
      );
  }
  const ctx = new Proxy(target, {
    set(_, key, value) {
      log.push(`${String(key)}=${JSON.stringify(value)}`);
      return true;
    },
  });
  // Keeps a buffer written as [op name, ...values] groups; texts are given by their offset.
  const keep = (handle, calls, texts = []) => {
    const c = new Float64Array(calls.flatMap(([op, ...values]) => [code(op), ...values]));
    Module.velmoKeep(handle, c, (offset) => texts[offset]);
  };
  const draw = (handle) => {
    log.length = 0;
    Module.velmoDrawKept(ctx, handle);
    return [...log];
  };
  return { Module, keep, draw, errors, target };
}

test('a kept drawing draws its paths as path objects, never changed once used', () => {
  const k = keptDrawings();
  k.keep(
    1,
    [
      ['save'],
      ['strokeStyle', 0],
      ['beginPath'],
      ['moveTo', 1, 2],
      ['bezierCurveTo', 1, 2, 3, 4, 5, 6],
      ['stroke'],
      // Building on after a use goes on in a copy; the stroked path stays as it was.
      ['closePath'],
      ['fill', 1],
      ['clip', 0],
      ['restore'],
      ['beginPath'],
      ['rect', 0, 0, 2, 2],
      ['fill', 0],
      ['lineDash', 2, 4, 2],
      ['drawImage', 7, 0, 0, 1, 1],
    ],
    ['#abc'],
  );
  // The picture arrives after keeping: it is looked up when drawn.
  k.Module.velmoImages.set(7, 'image#7');
  const expected = [
    'save()',
    'strokeStyle="#abc"',
    'stroke(path1[moveTo(1,2) bezierCurveTo(1,2,3,4,5,6)])',
    'fill(path2[moveTo(1,2) bezierCurveTo(1,2,3,4,5,6) closePath()],"evenodd")',
    'clip(path2[moveTo(1,2) bezierCurveTo(1,2,3,4,5,6) closePath()],"nonzero")',
    'restore()',
    'fill(path3[rect(0,0,2,2)],"nonzero")',
    'setLineDash([4,2])',
    'drawImage("image#7",0,0,1,1)',
  ];
  assert.deepEqual(k.draw(1), expected);
  assert.deepEqual(k.draw(1), expected, 'drawn again by handle, the same');
  assert.deepEqual(k.errors, []);
});

test('a kept drawing that relies on a path it did not begin, or turns under one, keeps its calls', () => {
  const cases = [
    ['uses the path drawn before it', [['lineTo', 3, 4], ['stroke']], ['lineTo(3,4)', 'stroke()']],
    [
      'moves the transform under an open path',
      [['beginPath'], ['moveTo', 0, 0], ['translate', 5, 5], ['lineTo', 1, 1], ['stroke']],
      ['beginPath()', 'moveTo(0,0)', 'translate(5,5)', 'lineTo(1,1)', 'stroke()'],
    ],
  ];
  for (const [name, calls, expected] of cases) {
    const k = keptDrawings();
    k.keep(2, calls);
    assert.deepEqual(k.draw(2), expected, name);
  }
  // A transform with no path open is an ordinary call.
  const k = keptDrawings();
  k.keep(3, [['translate', 1, 2], ['beginPath'], ['moveTo', 0, 0], ['stroke']]);
  assert.deepEqual(k.draw(3), ['translate(1,2)', 'stroke(path1[moveTo(0,0)])']);
});

test('a failing call of a kept drawing is stepped over; a handle not kept draws nothing', () => {
  const k = keptDrawings();
  k.target.fillRect = () => {
    throw new Error('broken');
  };
  k.keep(4, [
    ['fillRect', 0, 0, 1, 1],
    ['fillRect', 1, 1, 1, 1],
    ['beginPath'],
    ['rect', 0, 0, 1, 1],
    ['fill', 0],
  ]);
  assert.deepEqual(k.draw(4), ['fill(path1[rect(0,0,1,1)],"nonzero")']);
  assert.equal(k.errors.length, 1, 'reported once a drawing');
  k.Module.velmoKept.delete(4);
  assert.deepEqual(k.draw(4), []);
  assert.deepEqual(k.draw(99), []);
});
