// Image export in the real window: files of the planned pixel size in each format, an SVG with
// the font rules in its first <defs>, refusals with their reason and no file, and the editor's
// canvas the same before and after a dark export. The exported pictures are kept as artefacts.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { artifactsDir, launchApp, makeHome, removeHome, withEngine } from './lib/app.mjs';

// A 100 × 50 red rectangle at (10, 20) whose viewport is its box, and a rotated blue one beside it.
const fixture = JSON.stringify({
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
        },
        {
          id: 'turned',
          type: 'Rectangle',
          parent: 'page',
          left: 160,
          top: 20,
          width: 100,
          height: 50,
          rotate: 30,
          strokeWidth: 4,
          strokeColor: '#0000ff',
          roughness: 1,
          fillStyle: 'hachure',
          fillColor: '#00aa00',
        },
      ],
    },
    { id: 'empty', type: 'Page', parent: 'doc', children: [] },
  ],
});

test('shapes exported to PNG, JPEG, WebP and SVG in the real window', async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    await session.setWindowRect({ width: 900, height: 700 });
    await session.navigate(new URL('/engine-check.html', await session.url()).href);
    await session.waitFor('return !!window.velmoFacade;');
    const result = await session.executeAsync(
      withEngine(`
      const doc = new window.velmoFacade.Engine(engine).openDocument(${JSON.stringify(fixture)});
      const canvas = document.createElement('canvas');
      canvas.width = 400; canvas.height = 200;
      canvas.style.cssText = 'position:fixed;left:0;top:0;z-index:10;background:#fff';
      document.body.appendChild(canvas);
      doc.drawPage('page', canvas, { ratio: 1 });
      const editorPixels = () => Array.from(canvas.getContext('2d').getImageData(0, 0, 400, 200).data).join(',');
      const before = editorPixels();

      const bytesOf = async (blob) => new Uint8Array(await blob.arrayBuffer());
      const hex = (bytes, n) => Array.from(bytes.subarray(0, n)).map((b) => b.toString(16).padStart(2, '0')).join('');
      const pngSize = (bytes) => {
        const view = new DataView(bytes.buffer, bytes.byteOffset);
        return [view.getUint32(16), view.getUint32(20)];
      };
      const b64 = (bytes) => { let s = ''; for (const b of bytes) s += String.fromCharCode(b); return btoa(s); };
      const run = async (pageId, ids, options) => {
        try {
          const bytes = await bytesOf(await doc.exportImage(pageId, ids, options));
          return { bytes };
        } catch (error) {
          return { error: String(error.message || error) };
        }
      };

      const png = await run('page', ['box'], {});
      const png2 = await run('page', ['box'], { scale: 2 });
      const clear = await run('page', ['box'], { margin: 0, fillBackground: false });
      const dark = await run('page', [], { dark: true });
      const jpeg = await run('page', [], { format: 'image/jpeg' });
      const webp = await run('page', [], { format: 'image/webp', fillBackground: false });
      const emptyPage = await run('empty', [], { margin: 0 });
      const oversize = await run('page', ['box'], { scale: 1000 });
      const badScale = await run('page', ['box'], { scale: -1 });
      const svg = await doc.exportSvg('page', [], {}, '@font-face { font-family: "Virgil"; }');

      // The exported pixels, decoded by the web view: background around the red box.
      const decode = async (bytes, type) => {
        const picture = await createImageBitmap(new Blob([bytes], { type }));
        const surface = document.createElement('canvas');
        surface.width = picture.width; surface.height = picture.height;
        const context = surface.getContext('2d');
        context.drawImage(picture, 0, 0);
        const at = (x, y) => Array.from(context.getImageData(x, y, 1, 1).data);
        return { width: picture.width, height: picture.height, corner: at(2, 2), middle: at(Math.floor(picture.width / 2), Math.floor(picture.height / 2)) };
      };
      return {
        pngHead: hex(png.bytes, 8), pngSize: pngSize(png.bytes), png2Size: pngSize(png2.bytes),
        clearSize: pngSize(clear.bytes), clearPixels: await decode(clear.bytes, 'image/png'),
        pngPixels: await decode(png.bytes, 'image/png'), darkPixels: await decode(dark.bytes, 'image/png'),
        jpegHead: hex(jpeg.bytes, 3), jpegPixels: await decode(jpeg.bytes, 'image/jpeg'),
        webpRiff: String.fromCharCode(...webp.bytes.subarray(0, 4)), webpKind: String.fromCharCode(...webp.bytes.subarray(8, 12)),
        webpPixels: await decode(webp.bytes, 'image/webp'),
        emptyPage, oversize, badScale, svg,
        editorSame: editorPixels() === before,
        files: { png: b64(png.bytes), png2: b64(png2.bytes), dark: b64(dark.bytes), jpeg: b64(jpeg.bytes), webp: b64(webp.bytes) },
      };
    `),
    );
    assert.equal(result.error, undefined, result.error);
    assert.equal(result.pngHead, '89504e470d0a1a0a');
    assert.deepEqual(result.pngSize, [116, 66], 'a 100 × 50 box at margin 8');
    assert.deepEqual(result.png2Size, [232, 132], 'the same at scale 2');
    assert.deepEqual(result.clearSize, [100, 50], 'margin 0: exactly the box');
    assert.deepEqual(result.clearPixels.middle, [255, 0, 0, 255], 'the box is red');
    assert.deepEqual(result.pngPixels.middle, [255, 0, 0, 255]);
    assert.equal(result.pngPixels.corner[3], 255, 'the background is filled');
    assert.ok(result.pngPixels.corner[0] > 200, `light background ${result.pngPixels.corner}`);
    assert.ok(result.darkPixels.corner[0] < 80, `dark background ${result.darkPixels.corner}`);
    assert.equal(result.jpegHead, 'ffd8ff');
    assert.equal(result.jpegPixels.corner[3], 255);
    assert.ok(result.jpegPixels.corner[0] > 200, `JPEG background filled ${result.jpegPixels.corner}`);
    assert.equal(result.webpRiff, 'RIFF');
    assert.equal(result.webpKind, 'WEBP');
    assert.equal(result.webpPixels.corner[3], 0, 'WebP keeps transparency without a background');
    assert.match(result.emptyPage.error ?? '', /^Nothing to export: the picture would be 0 x 0 pixels/);
    assert.equal(result.emptyPage.bytes, undefined);
    assert.match(result.oversize.error ?? '', /an export is at most 16384 pixels on each side/);
    assert.equal(result.oversize.bytes, undefined);
    assert.equal(result.badScale.error, 'The export scale must be a number above zero');
    assert.ok(result.editorSame, 'the editor canvas is the same after the dark export');

    const svg = result.svg;
    assert.match(
      svg,
      /^<\?xml version="1.0" encoding="UTF-8"\?>\n<svg xmlns="http:\/\/www.w3.org\/2000\/svg"/,
    );
    const firstDefs = svg.slice(svg.indexOf('<defs>'), svg.indexOf('</defs>'));
    assert.equal((svg.match(/<style/g) ?? []).length, 1);
    assert.match(
      firstDefs,
      /<style type="text\/css">@font-face \{ font-family: &#34;Virgil&#34;; \}<\/style>/,
    );
    assert.match(svg, /paint-order="stroke fill markers"/);
    assert.match(svg, /transform="matrix\(0.866/, 'the rotated shape carries its rotation');

    mkdirSync(join(artifactsDir, 'export'), { recursive: true });
    for (const [name, data] of Object.entries(result.files)) {
      const extension = name === 'jpeg' ? 'jpg' : name === 'webp' ? 'webp' : 'png';
      writeFileSync(join(artifactsDir, 'export', `${name}.${extension}`), Buffer.from(data, 'base64'));
    }
    writeFileSync(join(artifactsDir, 'export', 'page.svg'), svg);
  } finally {
    await app.stop();
    removeHome(home);
  }
});

// The editor exports what is selected on its current page, or the whole page when nothing is.
test("the editor's selection exported from the real window", async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    await session.setWindowRect({ width: 900, height: 700 });
    await session.navigate(new URL('/editor.html', await session.url()).href);
    await session.waitFor('return !!(window.app && window.app.editor);');
    const result = await session.executeAsync(`
      const done = arguments[arguments.length - 1];
      (async () => {
        const editor = window.app.editor;
        editor.loadFromJSON(${fixture});
        editor.setCurrentPage('page');
        const screen = () => { editor.flush(); const s = editor.surface.composite(); return Array.from(s.getContext('2d').getImageData(0, 0, s.width, s.height).data).join(','); };
        const pngSize = async (blob) => { const view = new DataView(await blob.arrayBuffer()); return [view.getUint32(16), view.getUint32(20)]; };
        const files = [];
        const attempt = async (run) => {
          try {
            const blob = await run();
            files.push(blob);
            return { size: await pngSize(blob) };
          } catch (error) {
            return { error: String(error.message || error) };
          }
        };
        const whole = await attempt(() => editor.exportImage({ margin: 0 }));
        editor.selection.select(['box']);
        const before = screen();
        const selected = await attempt(() => editor.exportImage({ scale: 2, dark: true }));
        const svg = await editor.exportSvg({ margin: 0 });
        const same = screen() === before;
        editor.setCurrentPage('empty');
        const empty = await attempt(() => editor.exportImage({ margin: 0 }));
        const b64 = async (blob) => { let s = ''; for (const b of new Uint8Array(await blob.arrayBuffer())) s += String.fromCharCode(b); return btoa(s); };
        return { whole, selected, svg, same, empty, pngs: await Promise.all(files.map(b64)) };
      })().then(done, (error) => done({ error: String(error && error.stack || error) }));
    `);
    assert.equal(result.error, undefined, result.error);
    assert.deepEqual(result.selected, { size: [232, 132] }, 'the selected box at margin 8 and scale 2');
    assert.equal(result.whole.error, undefined, result.whole.error);
    assert.ok(result.whole.size[0] > 240, `nothing selected: the whole page (${result.whole.size})`);
    assert.equal((result.svg.match(/<path /g) ?? []).length > 0, true);
    assert.doesNotMatch(result.svg, /matrix\(0.866/, 'only the selected, unrotated box is in the SVG');
    assert.ok(result.same, "the editor's screen is the same after the dark export");
    assert.match(result.empty.error ?? '', /^Nothing to export: the picture would be 0 x 0 pixels/);
    mkdirSync(join(artifactsDir, 'export'), { recursive: true });
    result.pngs.forEach((data, i) =>
      writeFileSync(
        join(artifactsDir, 'export', `editor-${['page', 'selection'][i]}.png`),
        Buffer.from(data, 'base64'),
      ),
    );
  } finally {
    await app.stop();
    removeHome(home);
  }
});
