import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { artifactsDir, launchApp, makeHome, removeHome, withEngine } from './lib/app.mjs';

// Draws the painter's gallery scene into a canvas of the real web view through a second instance
// of the engine module, and keeps a screenshot of it as a test artefact.
test('the gallery scene draws on the web view canvas', async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    await session.setWindowRect({ width: 1260, height: 940 });
    const result = await session.executeAsync(
      withEngine(`
        await document.fonts.load('16px "Inter"');
        const canvas = document.createElement('canvas');
        canvas.id = 'gallery';
        canvas.width = 1240;
        canvas.height = 900;
        canvas.style.cssText = 'position:fixed;left:0;top:0;z-index:10;background:#fff';
        document.body.appendChild(canvas);
        engine.drawGallery(canvas);
        const ctx = canvas.getContext('2d');
        const inked = (x, y, w, h) => {
          const data = ctx.getImageData(x, y, w, h).data;
          let n = 0;
          for (let i = 3; i < data.length; i += 4) if (data[i] > 0) n++;
          return n;
        };
        const metrics = ctx.measureText('Hg');
        return {
          rows: [0, 1, 2, 3, 4, 5].map((row) => inked(0, row * 130, 1240, 130)),
          ascent: metrics.fontBoundingBoxAscent,
          descent: metrics.fontBoundingBoxDescent,
        };
    `),
    );
    assert.equal(result.error, undefined, result.error);
    // Every band of the scene has ink in it; the drawing did not stop part-way.
    for (const [row, count] of result.rows.entries())
      assert.ok(count > 500, `row ${row} has ${count} inked pixels`);
    assert.ok(
      result.ascent > 0 && result.descent > 0,
      'font bounding box metrics come back from measureText',
    );

    const png = Buffer.from(await session.screenshot(), 'base64');
    assert.equal(png.subarray(1, 4).toString(), 'PNG');
    mkdirSync(artifactsDir, { recursive: true });
    writeFileSync(join(artifactsDir, 'gallery.png'), png);
  } finally {
    await app.stop();
    removeHome(home);
  }
});
