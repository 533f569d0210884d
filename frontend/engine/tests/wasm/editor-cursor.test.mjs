// The cursor the select tool's controllers ask for reaches the surface through the input entry:
// once per event at most, and only when it changed.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { loadModule } from './modules.mjs';
import { recordingContext } from './recordingContext.mjs';

const engine = await loadModule('product');

const PointerMove = 1;
const PointerDown = 0;
const PointerUp = 2;

function openEditor() {
  engine.velmoServices ??= {
    images: { acquire: () => 1, loaded: () => false, size: () => [0, 0] },
    overlays: { createLinkBadge: () => 1, placeLinkBadge: () => {}, removeOverlay: () => {} },
  };
  const cursors = [];
  const surface = {
    screen: recordingContext().ctx,
    layer: recordingContext().ctx,
    above: recordingContext().ctx,
    clearScreen: () => {},
    clearAbove: () => {},
    releaseAbove: () => {},
    ratio: () => 1,
    hostSize: () => [400, 300],
    resize: () => {},
    setCursor: (cursor) => cursors.push(cursor),
    setOpacity: () => {},
    focus: () => {},
    requestFrame: () => {},
  };
  const handle = engine.editorCreate(surface, undefined);
  const call = (name, ...args) => engine.editorCall(handle, name, args);
  return { handle, call, cursors };
}

// One rectangle, 100 x 60 at (100, 100): its rotate handle lies 12 pixels beyond each corner.
const docText = JSON.stringify({
  id: 'doc',
  type: 'Doc',
  children: [
    {
      id: 'p1',
      type: 'Page',
      children: [{ id: 'r', type: 'Rectangle', left: 100, top: 100, width: 100, height: 60 }],
    },
  ],
});

test('hover and drag cursors cross once per change', () => {
  const { handle, call, cursors } = openEditor();
  try {
    call('fit');
    call('loadFromJSON', docText);
    call('setScale', 1);
    call('setOrigin', 0, 0);
    call('selection.select', ['r']);
    const hover = (x, y) => {
      const before = cursors.length;
      engine.editorInput(handle, PointerMove, x, y, -1, 0, 0, 0);
      return cursors.slice(before);
    };
    const body = hover(150, 130);
    assert.deepEqual(body, ['move']);
    assert.deepEqual(hover(151, 131), [], 'the same cursor does not cross again');
    const [resize] = hover(200, 160);
    assert.match(resize ?? '', /^url\('data:image\/svg\+xml.*\) 9 9, pointer$/);
    // The up-down arrow turned 135 degrees lies along the right-bottom diagonal.
    assert.match(resize ?? '', /rotate\(135%209%209\)/, 'the right-bottom arrow');
    const [rotate] = hover(88, 88);
    assert.match(rotate ?? '', /^url\('data:image\/svg\+xml.*\) 9 9, pointer$/);
    assert.notEqual(rotate, resize);
    assert.deepEqual(hover(300, 250), ['default']);
    assert.deepEqual(hover(301, 250), []);

    // A drag of the body keeps the move cursor: nothing crosses while it runs.
    hover(150, 130);
    const before = cursors.length;
    engine.editorInput(handle, PointerDown, 150, 130, 0, 1, 0, 0);
    for (let x = 155; x <= 175; x += 5) engine.editorInput(handle, PointerMove, x, 130, -1, 1, 0, 0);
    engine.editorInput(handle, PointerUp, 175, 130, 0, 0, 0, 0);
    assert.deepEqual(cursors.slice(before), []);
    assert.equal(call('shape', 'r').left, 125);
    assert.equal(call('getCursor'), 'move');
  } finally {
    engine.editorRelease(handle);
  }
});
