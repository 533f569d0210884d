// Shapes through the real X clipboard in the application window: duplicate, a copy read from
// outside by a clipboard tool on the same display, and a large picture downscaled.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { artifactsDir, makeHome, removeHome, showEditor } from './lib/app.mjs';
import { launchReadyApp, runInPage as run } from './lib/page.mjs';

const shotsDir = join(artifactsDir, 'clipboard');

const readX = () => execFileSync('xclip', ['-o', '-selection', 'clipboard'], { encoding: 'utf8' });

const documentRecord = {
  id: 'doc',
  type: 'Doc',
  children: [
    {
      id: 'p1',
      type: 'Page',
      name: 'Page 1',
      size: null,
      children: [{ id: 'r1', type: 'Rectangle', left: 100, top: 100, width: 100, height: 60 }],
    },
  ],
};

test('duplicate and copy go through the X clipboard; a large picture is downscaled', async () => {
  const home = makeHome();
  const app = await launchReadyApp({ home });
  try {
    const { session } = app;
    await showEditor(session);
    await run(session, `window.app.editor.loadFromJSON(args[0]); window.app.editor.fit();`, [documentRecord]);

    // Duplicate: 30 right and down, selected; undo takes it away again.
    const duplicated = await run(
      session,
      `const e = window.app.editor;
       e.selection.select(['r1']);
       const [copy] = e.actions.duplicate();
       const shape = e.shape(copy);
       const result = { left: shape.left, top: shape.top, selected: e.selection.getShapes(), copy };
       e.undo();
       result.after = e.getPages().map((p) => e.shape(p).children.length);
       return result;`,
    );
    assert.deepEqual(
      { left: duplicated.left, top: duplicated.top, selected: duplicated.selected, after: duplicated.after },
      { left: 130, top: 130, selected: [duplicated.copy], after: [1] },
    );

    // Copy: another program reads the shapes' text.
    await run(session, `window.app.editor.selection.select(['r1']); await window.app.editor.actions.copy();`);
    const copied = readX();
    assert.ok(copied.startsWith('<vzk>') && copied.endsWith('</vzk>'), copied.slice(0, 40));
    const records = JSON.parse(Buffer.from(copied.slice(5, -6), 'base64').toString('utf8'));
    assert.equal(records[0].id, 'r1');

    // A 4000 × 1000 picture is kept at most 1600 pixels wide in the window.
    const picture = await run(
      session,
      `const canvas = document.createElement('canvas');
       canvas.width = 4000; canvas.height = 1000;
       const context = canvas.getContext('2d');
       context.fillStyle = '#3a7'; context.fillRect(0, 0, 4000, 1000);
       const blob = await new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
       const e = window.app.editor;
       const id = await e.factory.createImage(blob, e.getCenter());
       e.actions.insert(id);
       const s = e.shape(id);
       return [s.width, s.height, s.imageWidth, s.imageHeight];`,
    );
    assert.deepEqual(picture, [1600, 400, 1600, 400]);

    await session.executeAsync(
      'const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 100)));',
    );
    mkdirSync(shotsDir, { recursive: true });
    writeFileSync(join(shotsDir, 'pasted.png'), Buffer.from(await session.screenshot(), 'base64'));
  } finally {
    await app.stop();
    removeHome(home);
  }
});
