import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { artifactsDir, launchApp, makeHome, removeHome } from './lib/app.mjs';

// Runs `body` on the engine check page of the test build (the bundled facade over the product module),
// with `engine` bound to the facade; resolves to what body returns, or { error }.
function withFacade(body) {
  return `
    const done = arguments[arguments.length - 1];
    (async () => {
      const engine = await window.velmoFacade.loadEngine();
      ${body}
    })().then(done, (error) => done({ error: String(error && error.stack || error) }));
  `;
}

// A page: a red rectangle with a thick blue border, a black text, a picture from image data, two
// linked rectangles (http and javascript:) and a picture whose data points at a local server.
function fixture(pictureData, serverUrl) {
  return JSON.stringify({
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
            left: 20,
            top: 40,
            width: 200,
            height: 100,
            fillColor: '#ff0000',
            strokeColor: '#0000ff',
            strokeWidth: 8,
          },
          {
            id: 'label',
            type: 'Text',
            parent: 'page',
            left: 260,
            top: 40,
            width: 200,
            height: 60,
            fontSize: 40,
            fontColor: '#000000',
            text: {
              type: 'doc',
              content: [
                {
                  type: 'paragraph',
                  attrs: { textAlign: 'left' },
                  content: [{ type: 'text', text: 'Hello' }],
                },
              ],
            },
          },
          {
            id: 'picture',
            type: 'Image',
            parent: 'page',
            left: 20,
            top: 180,
            width: 80,
            height: 80,
            imageData: pictureData,
          },
          {
            id: 'web',
            type: 'Rectangle',
            parent: 'page',
            left: 160,
            top: 200,
            width: 100,
            height: 50,
            link: 'https://example.com/',
          },
          {
            id: 'script',
            type: 'Rectangle',
            parent: 'page',
            left: 320,
            top: 200,
            width: 100,
            height: 50,
            link: 'javascript:alert(1)',
          },
          {
            id: 'remote',
            type: 'Image',
            parent: 'page',
            left: 460,
            top: 200,
            width: 50,
            height: 50,
            imageData: `${serverUrl}/picture.png`,
          },
        ],
      },
    ],
  });
}

test('a document page drawn through the facade in the real window', async () => {
  let requests = 0;
  const server = createServer((request, response) => {
    requests += 1;
    response.writeHead(404).end();
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(undefined)));
  const address = /** @type {import('node:net').AddressInfo} */ (server.address());
  const serverUrl = `http://127.0.0.1:${address.port}`;
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    await session.setWindowRect({ width: 900, height: 700 });
    await session.navigate(new URL('/engine-check.html', await session.url()).href);
    await session.waitFor('return !!window.velmoFacade;');
    const result = await session.executeAsync(
      withFacade(`
      await document.fonts.load('40px "Inter"');

      // A 2 × 2 green picture as image data.
      const maker = document.createElement('canvas');
      maker.width = 2; maker.height = 2;
      const makerContext = maker.getContext('2d');
      makerContext.fillStyle = '#00ff00';
      makerContext.fillRect(0, 0, 2, 2);
      const pictureData = maker.toDataURL('image/png');

      const holder = document.createElement('div');
      holder.style.cssText = 'position:fixed;left:0;top:0;width:600px;height:300px;z-index:10;background:#fff';
      const canvas = document.createElement('canvas');
      canvas.width = 600; canvas.height = 300;
      canvas.style.cssText = 'position:absolute;left:0;top:0;width:600px;height:300px';
      holder.appendChild(canvas);
      document.body.appendChild(holder);

      const doc = engine.openDocument(${JSON.stringify(fixture('PICTURE', serverUrl))}.replace('PICTURE', pictureData));
      doc.drawPage(doc.pages[0], canvas, { ratio: 1, showLinks: true });
      const ctx = canvas.getContext('2d');
      const pixel = (x, y) => Array.from(ctx.getImageData(x, y, 1, 1).data);
      const inked = (x, y, w, h) => {
        const data = ctx.getImageData(x, y, w, h).data;
        let n = 0;
        for (let i = 0; i < data.length; i += 4) if (data[i + 3] > 0 && data[i] < 100 && data[i + 1] < 100) n++;
        return n;
      };
      const before = pixel(60, 220);
      // The picture decodes after the first draw; the page draws itself again without a call.
      const start = performance.now();
      while (pixel(60, 220)[1] < 200 && performance.now() - start < 3000) await new Promise((r) => setTimeout(r, 50));
      // An edit through the document's history shows at the next draw, and its undo too.
      const actions = [];
      doc.onAction.addListener((action) => actions.push(action.name));
      doc.update('box', { fillColor: '#00ff00' });
      doc.drawPage(doc.pages[0], canvas, { ratio: 1, showLinks: true });
      const edited = pixel(120, 90);
      doc.undo();
      doc.drawPage(doc.pages[0], canvas, { ratio: 1, showLinks: true });
      const badges = [...holder.querySelectorAll('a')].map((a) => ({
        href: a.href, left: a.style.left, top: a.style.top, width: a.style.width, title: a.title,
      }));
      return {
        fill: pixel(120, 90), border: pixel(21, 90), outside: pixel(10, 10), textInk: inked(260, 40, 200, 60),
        pictureBefore: before, pictureAfter: pixel(60, 220), badges, edited, undone: pixel(120, 90), actions,
        snapshot: doc.shape('box'), missing: doc.shape('nothing'), page: doc.shape('page'),
        frozen: Object.isFrozen(doc.shape('label')),
      };
    `),
    );
    assert.equal(result.error, undefined, result.error);
    assert.deepEqual(result.fill, [255, 0, 0, 255], 'the fill inside the box');
    assert.deepEqual(result.border, [0, 0, 255, 255], 'the border on the box edge');
    assert.equal(result.outside[3], 0, 'nothing drawn outside the shapes');
    assert.ok(result.textInk > 100, `the text is drawn where it belongs (${result.textInk} dark pixels)`);
    assert.notDeepEqual(
      result.pictureBefore,
      [0, 255, 0, 255],
      'the picture was not decoded at the first draw',
    );
    assert.deepEqual(result.pictureAfter, [0, 255, 0, 255], 'the picture appears once decoded');
    assert.deepEqual(result.edited, [0, 255, 0, 255], 'the edited fill is drawn');
    assert.deepEqual(result.undone, [255, 0, 0, 255], 'the undone fill is drawn');
    assert.deepEqual(result.actions, ['unknown']);
    // Only the https link has a badge: 6 px right of the box and 16 + 6 px above it.
    assert.deepEqual(result.badges, [
      {
        href: 'https://example.com/',
        left: '266px',
        top: '178px',
        width: '16px',
        title: 'https://example.com/',
      },
    ]);
    assert.equal(requests, 0, 'image data pointing at a server causes no request');
    assert.equal(result.snapshot.type, 'Rectangle');
    assert.equal(result.snapshot.fillColor, '#ff0000');
    assert.equal(result.snapshot.wordWrap, false, 'snapshots carry every field, defaults included');
    assert.equal(result.snapshot.isBox, true);
    assert.equal(result.missing, null);
    assert.deepEqual(result.page.children, ['box', 'label', 'picture', 'web', 'script', 'remote']);
    assert.equal(result.frozen, true);

    const png = Buffer.from(await session.screenshot(), 'base64');
    mkdirSync(artifactsDir, { recursive: true });
    writeFileSync(join(artifactsDir, 'shapes-page.png'), png);
  } finally {
    await app.stop();
    removeHome(home);
    server.close();
  }
});
