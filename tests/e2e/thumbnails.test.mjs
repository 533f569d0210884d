import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { artifactsDir, launchApp, makeHome, removeHome, withEngine } from './lib/app.mjs';

// Thumbnails and the clipboard text through the engine facade in the real window: pictures of
// fixture documents drawn into canvas elements (ink, 4:3, the dark palette), a picture of shapes
// of an open document, and the clipboard text of shapes.

function documentText(page) {
  return JSON.stringify({
    id: 'doc',
    type: 'Doc',
    children: [{ id: 'page', type: 'Page', parent: 'doc', ...page }],
  });
}

// An 800 × 600 page with a filled box in the "$foreground" colour at (200, 200)–(600, 400).
const sized = documentText({
  size: [800, 600],
  children: [
    {
      id: 'box',
      type: 'Rectangle',
      parent: 'page',
      left: 200,
      top: 200,
      width: 400,
      height: 200,
      fillColor: '$foreground',
      strokeWidth: 0,
    },
    { id: 'label', type: 'Text', parent: 'page', left: 20, top: 20, width: 200, height: 40, text: 'Hello' },
  ],
});

// A page without a size: its picture fits its content.
const unbounded = documentText({
  children: [
    { id: 'a', type: 'Rectangle', parent: 'page', left: 1000, top: 1000, width: 300, height: 100 },
    {
      id: 'b',
      type: 'Ellipse',
      parent: 'page',
      left: 1400,
      top: 1000,
      width: 100,
      height: 100,
      fillColor: '#ff0000',
    },
  ],
});

test('thumbnails of documents and shapes, and the clipboard text of shapes', async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    await session.setWindowRect({ width: 900, height: 700 });
    await session.navigate(new URL('/engine-check.html', await session.url()).href);
    await session.waitFor('return !!window.velmoFacade;');
    const result = await session.executeAsync(
      withEngine(`
      const facade = new window.velmoFacade.Engine(engine);
      const holder = document.createElement('div');
      holder.style.cssText = 'position:fixed;left:0;top:0;width:900px;height:700px;z-index:10;background:#888;display:flex;flex-wrap:wrap;gap:8px;align-items:flex-start';
      document.body.appendChild(holder);
      const newCanvas = () => { const canvas = document.createElement('canvas'); holder.appendChild(canvas); return canvas; };
      const ink = (canvas) => {
        const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        let n = 0;
        for (let i = 3; i < data.length; i += 4) if (data[i] > 0) n++;
        return n;
      };
      const pixel = (canvas, x, y) => Array.from(canvas.getContext('2d').getImageData(x, y, 1, 1).data);
      const describe = (canvas, size) => ({
        size, width: canvas.width, height: canvas.height, cssWidth: canvas.style.width, cssHeight: canvas.style.height,
        ink: ink(canvas), centre: pixel(canvas, Math.floor(canvas.width / 2), Math.floor(canvas.height / 2)),
      });

      const light = newCanvas();
      const lightSize = facade.drawThumbnail(${JSON.stringify(sized)}, light, { targetWidth: 200, targetHeight: 200, ratio: 1 });
      const dark = newCanvas();
      const darkSize = facade.drawThumbnail(${JSON.stringify(sized)}, dark, { targetWidth: 200, targetHeight: 200, ratio: 1, dark: true });
      const sharp = newCanvas();
      const sharpSize = facade.drawThumbnail(${JSON.stringify(sized)}, sharp, { targetWidth: 200, targetHeight: 150, ratio: 2 });
      const fitted = newCanvas();
      const fittedSize = facade.drawThumbnail(${JSON.stringify(unbounded)}, fitted, { targetWidth: 250, targetHeight: 250, ratio: 1 });
      const empty = newCanvas();
      empty.width = 7; empty.height = 5;
      const emptySize = facade.drawThumbnail(${JSON.stringify(sized)}, empty, { targetWidth: 0, targetHeight: 150 });

      const doc = facade.openDocument(${JSON.stringify(unbounded)});
      const shapes = newCanvas();
      const shapesSize = doc.drawShapesThumbnail(['b'], shapes, { targetWidth: 200, targetHeight: 150, ratio: 1 });

      const copied = doc.copyText(['a', 'b']);
      doc.close();

      // The same pictures made in steps of no time (a shape rendered each, then the few shapes
      // drawn between two sends to the canvas): the same pixels, and the steps it took. A job let
      // go before it was drawn cannot go on.
      const inSteps = [];
      for (const [text, options] of [
        [${JSON.stringify(sized)}, { targetWidth: 200, targetHeight: 200, ratio: 1 }],
        [${JSON.stringify(sized)}, { targetWidth: 200, targetHeight: 150, ratio: 2, dark: true }],
        [${JSON.stringify(unbounded)}, { targetWidth: 250, targetHeight: 250, ratio: 1 }],
      ]) {
        const once = newCanvas();
        const onceSize = facade.drawThumbnail(text, once, options);
        const stepped = newCanvas();
        const job = facade.beginThumbnail(text, stepped, options);
        let steps = 1;
        while (!job.step(0)) steps++;
        const size = job.finish();
        job.release();
        inSteps.push({ steps, sameSize: JSON.stringify(size) === JSON.stringify(onceSize),
          samePixels: stepped.toDataURL() === once.toDataURL(), width: stepped.width, ink: ink(stepped) });
      }
      const dropped = facade.beginThumbnail(${JSON.stringify(sized)}, document.createElement('canvas'), {});
      dropped.step(0);
      dropped.release();
      let afterRelease = 'went on';
      try { dropped.step(0); } catch (e) { afterRelease = e.message; }
      return {
        light: describe(light, lightSize), dark: describe(dark, darkSize), sharp: describe(sharp, sharpSize),
        fitted: describe(fitted, fittedSize), empty: { size: emptySize, width: empty.width, height: empty.height },
        shapes: describe(shapes, shapesSize), copied: copied.slice(0, 5) + '…' + copied.slice(-6),
        inSteps, afterRelease,
      };
    `),
    );
    assert.equal(result.error, undefined, result.error);
    const luminance = ([r, g, b]) => 0.2126 * r + 0.7152 * g + 0.0722 * b;

    for (const name of ['light', 'dark']) {
      const picture = result[name];
      assert.deepEqual(picture.size, { width: 200, height: 150, scale: 0.25 }, name);
      assert.equal(picture.width, 200, name);
      assert.equal(picture.height, 150, `${name}: 4:3`);
      assert.equal(picture.cssWidth, '200px');
      assert.equal(picture.cssHeight, '150px');
      assert.ok(picture.ink > 1000, `${name}: the picture has ink (${picture.ink})`);
      assert.equal(picture.centre[3], 255, `${name}: the box covers the centre`);
    }
    assert.ok(luminance(result.light.centre) < 80, `light: a dark box ${result.light.centre}`);
    assert.ok(luminance(result.dark.centre) > 170, `dark: a light box ${result.dark.centre}`);

    assert.deepEqual(result.sharp.size, { width: 200, height: 150, scale: 0.25 });
    assert.equal(result.sharp.width, 400, 'device pixels at ratio 2');
    assert.equal(result.sharp.height, 300);
    assert.equal(result.sharp.cssWidth, '200px');

    // Content 500 × 100 (and a little for the strokes) fitted into 250 × 250.
    assert.ok(result.fitted.size.width === 250, JSON.stringify(result.fitted.size));
    assert.ok(
      result.fitted.size.height >= 50 && result.fitted.size.height <= 60,
      JSON.stringify(result.fitted.size),
    );
    assert.ok(result.fitted.ink > 500, 'the unbounded page has ink');

    assert.deepEqual(result.empty, { size: { width: 0, height: 0, scale: 0 }, width: 7, height: 5 });

    assert.ok(result.shapes.width >= 100 && result.shapes.width <= 104, JSON.stringify(result.shapes.size));
    assert.equal(result.shapes.size.scale, 1);
    assert.equal(result.shapes.centre[0], 255, 'the red ellipse fills the centre');
    assert.equal(result.shapes.centre[1], 0);

    assert.match(result.copied, /^<vzk>.*<\/vzk>$/);

    assert.deepEqual(
      result.inSteps.map(({ steps, sameSize, samePixels, width }) => ({
        steps,
        sameSize,
        samePixels,
        width,
      })),
      [
        { steps: 3, sameSize: true, samePixels: true, width: 200 },
        { steps: 3, sameSize: true, samePixels: true, width: 400 },
        { steps: 3, sameSize: true, samePixels: true, width: 250 },
      ],
    );
    for (const picture of result.inSteps)
      assert.ok(picture.ink > 500, `a picture in steps has ink (${picture.ink})`);
    assert.equal(result.afterRelease, 'No such picture job');

    const png = Buffer.from(await session.screenshot(), 'base64');
    mkdirSync(artifactsDir, { recursive: true });
    writeFileSync(join(artifactsDir, 'thumbnails.png'), png);
  } finally {
    await app.stop();
    removeHome(home);
  }
});
