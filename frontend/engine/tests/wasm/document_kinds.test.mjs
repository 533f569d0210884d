// Lines, mirrors and embeds in the wasm build: mirror cycles and zero-size subjects draw to the
// end with a balanced canvas state, every line-end kind draws, and embed frames reach the page's
// overlay service only for allowed addresses and only when asked for.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { loadModule } from './modules.mjs';
import { recordingContext } from './recordingContext.mjs';

const engine = await loadModule('product');

function documentOf(shapes) {
  return JSON.stringify({
    id: 'doc',
    type: 'Doc',
    children: [
      {
        id: 'page',
        type: 'Page',
        parent: 'doc',
        children: shapes.map((shape) => ({ parent: 'page', ...shape })),
      },
    ],
  });
}

// Loads, resolves references by drawing, and returns the calls of one draw.
function draw(shapes, options = {}) {
  const handle = engine.loadDocument(documentOf(shapes));
  try {
    const { ctx, calls } = recordingContext();
    engine.drawDocumentPage(handle, 'page', ctx, { ratio: 1, ...options });
    return calls;
  } finally {
    engine.releaseDocument(handle);
  }
}

const count = (calls, name) => calls.filter(([each]) => each === name).length;

const chain = Array.from({ length: 40 }, (_, i) => ({
  id: `c${i}`,
  type: 'Mirror',
  left: 100,
  width: 100,
  height: 100,
  subject: `c${(i + 1) % 40}`,
}));

test('mirror cycles and zero-size subjects draw to the end', () => {
  /** @type {Array<{ name: string, shapes: any[], crossedBox: number[] }>} */
  const cases = [
    {
      name: 'self',
      shapes: [{ id: 'm', type: 'Mirror', width: 100, height: 100, subject: 'm' }],
      crossedBox: [0, 0, 100, 100],
    },
    {
      name: 'ancestor',
      shapes: [
        {
          id: 'g',
          type: 'Group',
          width: 200,
          height: 100,
          children: [
            { id: 'r', type: 'Rectangle', parent: 'g', width: 100, height: 100 },
            { id: 'm', type: 'Mirror', parent: 'g', left: 100, width: 100, height: 100, subject: 'g' },
          ],
        },
      ],
      crossedBox: [100, 0, 100, 100],
    },
    {
      name: 'pair',
      shapes: [
        { id: 'a', type: 'Mirror', width: 100, height: 100, subject: 'b' },
        { id: 'b', type: 'Mirror', left: 100, width: 100, height: 100, subject: 'a' },
      ],
      crossedBox: [0, 0, 100, 100],
    },
    { name: 'long chain', shapes: chain, crossedBox: [100, 0, 100, 100] },
  ];
  for (const { name, shapes, crossedBox } of cases) {
    const calls = draw(shapes);
    assert.equal(count(calls, 'save'), count(calls, 'restore'), name);
    assert.ok(
      calls.some(([each, ...args]) => each === 'rect' && args.join() === crossedBox.join()),
      `${name}: the repeat is a crossed box`,
    );
  }
  const calls = draw([
    {
      id: 'l',
      type: 'Line',
      path: [
        [0, 0],
        [50, 0],
      ],
      width: 50,
      height: 0,
    },
    { id: 'm', type: 'Mirror', left: 200, width: 100, height: 100, subject: 'l' },
  ]);
  const scales = calls.filter(([each]) => each === 'scale').slice(1);
  assert.deepEqual(scales, [['scale', 2, 2]], 'the width scale serves a subject without height');
  for (const [, ...args] of calls) {
    for (const value of args)
      if (typeof value === 'number') assert.ok(Number.isFinite(value), 'finite canvas arguments');
  }
});

test('every line-end kind draws at both ends of a line', () => {
  // The engine's own table of kinds, in its order.
  const kinds = engine.enumValues('LineEndType');
  assert.equal(kinds.length, 21);
  const shapes = kinds.map((kind, i) => ({
    id: `l${i}`,
    type: 'Line',
    headEndType: kind,
    tailEndType: kind,
    path: [
      [0, i * 40],
      [100, i * 40],
    ],
  }));
  // The head "triangle" of line 3 ends the line at (72, 120).
  const calls = draw(shapes);
  assert.ok(calls.some(([each, x, y]) => each === 'lineTo' && x === 72 && y === 120));
  assert.equal(count(calls, 'save'), count(calls, 'restore'));
});

test('embed frames go to the overlay service only for allowed addresses when asked for', () => {
  const log = [];
  engine.velmoServices = {
    images: { acquire: () => -1, loaded: () => false, size: () => [0, 0] },
    overlays: {
      next: 1,
      createLinkBadge() {
        return this.next++;
      },
      placeLinkBadge: () => {},
      createEmbedFrame() {
        log.push(['create']);
        return this.next++;
      },
      placeEmbedFrame: (...args) => log.push(['place', ...args]),
      setEmbedAddress: (...args) => log.push(['address', ...args]),
      removeOverlay: (...args) => log.push(['remove', ...args]),
    },
  };
  try {
    const embeds = [
      { id: 'ok', type: 'Embed', left: 10, top: 20, width: 300, height: 200, src: 'https://example.com/v' },
      { id: 'js', type: 'Embed', width: 10, height: 10, src: 'javascript:alert(1)' },
      { id: 'file', type: 'Embed', width: 10, height: 10, src: 'file:///etc/passwd' },
      { id: 'app', type: 'Embed', width: 10, height: 10, src: 'velmo://localhost/index.html' },
      { id: 'none', type: 'Embed', width: 10, height: 10 },
    ];
    draw(embeds);
    assert.deepEqual(log, [], 'no frames unless asked for');
    draw(embeds, { showEmbeds: true });
    assert.deepEqual(log.slice(0, 3), [
      ['create'],
      ['place', 1, 10, 20, 300, 200, 1],
      ['address', 1, 'https://example.com/v'],
    ]);
    // Releasing the document removes its frame.
    assert.deepEqual(log.slice(3), [['remove', 1]]);
  } finally {
    delete engine.velmoServices;
  }
});
