// Image export in the wasm build: the planned area and its refusals, drawing onto a scripted
// context (background in raw pixels, the area's transform, the export palette) and SVG text.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { loadModule } from './modules.mjs';
import { recordingContext } from './recordingContext.mjs';

const engine = await loadModule('product');

const scriptedContext = () => recordingContext({ recordWrites: true, pathsAsText: true });

const documentText = JSON.stringify({
  id: 'doc',
  type: 'Doc',
  children: [
    {
      id: 'page',
      type: 'Page',
      parent: 'doc',
      children: [
        {
          id: 'box',
          type: 'Rectangle',
          parent: 'page',
          left: 10,
          top: 20,
          width: 100,
          height: 50,
          strokeWidth: 0,
          roughness: 0,
          fillStyle: 'solid',
          fillColor: '#ff0000',
          text: { type: 'doc', content: [{ type: 'paragraph', content: [{ type: 'text', text: 'a<b' }] }] },
        },
        { id: 'other', type: 'Rectangle', parent: 'page', left: 300, top: 20, width: 10, height: 10 },
      ],
    },
    { id: 'empty', type: 'Page', parent: 'doc', children: [] },
  ],
});

test('the export area: pixel sizes and refusals with their reasons', () => {
  const handle = engine.loadDocument(documentText);
  try {
    const area = (ids, options) => {
      const a = engine.exportArea({ document: handle }, 'page', ids, options);
      return [a.left, a.top, a.width, a.height, a.pixelWidth, a.pixelHeight];
    };
    assert.deepEqual(area(['box'], {}), [2, 12, 116, 66, 116, 66]);
    assert.deepEqual(area(['box'], { scale: 2 }), [2, 12, 116, 66, 232, 132]);
    assert.deepEqual(area(['box'], { margin: 0 }), [10, 20, 100, 50, 100, 50]);
    assert.equal(
      engine.exportArea({ document: handle }, 'page', [], { format: 'image/jpeg', fillBackground: false })
        .fillBackground,
      true,
    );
    const refusals = [
      [['box'], { scale: 0 }, 'The export scale must be a number above zero'],
      [['box'], { scale: 'big' }, 'The export scale must be a number above zero'],
      [['box'], { margin: -1 }, 'The export margin must be a number of at least zero'],
      [
        ['box'],
        { format: 'image/gif' },
        'Unknown export format: images are exported as image/png, image/jpeg or image/webp',
      ],
      [
        ['box'],
        { scale: 200 },
        'The picture would be 23200 x 13200 pixels; an export is at most 16384 pixels on each side',
      ],
      [['nothing'], {}, 'No such shape: nothing'],
    ];
    for (const [ids, options, message] of refusals) {
      assert.throws(
        () => engine.exportArea({ document: handle }, 'page', ids, options),
        { message },
        JSON.stringify(options),
      );
    }
    assert.throws(() => engine.exportArea({ document: handle }, 'empty', [], { margin: 0 }), {
      message: 'Nothing to export: the picture would be 0 x 0 pixels',
    });
    assert.throws(() => engine.exportArea({ document: handle }, 'nope', [], {}), { message: 'No such page' });
    for (const [source, message] of [
      [{ document: 999 }, 'No such document'],
      [{ editor: 999 }, 'No such editor'],
      [{}, 'An export needs a document or an editor'],
      [handle, 'An export needs a document or an editor'],
    ]) {
      assert.throws(() => engine.exportArea(source, 'page', [], {}), { message }, JSON.stringify(source));
    }
  } finally {
    engine.releaseDocument(handle);
  }
});

test('an export draws its background in raw pixels, then the shapes under the area transform', () => {
  const handle = engine.loadDocument(documentText);
  try {
    const { ctx, calls } = scriptedContext();
    engine.drawExport({ document: handle }, 'page', ['box'], ctx, { scale: 2, dark: true });
    const background = engine.resolveColor('dark', '$background');
    const fill = calls.findIndex((c) => c[0] === 'fillRect' && c[3] === 232 && c[4] === 132);
    assert.ok(fill >= 0, 'the whole surface is filled');
    assert.deepEqual(
      calls
        .slice(0, fill)
        .filter((c) => c[0] === 'fillStyle=')
        .at(-1),
      ['fillStyle=', background],
    );
    const translate = calls.findIndex((c) => c[0] === 'translate' && c[1] === -4 && c[2] === -24);
    assert.ok(translate > fill, 'the area origin at scale 2');
    assert.deepEqual(calls[translate + 1], ['scale', 2, 2]);
    assert.ok(
      calls.some((c) => c[0] === 'fillStyle=' && c[1] === '#ff0000'),
      'the box is filled',
    );
    // The other shape is not drawn: only the box's rectangle (and its text) appear.
    assert.equal(calls.filter((c) => c[0] === 'rect' && c[1] === 300).length, 0);

    // A surface of another size is refused before anything is drawn.
    const wrong = scriptedContext();
    const surface = { width: 10, height: 10, getContext: () => wrong.ctx };
    assert.throws(() => engine.drawExport({ document: handle }, 'page', ['box'], surface, {}), {
      message: 'The export surface is not the planned size',
    });
    assert.equal(wrong.calls.length, 0);
  } finally {
    engine.releaseDocument(handle);
  }
});

test('SVG text of the export, with the style text and escaped document text', () => {
  const handle = engine.loadDocument(documentText);
  try {
    const { ctx } = scriptedContext();
    const svg = engine.exportSvg(
      { document: handle },
      'page',
      ['box'],
      { margin: 0 },
      '@font-face{font-family:"V"}</style>',
      ctx,
    );
    assert.match(
      svg,
      /^<\?xml version="1.0" encoding="UTF-8"\?>\n<svg xmlns="http:\/\/www.w3.org\/2000\/svg" version="1.1" width="100" height="50" viewBox="0 0 100 50"><defs><style type="text\/css">@font-face\{font-family:&#34;V&#34;\}&#60;\/style&#62;<\/style><\/defs>/,
    );
    assert.match(svg, /<text [^>]*>a&#60;b<\/text>/);
    assert.match(svg, /fill="#ff0000"/);
    assert.equal((svg.match(/<style/g) ?? []).length, 1);
    assert.throws(() => engine.exportSvg({ document: handle }, 'page', [], { scale: -1 }, null, ctx), {
      message: 'The export scale must be a number above zero',
    });
  } finally {
    engine.releaseDocument(handle);
  }
});
