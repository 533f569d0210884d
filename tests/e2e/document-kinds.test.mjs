import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { artifactsDir, launchApp, makeHome, removeHome, withEngine } from './lib/app.mjs';

// Frames, mirrors and embeds drawn through the document facade in the real window: the frame's
// clip and the mirror's scale by pixel samples, embed frame elements by their attributes and
// places, and a document full of mirror cycles that must leave the window answering.

function page(children) {
  return JSON.stringify({
    id: 'doc',
    type: 'Doc',
    children: [
      {
        id: 'page',
        type: 'Page',
        parent: 'doc',
        children: children.map((child) => ({ parent: 'page', ...child })),
      },
    ],
  });
}

function scene(serverUrl) {
  return page([
    // A frame (20, 20)–(220, 120) holding a red rectangle that sticks out to x = 320.
    {
      id: 'frame',
      type: 'Frame',
      name: 'Frame',
      fillStyle: 'none',
      containable: true,
      left: 20,
      top: 20,
      width: 200,
      height: 100,
      children: [
        {
          id: 'inner',
          type: 'Rectangle',
          parent: 'frame',
          left: 120,
          top: 40,
          width: 200,
          height: 50,
          fillColor: '#ff0000',
          strokeWidth: 0,
        },
      ],
    },
    // A green 50 × 25 subject and its mirror at (300, 150) sized 100 × 100: scaled (2, 4).
    {
      id: 'subject',
      type: 'Rectangle',
      left: 20,
      top: 180,
      width: 50,
      height: 25,
      fillColor: '#00ff00',
      strokeWidth: 0,
    },
    { id: 'mirror', type: 'Mirror', left: 300, top: 150, width: 100, height: 100, subject: 'subject' },
    {
      id: 'local',
      type: 'Embed',
      left: 450,
      top: 20,
      width: 120,
      height: 80,
      src: `${serverUrl}/embed.html`,
    },
    {
      id: 'secure',
      type: 'Embed',
      left: 450,
      top: 150,
      width: 100,
      height: 60,
      src: 'https://127.0.0.1:9/x',
    },
    {
      id: 'script',
      type: 'Embed',
      left: 0,
      top: 0,
      width: 10,
      height: 10,
      src: 'javascript:document.title="hit"',
    },
    { id: 'file', type: 'Embed', left: 0, top: 0, width: 10, height: 10, src: 'file:///etc/passwd' },
    { id: 'app', type: 'Embed', left: 0, top: 0, width: 10, height: 10, src: 'velmo://localhost/index.html' },
  ]);
}

const cycles = page([
  { id: 'self', type: 'Mirror', width: 100, height: 100, subject: 'self' },
  { id: 'a', type: 'Mirror', left: 100, width: 100, height: 100, subject: 'b' },
  { id: 'b', type: 'Mirror', left: 200, width: 100, height: 100, subject: 'a' },
  {
    id: 'g',
    type: 'Group',
    top: 150,
    width: 200,
    height: 100,
    children: [
      { id: 'r', type: 'Rectangle', parent: 'g', top: 150, width: 100, height: 100 },
      { id: 'm', type: 'Mirror', parent: 'g', left: 100, top: 150, width: 100, height: 100, subject: 'g' },
    ],
  },
]);

test('frames clip, mirrors scale and embeds get sandboxed frames only for allowed addresses', async () => {
  let embedRequests = 0;
  const server = createServer((request, response) => {
    if (request.url === '/embed.html') embedRequests += 1;
    response
      .writeHead(200, { 'content-type': 'text/html' })
      .end('<!doctype html><title>embedded</title><p>x</p>');
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(undefined)));
  const address = /** @type {import('node:net').AddressInfo} */ (server.address());
  const serverUrl = `http://127.0.0.1:${address.port}`;
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    await session.setWindowRect({ width: 900, height: 700 });
    // The test build's engine check page offers the engine facade (frontend/engine/web/engine.ts).
    await session.navigate(new URL('/engine-check.html', await session.url()).href);
    await session.waitFor('return !!window.velmoFacade;');
    const result = await session.executeAsync(
      withEngine(`
      const facade = new window.velmoFacade.Engine(engine);
      const titleBefore = document.title;
      const locationBefore = location.href;

      const holder = document.createElement('div');
      holder.style.cssText = 'position:fixed;left:0;top:0;width:600px;height:300px;z-index:10;background:#fff';
      const canvas = document.createElement('canvas');
      canvas.width = 600; canvas.height = 300;
      canvas.style.cssText = 'position:absolute;left:0;top:0;width:600px;height:300px';
      holder.appendChild(canvas);
      document.body.appendChild(holder);

      const doc = facade.openDocument(${JSON.stringify(scene(serverUrl))});
      doc.drawPage(doc.pages[0], canvas, { ratio: 1, showEmbeds: true });
      const ctx = canvas.getContext('2d');
      const pixel = (x, y) => Array.from(ctx.getImageData(x, y, 1, 1).data);
      await new Promise((r) => setTimeout(r, 1000));
      const frames = [...holder.querySelectorAll('iframe')].map((frame) => ({
        src: frame.getAttribute('src'), sandbox: frame.getAttribute('sandbox'), left: frame.style.left,
        top: frame.style.top, width: frame.style.width, height: frame.style.height,
        transform: frame.style.transform, pointerEvents: frame.style.pointerEvents,
      }));
      const samples = {
        insideFrame: pixel(150, 60), outsideFrame: pixel(260, 60),
        mirrorTopLeft: pixel(305, 155), mirrorBottomRight: pixel(395, 245), besideMirror: pixel(405, 200),
        subject: pixel(40, 190),
      };

      const cycles = facade.openDocument(${JSON.stringify(cycles)});
      const cycleCanvas = document.createElement('canvas');
      cycleCanvas.width = 400; cycleCanvas.height = 300;
      cycleCanvas.style.cssText = 'position:absolute;left:0;top:320px';
      holder.appendChild(cycleCanvas);
      cycles.drawPage(cycles.pages[0], cycleCanvas, { ratio: 1 });
      const cycleInk = (() => {
        const data = cycleCanvas.getContext('2d').getImageData(0, 0, 400, 300).data;
        let n = 0;
        for (let i = 3; i < data.length; i += 4) if (data[i] > 0) n++;
        return n;
      })();
      return { frames, samples, cycleInk, title: document.title, titleBefore, location: location.href, locationBefore };
    `),
    );
    assert.equal(result.error, undefined, result.error);
    const { samples } = result;
    assert.deepEqual(samples.insideFrame, [255, 0, 0, 255], 'the child inside the frame');
    assert.notDeepEqual(
      samples.outsideFrame.slice(0, 3),
      [255, 0, 0],
      'the child is not painted outside the frame',
    );
    assert.equal(samples.outsideFrame[3], 0, 'nothing at all outside the frame there');
    assert.deepEqual(samples.subject, [0, 255, 0, 255]);
    assert.deepEqual(samples.mirrorTopLeft, [0, 255, 0, 255], 'the mirror fills its box: top left');
    assert.deepEqual(samples.mirrorBottomRight, [0, 255, 0, 255], 'scaled by 2 across and 4 down');
    assert.equal(samples.besideMirror[3], 0, 'nothing beside the mirror');

    const sandbox = 'allow-scripts allow-same-origin allow-presentation';
    assert.deepEqual(
      result.frames,
      [
        {
          src: `${serverUrl}/embed.html`,
          sandbox,
          left: '450px',
          top: '20px',
          width: '120px',
          height: '80px',
          transform: 'scale(1)',
          pointerEvents: 'none',
        },
        {
          src: 'https://127.0.0.1:9/x',
          sandbox,
          left: '450px',
          top: '150px',
          width: '100px',
          height: '60px',
          transform: 'scale(1)',
          pointerEvents: 'none',
        },
      ],
      'frames only for the https and local http addresses',
    );
    assert.equal(result.title, result.titleBefore, 'the title is unchanged');
    assert.equal(result.location, result.locationBefore, 'the page stayed where it was');
    assert.ok(embedRequests >= 1, 'the local page was loaded into its frame');
    assert.ok(result.cycleInk > 0, 'the mirror cycles drew');

    // The window keeps answering after the cycles.
    assert.equal(await session.execute('return 6 * 7;'), 42);
    assert.equal(await session.execute('return document.title;'), result.titleBefore);

    const png = Buffer.from(await session.screenshot(), 'base64');
    mkdirSync(artifactsDir, { recursive: true });
    writeFileSync(join(artifactsDir, 'document-kinds.png'), png);
  } finally {
    await app.stop();
    removeHome(home);
    server.close();
  }
});
