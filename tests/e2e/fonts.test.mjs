import { test } from 'node:test';
import assert from 'node:assert/strict';
import { launchApp, makeHome, removeHome } from './lib/app.mjs';

test('after start-up all 70 built-in faces are loaded and measure unlike the fallback', async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    await session.waitFor('return !!(window.app && window.app.stores.fonts.getState().fetched);');
    const report = await session.execute(`
      const fonts = window.app.stores.fonts.getState().fonts;
      const ctx = document.createElement('canvas').getContext('2d');
      const sample = 'Eng123 Handgloves';
      const width = (font) => { ctx.font = font; return ctx.measureText(sample).width; };
      return {
        count: fonts.length,
        families: window.app.stores.fonts.getState().getFamilies(),
        faces: fonts.map((f) => {
          const style = f.style === 'italic' ? 'italic ' : '';
          return {
            face: f.family + ' ' + f.weight + ' ' + f.style,
            checked: document.fonts.check(style + f.weight + " 16px '" + f.family + "'"),
            width: width(style + f.weight + " 32px '" + f.family + "', 'No Such Face'"),
            fallback: width(style + f.weight + " 32px 'No Such Face'"),
          };
        }),
      };
    `);
    assert.equal(report.count, 70);
    assert.deepEqual(report.families, ['Archivo', 'Inter', 'Newsreader', 'JetBrains Mono', 'Quillaine']);
    assert.deepEqual(
      report.faces.filter((f) => !f.checked).map((f) => f.face),
      [],
      'faces not loaded',
    );
    assert.deepEqual(
      report.faces.filter((f) => f.width === f.fallback).map((f) => f.face),
      [],
      'faces measuring like the fallback',
    );
  } finally {
    await app.stop();
    removeHome(home);
  }
});
