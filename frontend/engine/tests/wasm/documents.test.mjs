// Documents in the wasm build: made from JSON text, pages drawn onto a scripted context with the
// page's services, shapes read back as plain records; engine errors arrive with their texts.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { loadModule } from './modules.mjs';
import { recordingContext } from './recordingContext.mjs';

const engine = await loadModule('product');
// Records fill colours and calls, paths by their text.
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
          fillColor: '#ff0000',
          link: 'https://example.com/',
        },
        {
          id: 'bad',
          type: 'Rectangle',
          parent: 'page',
          left: 200,
          width: 10,
          height: 10,
          link: 'javascript:alert(1)',
        },
        {
          id: 'pic',
          type: 'Image',
          parent: 'page',
          width: 10,
          height: 10,
          imageData: 'data:image/png;base64,AAAA',
        },
        {
          id: 'far',
          type: 'Image',
          parent: 'page',
          width: 10,
          height: 10,
          imageData: 'http://127.0.0.1:1/x.png',
        },
      ],
    },
  ],
});

test('a document page draws with its pictures and badges from the page services', () => {
  const acquired = [];
  const placed = [];
  engine.velmoServices = {
    images: {
      acquire: (data) => {
        acquired.push(data);
        return 77;
      },
      loaded: () => false,
      size: () => [0, 0],
    },
    overlays: {
      next: 1,
      createLinkBadge() {
        return this.next++;
      },
      placeLinkBadge: (...args) => placed.push(args),
      removeOverlay: () => {},
    },
  };
  const handle = engine.loadDocument(documentText);
  try {
    assert.deepEqual(engine.documentPages(handle), ['page']);
    const { ctx, calls } = scriptedContext();
    engine.drawDocumentPage(handle, 'page', ctx, { ratio: 2, showLinks: true, originX: 5, scale: 1 });
    // The view transform first, then the rectangle's fill in its own colour.
    assert.deepEqual(calls.slice(0, 3), [['save'], ['translate', 10, 0], ['scale', 2, 2]]);
    assert.ok(calls.some(([name, value]) => name === 'fillStyle=' && value === '#ff0000'));
    assert.deepEqual(acquired, ['data:image/png;base64,AAAA'], 'only image data is handed over');
    assert.deepEqual(
      placed,
      [[1, 121, -2, 16, 16, 'https://example.com/']],
      'one badge, right of and above the box',
    );

    const box = engine.shapeSnapshot(handle, 'box');
    assert.equal(box.type, 'Rectangle');
    assert.equal(box.parent, 'page');
    assert.equal(box.left, 10);
    assert.equal(box.strokeWidth, 1, 'defaults are in the record');
    assert.equal(box.isBox, true);
    assert.deepEqual(engine.shapeSnapshot(handle, 'page').children, ['box', 'bad', 'pic', 'far']);
    assert.equal(engine.shapeSnapshot(handle, 'nothing'), null);
    assert.throws(() => engine.drawDocumentPage(handle, 'box', ctx, {}), { message: 'No such page' });
  } finally {
    engine.releaseDocument(handle);
    delete engine.velmoServices;
  }
  assert.throws(() => engine.documentPages(handle), { message: 'No such document' });
});

test('texts that are not documents fail with the engine texts', () => {
  const cases = [
    ['{"type":"Page"}', 'Cannot load document: the root is a "Page", not a "Doc"'],
    ['{"type":"Doc","children":[{"type":"Obj"}]}', 'No registered type "Obj" in factory'],
    ['{"type":', 'Unexpected end of JSON input'],
  ];
  for (const [text, message] of cases) assert.throws(() => engine.loadDocument(text), { message }, text);
});
