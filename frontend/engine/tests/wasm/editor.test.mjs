// The editor in the wasm build: driven by operation name over a surface whose canvases are
// scripted contexts; frames draw the page layer, shown under the cleared screen.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { loadModule } from './modules.mjs';
import { recordingContext } from './recordingContext.mjs';

const engine = await loadModule('product');
const scriptedContext = () => recordingContext({ recordWrites: true });

function openEditor(options) {
  engine.velmoServices ??= {
    images: { acquire: () => 1, loaded: () => false, size: () => [0, 0] },
    overlays: { createLinkBadge: () => 1, placeLinkBadge: () => {}, removeOverlay: () => {} },
  };
  const screen = scriptedContext();
  const layer = scriptedContext();
  const log = { resizes: [], cursors: [], frames: 0, clears: 0 };
  const surface = {
    screen: screen.ctx,
    layer: layer.ctx,
    above: scriptedContext().ctx,
    clearScreen: () => log.clears++,
    clearAbove: () => {},
    releaseAbove: () => {},
    ratio: () => 2,
    hostSize: () => [200, 150],
    resize: (...args) => log.resizes.push(args),
    setCursor: (cursor) => log.cursors.push(cursor),
    setOpacity: () => {},
    focus: () => {},
    requestFrame: () => log.frames++,
  };
  const handle = engine.editorCreate(surface, options);
  const call = (name, ...args) => engine.editorCall(handle, name, args);
  return { handle, call, screen, layer, log };
}

const docText = JSON.stringify({
  id: 'doc',
  type: 'Doc',
  children: [
    {
      id: 'p1',
      type: 'Page',
      size: [400, 300],
      children: [
        { id: 'a', type: 'Rectangle', left: 10, top: 10, width: 50, height: 50, fillColor: '#ff0000' },
        { id: 'b', type: 'Rectangle', left: 100, top: 10, width: 50, height: 50, fillColor: '#00ff00' },
        { id: 'far', type: 'Rectangle', left: 9000, top: 10, width: 50, height: 50, fillColor: '#0000ff' },
      ],
    },
    { id: 'p2', type: 'Page' },
  ],
});

test('a frame draws the page layer and clears the screen over it', () => {
  const { handle, call, screen, layer, log } = openEditor();
  try {
    call('fit');
    assert.deepEqual(log.resizes, [[400, 300, 200, 150]], 'surface pixels at ratio 2');
    call('loadFromJSON', docText);
    assert.deepEqual(call('getPages'), ['p1', 'p2']);
    assert.equal(call('getCurrentPage'), 'p1');
    call('setScale', 1);
    call('setOrigin', 0, 0);
    engine.editorFlush(handle);
    const fills = layer.calls.filter(([name]) => name === 'fillStyle=').map(([, value]) => value);
    assert.ok(fills.includes('#ff0000') && fills.includes('#00ff00'), 'shapes in view are drawn');
    assert.ok(!fills.includes('#0000ff'), 'the shape far outside the view is not');
    assert.equal(log.clears, 1);
    assert.equal(call('paintStats').shapesDrawn, 2);

    // Only the selection changed: the screen is cleared and shows it, the layer is not redrawn.
    layer.calls.length = 0;
    screen.calls.length = 0;
    call('selection.select', ['a']);
    engine.editorFlush(handle);
    assert.equal(layer.calls.length, 0);
    assert.equal(log.clears, 2);
    assert.ok(
      screen.calls.some(([name]) => name === 'stroke'),
      'the selection is drawn on the screen',
    );
    assert.equal(screen.calls.filter(([name]) => name === 'drawImage').length, 0);
  } finally {
    engine.editorRelease(handle);
  }
});

test('operations answer in plain values and fail with the engine texts', () => {
  const { handle, call, log } = openEditor();
  try {
    call('fit');
    call('loadFromJSON', docText);
    call('selection.selectAll');
    assert.deepEqual(call('selection.getShapes'), ['far', 'b', 'a']);
    assert.equal(call('selection.isChanged', ['a', 'b', 'far']), false);
    call('selection.deselect', ['b']);
    assert.deepEqual(call('selection.getShapes'), ['far', 'a']);
    // What the menus show of the selection, summed up: "all" holds only for a non-empty selection.
    const facts = (ids) => {
      call('selection.select', ids);
      return call('selection.facts');
    };
    const none = { count: 0, anyGroup: false, allLocked: false, allHidden: false, allContainable: false };
    call('actions.update', { enable: false, containable: true, visible: false }, ['a']);
    assert.deepEqual(facts(['a']), {
      ...none,
      count: 1,
      allLocked: true,
      allHidden: true,
      allContainable: true,
    });
    assert.deepEqual(facts(['far', 'a']), {
      ...none,
      count: 2,
      allContainable: call('shape', 'far').containable,
    });
    call('actions.group', ['far', 'a'], null);
    const [group] = call('selection.getShapes');
    const containable = call('shape', group).containable && call('shape', 'b').containable;
    assert.deepEqual(facts([group, 'b']), { ...none, count: 2, anyGroup: true, allContainable: containable });
    assert.deepEqual(facts([]), none);
    call('undo');
    call('undo');
    call('selection.select', ['far', 'a']);
    call('setCursor', 'rotate {{angle}}', 30);
    assert.deepEqual(log.cursors, ['rotate 30']);
    assert.deepEqual(call('getGridSize'), [8, 8]);
    assert.equal(call('shape', 'a').fillColor, '#ff0000');
    assert.equal(call('shape', 'nothing'), null);
    assert.equal(JSON.parse(call('saveToJSON')).children.length, 2);

    const errors = [
      { name: 'setCurrentPage', args: ['nope'], message: 'No such page: nope' },
      { name: 'selection.select', args: [['ghost']], message: 'No such shape: ghost' },
      { name: 'setGridSize', args: [[0, 8]], message: 'The grid size must be two positive finite numbers' },
      { name: 'fly', args: [], message: 'No editor operation "fly"' },
      {
        name: 'loadFromJSON',
        args: ['{"id":"p","type":"Page"}'],
        message: 'Cannot load document: the root is a "Page", not a "Doc"',
      },
    ];
    for (const { name, args, message } of errors) {
      assert.throws(
        () => call(name, ...args),
        (error) => error instanceof Error && error.message === message,
        name,
      );
    }
    assert.equal(call('getCurrentPage'), 'p1', 'the failed load kept the document');
    assert.throws(() => engine.editorCall(999, 'fit', []), /No such editor/);
  } finally {
    engine.editorRelease(handle);
  }
});

test("the selection's named fields cross in one call, as each shape's record has them", () => {
  const { handle, call } = openEditor();
  try {
    call('fit');
    const square = [
      [0, 0],
      [40, 0],
      [40, 40],
      [0, 40],
      [0, 0],
    ];
    call(
      'loadFromJSON',
      JSON.stringify({
        id: 'doc',
        type: 'Doc',
        children: [
          {
            id: 'p1',
            type: 'Page',
            children: [
              {
                id: 'r',
                type: 'Rectangle',
                left: 0,
                top: 0,
                width: 50,
                height: 50,
                opacity: 0.123456,
                corners: [8, 8, 8, 8],
              },
              { id: 'loop', type: 'Freehand', left: 100, top: 0, width: 40, height: 40, path: square },
              {
                id: 'stroke',
                type: 'Line',
                left: 200,
                top: 0,
                width: 40,
                height: 0,
                path: [
                  [0, 0],
                  [40, 0],
                ],
              },
            ],
          },
        ],
      }),
    );
    call('selection.select', ['stroke', 'r', 'loop']);
    const names = ['fillColor', 'opacity', 'corners', 'headEndType', 'noSuchField'];
    const text = call('selection.fields', names);
    const records = JSON.parse(text);
    // Each record: the type, the named fields the shape has with the values its record shows,
    // and whether a path shape's path is closed.
    const expected = ['stroke', 'r', 'loop'].map((id) => {
      const shape = call('shape', id);
      const record = { id, type: shape.type };
      for (const name of names) if (name in shape) record[name] = shape[name];
      return record;
    });
    expected[0].closedPath = false;
    expected[2].closedPath = true;
    assert.deepEqual(records, expected);
    assert.equal(records[1].opacity, call('shape', 'r').opacity);
    assert.deepEqual(Object.keys(records[1]), ['id', 'type', 'fillColor', 'opacity', 'corners']);
    // A move changes none of them; a style change does.
    call('actions.move', 5, 5, null);
    assert.equal(call('selection.fields', names), text);
    call('actions.update', { opacity: 0.5 }, ['r']);
    assert.equal(JSON.parse(call('selection.fields', names))[1].opacity, 0.5);
    call('selection.deselectAll');
    assert.equal(call('selection.fields', names), '[]');
    assert.throws(() => call('selection.fields', ['opacity', 3]), {
      message: 'Expected a list of field names',
    });
  } finally {
    engine.editorRelease(handle);
  }
});

test('listeners hear events until removed', () => {
  const { handle, call } = openEditor();
  try {
    call('fit');
    call('loadFromJSON', docText);
    const heard = [];
    const zoom = engine.addEngineListener('editor.onZoom', handle, (scale) => heard.push(['zoom', scale]));
    engine.addEngineListener('editor.onCurrentPageChange', handle, (page) => heard.push(['page', page]));
    engine.addEngineListener('editor.selection.onChange', handle, (ids) => heard.push(['selection', ids]));
    call('setScale', 0.01);
    call('setCurrentPage', 'p2');
    call('selection.select', []);
    engine.removeEngineListener(zoom);
    call('setScale', 2);
    assert.deepEqual(heard.slice(0, 1), [['zoom', 0.1]]);
    assert.ok(heard.some(([kind, value]) => kind === 'page' && value === 'p2'));
    assert.deepEqual(heard.at(-1), ['selection', []]);
    assert.equal(
      heard.filter(([kind]) => kind === 'zoom').length,
      2,
      'the page switch zooms once, then removed',
    );
    assert.throws(() => engine.addEngineListener('editor.onZoom', 999, () => {}), /No such editor/);
  } finally {
    engine.editorRelease(handle);
  }
});

// A listener calling back into the engine while the call that raised its event still runs (the
// host's remembered styles are applied as a shape is made): when the outer call returns it must
// not free what the inner call passed. The block allocated in between is the one a second free
// would hand out again.
test('a listener may call back into the engine during the call that raised its event', () => {
  const { handle, call } = openEditor();
  try {
    call('fit');
    call('loadFromJSON', docText);
    const name = 'factory.applyStyle';
    const wired = 4 + name.length + 1;
    let held = 0;
    engine.addEngineListener('editor.factory.onShapeInitialize', handle, (made) => {
      call(name, made.id, { opacity: 0.5 });
      held = engine._malloc(wired);
    });
    const id = call('factory.createRectangle', [0, 0, 10, 10]);
    const next = engine._malloc(wired);
    try {
      assert.notEqual(next, held, 'a block still in use was handed out again');
    } finally {
      engine._free(next);
      engine._free(held);
    }
    assert.equal(call('actions.insert', id), id);
    assert.equal(call('shape', id).opacity, 0.5);
    assert.throws(() => engine.editorCall(handle, 42, []), /Expected a text argument/);
  } finally {
    engine.editorRelease(handle);
  }
});

test('key bindings: the page normalises the table, presses run bound commands', () => {
  const asked = [];
  const normalizeKey = (descriptor) => {
    asked.push(descriptor);
    return descriptor.replace(/^mod-/, 'ctrl-');
  };
  const { call } = openEditor({ normalizeKey });
  call('loadFromJSON', docText);
  assert.ok(asked.includes('mod-shift-z'));
  const bound = new Map(call('keymap.getKeymap'));
  assert.equal(bound.get('ctrl-z'), 'undo');
  assert.equal(bound.get("ctrl-'"), 'toggleGrid');

  assert.equal(call('keymap.handleKeyDown', "ctrl-'"), true);
  assert.equal(call('getShowGrid'), true);
  assert.equal(call('keymap.handleKeyDown', 'ctrl-q'), false);
  call('setEnabled', false);
  assert.equal(call('keymap.handleKeyDown', "ctrl-'"), false);
  assert.equal(call('getShowGrid'), true);

  assert.throws(() => call('keymap.add', [['ctrl-j', 'launch']]), {
    message: 'Unknown key command "launch"',
  });
  assert.throws(() => call('keymap.add', [['ctrl-j']]), {
    message: 'Expected [descriptor, command] key bindings',
  });

  // Keys the page binds itself leave the editor's table (descriptors normalised first).
  call('keymap.remove', ["mod-'", 'ctrl-q']);
  assert.equal(new Map(call('keymap.getKeymap')).has("ctrl-'"), false);
  assert.equal(new Map(call('keymap.getKeymap')).get('ctrl-z'), 'undo');
  assert.throws(() => call('keymap.remove', [7]), { message: 'Expected key descriptors' });
});

test('a given keymap replaces the standard bindings', () => {
  const { call } = openEditor({ keymap: [['F2', 'zoomReset']] });
  assert.deepEqual(call('keymap.getKeymap'), [['f2', 'zoomReset']]);
  assert.deepEqual(openEditor({ keymap: [] }).call('keymap.getKeymap'), []);
});

test('in-place text editing: layout records, one action, errors in the engine texts', () => {
  const { call } = openEditor();
  call('loadFromJSON', docText);
  assert.equal(call('textEdit.canEdit', 'a'), true);
  assert.equal(call('textEdit.canEdit', 'p1'), false);
  const layout = call('textEdit.open', 'a');
  assert.equal(layout.shapeId, 'a');
  assert.deepEqual(layout.padding.length, 4);
  assert.equal(typeof layout.color, 'string');
  assert.equal(call('textEdit.getShape'), 'a');
  const doc = { type: 'doc', content: [{ type: 'paragraph', content: [{ type: 'text', text: 'Hello' }] }] };
  const written = call('textEdit.write', JSON.stringify(doc));
  assert.ok(written.textWidth > 0);
  assert.equal(call('textEdit.close'), true);
  assert.equal(call('textEdit.close'), false);
  assert.equal(call('textEdit.getShape'), null);
  assert.equal(call('canUndo'), true);
  assert.throws(() => call('textEdit.write', JSON.stringify(doc)), { message: 'No text is being edited' });
  assert.throws(() => call('textEdit.open', 'nope'), { message: 'No such box: nope' });
});

test('double-clicks and key presses reach the view as plain records; frames rename; the selection has a display box', () => {
  const { handle, call } = openEditor();
  try {
    call('loadFromJSON', docText);
    call('fit');
    call('setScale', 1);
    call('setOrigin', 0, 0);
    const heard = [];
    engine.addEngineListener('editor.onDblClick', handle, (click) => heard.push(['dblclick', click]));
    engine.addEngineListener('editor.onKeyDown', handle, (key) => heard.push(['key', key]));
    // Layout pixels at scale 1 and origin 0 are document units: (30, 30) is inside "a".
    engine.editorInput(handle, 8, 30, 30, 0, 0, 0, 0);
    engine.editorInput(handle, 8, 300, 250, 0, 0, 0, 0);
    engine.editorKey(handle, 0, 'Enter', 'Enter', 4);
    assert.deepEqual(heard, [
      ['dblclick', { shape: 'a', point: [30, 30] }],
      ['dblclick', { shape: null, point: [300, 250] }],
      [
        'key',
        {
          key: 'Enter',
          code: 'Enter',
          shiftDown: false,
          altDown: false,
          ctrlDown: true,
          metaDown: false,
          modDown: true,
        },
      ],
    ]);
    assert.ok(Object.isFrozen(heard[0][1]));

    assert.deepEqual(call('selectionRectInDCS'), [
      [0, 0],
      [0, 0],
    ]);
    call('selection.select', ['a', 'b']);
    assert.deepEqual(call('selectionRectInDCS'), [
      [10, 10],
      [150, 60],
    ]);

    assert.equal(call('frameName.canEdit', 'a'), false);
    assert.throws(() => call('frameName.open', 'a'), { message: "This frame's name cannot be edited" });
    assert.throws(() => call('frameName.write', 'x'), { message: 'No frame name is being edited' });
    assert.equal(call('frameName.close'), false);
    assert.equal(call('frameName.getShape'), null);
  } finally {
    engine.editorRelease(handle);
  }
});

test('updates and dragged changes cross as plain values, with one history event per change', () => {
  const { handle, call } = openEditor();
  try {
    call('fit');
    call('loadFromJSON', docText);
    const heard = [];
    for (const kind of ['onAction', 'onUndo', 'onRedo'])
      engine.addEngineListener(`editor.${kind}`, handle, (name) => heard.push([kind, name]));
    const version = call('objectVersion', 'a');
    assert.deepEqual(call('actions.update', { opacity: 0.5, notAField: 1 }, ['a']), ['a']);
    assert.equal(call('shape', 'a').opacity, 0.5);
    assert.ok(call('objectVersion', 'a') > version);
    assert.equal(call('objectVersion', 'ghost'), null);

    call('selection.select', ['a', 'b']);
    for (const width of [2, 3, 4]) assert.equal(call('actions.previewUpdate', { strokeWidth: width }), true);
    assert.equal(call('actions.previewing'), true);
    assert.equal(call('shape', 'b').strokeWidth, 4);
    assert.equal(call('actions.commitUpdate'), true);
    assert.deepEqual(heard, [
      ['onAction', 'update'],
      ['onAction', 'update'],
    ]);
    assert.equal(call('undo'), true);
    assert.equal(call('shape', 'b').strokeWidth, 1);
    assert.deepEqual(heard.at(-1), ['onUndo', 'update']);

    call('setEnabled', false);
    assert.equal(call('actions.previewUpdate', { strokeWidth: 9 }), false);
    assert.deepEqual(call('actions.update', { strokeWidth: 9 }), []);
    assert.equal(call('shape', 'a').strokeWidth, 1);
    call('setEnabled', true);
    assert.throws(
      () => call('actions.update', { strokeWidth: 'wide' }),
      (error) => error instanceof Error && /strokeWidth/.test(error.message),
    );
    assert.throws(() => call('actions.update', { opacity: 1 }, ['ghost']), /No such shape: ghost/);
  } finally {
    engine.editorRelease(handle);
  }
});

test('key moves cross with the repeat flag: one held key is one undo entry', () => {
  const { handle, call } = openEditor();
  try {
    call('loadFromJSON', docText);
    call('selection.select', ['a', 'b']);
    for (const repeat of [false, true, true])
      assert.deepEqual(call('actions.moveByKey', 2, -1, repeat), ['a', 'b']);
    assert.deepEqual([call('shape', 'a').left, call('shape', 'b').top], [16, 7]);
    call('actions.moveByKey', 1, 0, false);
    assert.equal(call('undo'), true);
    assert.equal(call('shape', 'a').left, 16);
    assert.equal(call('undo'), true);
    assert.deepEqual([call('shape', 'a').left, call('shape', 'b').top], [10, 10]);
  } finally {
    engine.editorRelease(handle);
  }
});

test('the file bytes load and save as the text does, multi-byte characters included', () => {
  const { handle, call } = openEditor();
  try {
    call('fit');
    const named = docText.replace('"type":"Page"', '"type":"Page","name":"Grüße ✓ 𝄞"');
    call('loadFromBytes', new TextEncoder().encode(named));
    const bytes = call('saveToBytes');
    assert.ok(bytes instanceof Uint8Array);
    assert.deepEqual(bytes, new TextEncoder().encode(call('saveToJSON')));
    assert.equal(JSON.parse(new TextDecoder().decode(bytes)).children[0].name, 'Grüße ✓ 𝄞');
    // A file another editor wrote with a byte-order mark loads the same.
    call('loadFromBytes', new Uint8Array([0xef, 0xbb, 0xbf, ...new TextEncoder().encode(named)]));
    assert.deepEqual(call('saveToBytes'), bytes);
    // The copy is the caller's: later engine work does not change it.
    const before = bytes.slice();
    call('loadFromJSON', docText);
    assert.deepEqual(bytes, before);

    const refusals = [
      [
        new TextEncoder().encode('{"id":"p","type":"Page"}'),
        'Cannot load document: the root is a "Page", not a "Doc"',
      ],
      ['{"id":"doc","type":"Doc"}', "Expected the file's bytes"],
    ];
    for (const [input, message] of refusals) {
      assert.throws(
        () => call('loadFromBytes', input),
        (error) => error instanceof Error && error.message === message,
      );
    }
    assert.deepEqual(call('getPages'), ['p1', 'p2'], 'a refused load keeps the document');
  } finally {
    engine.editorRelease(handle);
  }
});
