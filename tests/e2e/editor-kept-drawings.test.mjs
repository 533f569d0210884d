// Kept drawings in the real window: a frame whose shapes are drawn by handle from path objects kept
// in the page equals, byte for byte, the same frame sent call by call (the test kit turns kept
// drawings off for it). Each step changes the document or the view first, so that a drawing kept
// before a change and drawn after it would show; the page's count of kept drawings shows that the
// ones let go are dropped.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { artifactsDir, launchApp, makeHome, removeHome } from './lib/app.mjs';
import { openEditorPage } from './lib/pointer.mjs';

// One shape of every kind of drawing: sketchy and plain fills, dashes, text, a line, a pen
// stroke, a picture with rounded corners (a clip), a mirror, a container and a rotated shape.
function documentRecord(picture) {
  return {
    id: 'doc',
    type: 'Doc',
    children: [
      {
        id: 'p1',
        type: 'Page',
        size: [1000, 700],
        children: [
          // prettier-ignore
          { id: 'hachure', type: 'Rectangle', left: 40, top: 40, width: 160, height: 110, fillColor: '$blue5',
            fillStyle: 'hachure', roughness: 1 },
          // prettier-ignore
          { id: 'solid', type: 'Ellipse', left: 150, top: 90, width: 170, height: 120, fillColor: '$red5',
            fillStyle: 'solid', roughness: 0, opacity: 0.6 },
          // prettier-ignore
          { id: 'dashed', type: 'Rectangle', left: 360, top: 40, width: 150, height: 100, fillColor: '$green5',
            fillStyle: 'cross-hatch', roughness: 2, strokePattern: [8, 6], corners: [12, 12, 12, 12] },
          // prettier-ignore
          { id: 'text', type: 'Text', left: 560, top: 50, width: 200, height: 40,
            text: { type: 'doc', content: [{ type: 'paragraph', content: [{ type: 'text', text: 'Kept drawings' }] }] } },
          // prettier-ignore
          { id: 'line', type: 'Line', left: 40, top: 260, width: 300, height: 80,
            path: [[40, 340], [180, 260], [340, 320]] },
          // prettier-ignore
          { id: 'pen', type: 'Freehand', left: 380, top: 240, width: 200, height: 100,
            path: [[380, 300], [430, 240], [500, 330], [580, 260]] },
          // prettier-ignore
          { id: 'picture', type: 'Image', left: 620, top: 200, width: 120, height: 90, corners: [20, 20, 20, 20],
            imageData: picture, imageWidth: 40, imageHeight: 30 },
          // prettier-ignore
          { id: 'mirror', type: 'Mirror', left: 780, top: 380, width: 180, height: 140, subject: 'hachure' },
          // prettier-ignore
          { id: 'box', type: 'Rectangle', left: 60, top: 400, width: 260, height: 200, fillColor: '$cyan5',
            fillStyle: 'hachure', roughness: 2, children: [
              { id: 'member', type: 'Ellipse', left: 100, top: 440, width: 140, height: 90, fillColor: '$orange5',
                fillStyle: 'solid' }] },
          // prettier-ignore
          { id: 'turned', type: 'Rectangle', left: 420, top: 420, width: 180, height: 90, rotate: 30,
            fillColor: '$violet5', fillStyle: 'hachure' },
        ],
      },
    ],
  };
}

test('frames from kept drawings equal frames sent call by call, through changes and documents', async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    await openEditorPage(session);
    // A picture made in the page; the steps begin once it has arrived and is shown.
    await session.executeAsync(`const done = arguments[0];
      const maker = document.createElement('canvas');
      maker.width = 40; maker.height = 30;
      const m = maker.getContext('2d');
      m.fillStyle = '#e8590c'; m.fillRect(0, 0, 40, 30);
      m.fillStyle = '#1971c2'; m.fillRect(8, 6, 24, 18);
      window.keptPicture = maker.toDataURL('image/png');
      done();`);
    const picture = await session.execute('return window.keptPicture;');
    await session.execute(`const editor = window.app.editor;
      const testkit = window.app.engine.module;
      editor.loadFromJSON(${JSON.stringify(documentRecord(picture))});
      editor.setScale(1);
      editor.setOrigin(10, 10);
      editor.flush();
      const screen = editor.surface.screen;
      const frame = (kept) => {
        testkit.testkitSetKeptDrawings(kept);
        editor.invalidatePage();
        editor.repaint();
        editor.flush();
        testkit.testkitSetKeptDrawings(true);
        return editor.surface.composite().getContext('2d').getImageData(0, 0, screen.width, screen.height).data;
      };
      const compare = (a, b) => {
        let differing = 0, first = -1;
        for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) { differing++; if (first < 0) first = i; }
        return { differing, first: first < 0 ? null : [(first / 4) % screen.width, Math.floor(first / 4 / screen.width)] };
      };
      // The first frame after the step keeps what changed; the second draws every shape by handle.
      // recorded: that frame against one with every shape recorded anew.
      window.keptCheck = (recordAnew) => {
        const keeping = frame(true);
        const kept = testkit.testkitKeptDrawingCount();
        const byHandle = frame(true);
        const keptAgain = testkit.testkitKeptDrawingCount();
        const calls = frame(false);
        let recorded = null;
        if (recordAnew) {
          editor.update();
          recorded = compare(byHandle, frame(true));
        }
        return { keeping: compare(keeping, calls), byHandle: compare(byHandle, calls), kept, keptAgain, recorded };
      };`);
    await session.waitFor(
      `const e = window.app.editor; e.invalidatePage(); e.repaint(); e.flush();
       const c = e.surface.composite().getContext('2d'), o = e.getOrigin();
       const p = c.getImageData(o[0] + 680, o[1] + 245, 1, 1).data;
       return p[2] > 150 && p[0] < 100;`,
      { timeoutMs: 10000 },
    );
    await session.executeAsync(`const done = arguments[0];
      document.fonts.ready.then(() => requestAnimationFrame(() => requestAnimationFrame(() => done())));`);

    // [name, the step, the count of kept drawings: 'all' (one a shape that draws), 'one fewer' or
    // 'none', and whether the frame is compared with every shape recorded anew].
    const cases = [
      ['the document as loaded', ``, 'all'],
      ['zoomed out and scrolled', `e.setScale(0.55); e.moveOrigin(-30, 20)`, 'all'],
      [
        'restyle the mirrored shape',
        `a.update({ fillColor: '$grape7', fillStyle: 'solid' }, ['hachure'])`,
        'all',
      ],
      ['move the pen stroke', `a.move(40, 30, ['pen'])`, 'all'],
      [
        'edit the text',
        `a.update({ text: { type: 'doc', content: [{ type: 'paragraph', content: [{ type: 'text', text: 'By handle' }] }] } },
          ['text'])`,
        'all',
      ],
      ['resize the picture', `a.update({ width: 150, height: 60 }, ['picture'])`, 'all'],
      ['restyle a member of the container', `a.update({ fillStyle: 'cross-hatch' }, ['member'])`, 'all'],
      ['delete the dashed shape', `a.remove(['dashed'])`, 'one fewer'],
      ['undo the delete', `e.undo()`, 'all'],
      ['dark mode', `e.setDarkMode(true)`, 'all'],
      // A change of opacity alone keeps the drawings and draws them at the new one: the mirror
      // draws its subject paler, the container's member keeps its own.
      [
        'make a shape and the container paler',
        `a.update({ opacity: 0.45 }, ['hachure', 'box'])`,
        'all',
        true,
      ],
      [
        'paler still, the member too',
        `a.update({ opacity: 0.3 }, ['hachure', 'box', 'member'])`,
        'all',
        true,
      ],
      [
        'another document',
        `e.loadFromJSON({ id: 'd2', type: 'Doc', children: [{ id: 'q', type: 'Page', children: [] }] })`,
        'none',
      ],
    ];
    const results = [];
    for (const [name, step, count, recordAnew = false] of cases) {
      const result = await session.execute(`const e = window.app.editor, a = e.actions;
        ${step};
        e.flush();
        return window.keptCheck(${recordAnew});`);
      results.push({ name, count, ...result });
    }
    mkdirSync(artifactsDir, { recursive: true });
    writeFileSync(join(artifactsDir, 'editor-kept-drawings.json'), JSON.stringify(results, null, 1));
    await session.execute(`const e = window.app.editor, a = e.actions;
      e.setDarkMode(false); e.loadFromJSON(${JSON.stringify(documentRecord(picture))}); e.setScale(1); e.setOrigin(10, 10);
      e.invalidatePage(); e.flush();`);
    writeFileSync(
      join(artifactsDir, 'editor-kept-drawings.png'),
      Buffer.from(await session.screenshot(), 'base64'),
    );

    // Ten shapes and a member draw; the mirror draws its subject's drawing.
    const all = 10;
    for (const r of results) {
      for (const which of ['keeping', 'byHandle']) {
        const c = r[which];
        assert.equal(
          c.differing,
          0,
          `${r.name} (${which}): ${c.differing} bytes differ, the first at ${c.first}`,
        );
      }
      if (r.recorded) {
        assert.equal(
          r.recorded.differing,
          0,
          `${r.name} (recorded anew): ${r.recorded.differing} bytes differ, the first at ${r.recorded.first}`,
        );
      }
      assert.equal(r.keptAgain, r.kept, `${r.name}: a frame with nothing changed keeps nothing anew`);
      const expected = { all, 'one fewer': all - 1, none: 0 }[r.count];
      assert.equal(r.kept, expected, `${r.name}: ${r.count} of the shapes' drawings kept`);
    }
  } finally {
    await app.stop();
    removeHome(home);
  }
});
