// The edit history's events in the wasm build, through the one event binding: plain frozen
// payloads, listeners isolated from each other and from the engine (a throwing JavaScript listener
// is caught at the boundary and logged), the listener list copied for each emit.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { loadModule } from './modules.mjs';

const logged = [];
const engine = await loadModule('product', { printErr: (line) => logged.push(line) });

const documentText = JSON.stringify({
  id: 'doc',
  type: 'Doc',
  children: [
    {
      id: 'page',
      type: 'Page',
      parent: 'doc',
      children: [{ id: 'box', type: 'Rectangle', parent: 'page', left: 10, top: 20, width: 100, height: 50 }],
    },
  ],
});

// Opens the fixture and records every history event as [event, payload].
function openWithRecorder() {
  const handle = engine.loadDocument(documentText);
  const heard = /** @type {[string, any][]} */ ([]);
  const handles = ['transaction', 'action', 'undo', 'redo'].map((event) =>
    engine.addEngineListener(event, handle, (payload) => heard.push([event, payload])),
  );
  const close = () => {
    for (const each of handles) engine.removeEngineListener(each);
    engine.releaseDocument(handle);
  };
  return { handle, heard, close };
}

const assignLeft = (from, to) => ({
  op: 'assign',
  objId: 'box',
  field: 'left',
  newValue: to,
  oldValue: from,
});

test('events arrive in order with plain frozen payloads', () => {
  const { handle, heard, close } = openWithRecorder();
  try {
    engine.documentUpdate(handle, 'box', { left: 30 });
    assert.deepEqual(heard, [
      ['transaction', { mutations: [assignLeft(10, 30)] }],
      ['action', { name: 'unknown', transactions: [[assignLeft(10, 30)]] }],
    ]);
    const [, transaction] = heard[0];
    assert.equal(Object.getPrototypeOf(transaction), Object.prototype, 'a plain object');
    assert.ok(Object.isFrozen(transaction) && Object.isFrozen(transaction.mutations[0]), 'frozen throughout');

    heard.length = 0;
    engine.documentStartAction(handle, 'move');
    engine.documentUpdate(handle, 'box', { left: 40 });
    engine.documentUpdate(handle, 'box', { left: 50, top: 25 });
    assert.equal(engine.documentUndo(handle), false, 'no undo while an action is open');
    engine.documentEndAction(handle);
    assert.deepEqual(
      heard.map(([event]) => event),
      ['transaction', 'transaction', 'action'],
    );
    assert.equal(heard[2][1].name, 'move');

    heard.length = 0;
    assert.equal(engine.documentUndo(handle), true);
    assert.equal(engine.shapeSnapshot(handle, 'box').left, 30);
    assert.equal(engine.documentRedo(handle), true);
    assert.equal(engine.shapeSnapshot(handle, 'box').top, 25);
    assert.deepEqual(
      heard.map(([event, payload]) => [event, payload.name]),
      [
        ['undo', 'move'],
        ['redo', 'move'],
      ],
    );
  } finally {
    close();
  }
});

test('a throwing listener is logged and neither the other listeners nor the history lose anything', () => {
  const { handle, heard, close } = openWithRecorder();
  const failing = [
    engine.addEngineListener('action', handle, () => {
      throw new Error('listener failed');
    }),
    engine.addEngineListener('transaction', handle, () => {
      throw 'plain text thrown';
    }),
  ];
  try {
    logged.length = 0;
    engine.documentUpdate(handle, 'box', { width: 120 });
    assert.deepEqual(
      heard.map(([event]) => event),
      ['transaction', 'action'],
    );
    assert.deepEqual(logged, [
      'Error in event listener: plain text thrown',
      'Error in event listener: listener failed',
    ]);
    assert.equal(engine.shapeSnapshot(handle, 'box').width, 120);
    assert.equal(engine.documentUndo(handle), true, 'the change was recorded before the listeners ran');
    assert.equal(engine.shapeSnapshot(handle, 'box').width, 100);
    // The engine goes on working: the next change is heard and undoable.
    engine.documentUpdate(handle, 'box', { height: 60 });
    assert.equal(engine.shapeSnapshot(handle, 'box').height, 60);
    assert.equal(engine.documentUndo(handle), true);
  } finally {
    for (const each of failing) engine.removeEngineListener(each);
    close();
  }
});

test('each emit calls a copy of the listener list', () => {
  const handle = engine.loadDocument(documentText);
  try {
    const calls = [];
    let second = 0;
    let added = 0;
    const first = engine.addEngineListener('action', handle, () => {
      calls.push('first');
      engine.removeEngineListener(second);
      added = engine.addEngineListener('action', handle, () => calls.push('added'));
    });
    second = engine.addEngineListener('action', handle, () => calls.push('second'));
    engine.documentUpdate(handle, 'box', { left: 1 });
    assert.deepEqual(calls, ['first', 'second'], 'removed during the emit: still hears it; added: does not');
    engine.removeEngineListener(first);
    engine.removeEngineListener(first);
    calls.length = 0;
    engine.documentUpdate(handle, 'box', { left: 2 });
    assert.deepEqual(calls, ['added']);
    engine.removeEngineListener(added);
  } finally {
    engine.releaseDocument(handle);
  }
});

test('a listener may re-enter the engine or close the document', () => {
  const handle = engine.loadDocument(documentText);
  const reentering = engine.addEngineListener('action', handle, (payload) => {
    if (payload.transactions[0][0].newValue === 5) engine.documentUpdate(handle, 'box', { top: 6 });
  });
  engine.documentUpdate(handle, 'box', { left: 5 });
  assert.deepEqual(
    [engine.shapeSnapshot(handle, 'box').left, engine.shapeSnapshot(handle, 'box').top],
    [5, 6],
  );
  assert.equal(engine.documentUndo(handle), true);
  assert.equal(engine.shapeSnapshot(handle, 'box').top, 20, 'the nested change is an action of its own');
  engine.removeEngineListener(reentering);

  engine.addEngineListener('transaction', handle, () => engine.releaseDocument(handle));
  engine.documentUpdate(handle, 'box', { left: 7 });
  assert.throws(() => engine.shapeSnapshot(handle, 'box'), { message: 'No such document' });
});

test('versions, refused updates and bad registrations', () => {
  const handle = engine.loadDocument(documentText);
  try {
    const before = engine.documentObjectVersion(handle, 'box');
    assert.equal(typeof before, 'number');
    assert.equal(engine.documentObjectVersion(handle, 'nothing'), null);
    const heard = [];
    engine.addEngineListener('transaction', handle, (payload) => heard.push(payload));
    const refused = /** @type {[() => unknown, string][]} */ ([
      [() => engine.documentUpdate(handle, 'box', { left: 1, bogus: 2 }), 'Not a field of Rectangle: bogus'],
      [() => engine.documentUpdate(handle, 'box', { id: 'other' }), 'Not a field of Rectangle: id'],
      [() => engine.documentUpdate(handle, 'nothing', { left: 1 }), 'No such object: nothing'],
      [() => engine.documentUpdate(handle, 'box', [1]), 'Fields must be an object'],
      [() => engine.documentEndAction(handle), 'No action started'],
      [() => engine.addEngineListener('nope', handle, () => {}), 'Unknown engine event: nope'],
      [() => engine.addEngineListener('action', handle, 'not a function'), 'A listener must be a function'],
      [() => engine.addEngineListener('action', 999, () => {}), 'No such document'],
    ]);
    for (const [call, message] of refused) assert.throws(call, { message });
    assert.equal(engine.documentObjectVersion(handle, 'box'), before, 'a refused update changes nothing');
    assert.deepEqual(heard, []);
    engine.documentUpdate(handle, 'box', { left: 11 });
    assert.ok(engine.documentObjectVersion(handle, 'box') > before);
    engine.documentUpdate(handle, 'box', { left: 11 });
    assert.equal(heard.length, 1, 'an update to the same value records nothing');

    engine.documentStartAction(handle, 'drag');
    engine.documentUpdate(handle, 'box', { left: 90 });
    engine.documentCancelAction(handle);
    assert.equal(engine.shapeSnapshot(handle, 'box').left, 11, 'a cancelled action is taken back');
  } finally {
    engine.releaseDocument(handle);
  }
});
