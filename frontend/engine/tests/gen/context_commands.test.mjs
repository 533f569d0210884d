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
  const body = /EM_JS\(void, velmo_replay_commands, \([^)]*\), \{\n([\s\S]*)\n\}\);/.exec(source);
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
