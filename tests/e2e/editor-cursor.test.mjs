// The cursor the controllers ask for, read off the canvas element in the real window while W3C
// pointer actions hover and drag; and the guides a creating tool draws as it snaps. The test
// build's editor page at scale 1 with the origin at the surface's corner: viewport pixels are
// document units.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { artifactsDir, launchApp, makeHome, removeHome } from './lib/app.mjs';
import { at, down, mouse, openEditorPage, up } from './lib/pointer.mjs';

const doc = {
  id: 'd',
  type: 'Doc',
  children: [
    {
      id: 'p',
      type: 'Page',
      size: [800, 600],
      children: [
        { id: 'r1', type: 'Rectangle', left: 100, top: 100, width: 100, height: 60, fillStyle: 'solid' },
        { id: 'r2', type: 'Rectangle', left: 400, top: 300, width: 120, height: 80, fillStyle: 'solid' },
      ],
    },
  ],
};

// A cursor drawn from a picture (the resize and rotate arrows), with its hot spot in the middle.
const picture = /^url\("?'?data:image\/svg\+xml.*\)\s*9 9, pointer$/;

test('the canvas shows the cursor of what is under the pointer; a creating tool draws its guides', async (t) => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    await openEditorPage(session);
    await session.execute(`const editor = window.app.editor;
      editor.activateHandler('Select');
      editor.loadFromJSON(${JSON.stringify(doc)});
      editor.setScale(1);
      editor.setOrigin(0, 0);
      editor.selection.select(['r1']);
      editor.flush();`);
    const cursor = () =>
      session.execute(`const e = window.app.editor;
        return { shown: e.surface.screen.style.cursor, engine: e.getCursor() };`);

    // Hovering: the handle, the rotate zone 12 pixels beyond the left-top corner, the body, nothing.
    const seen = {};
    for (const [name, [x, y]] of Object.entries({
      'right-bottom handle': [200, 160],
      'rotate zone': [88, 88],
      body: [150, 135],
      'empty canvas': [300, 250],
    })) {
      await session.performActions([mouse([at(x, y)])]);
      seen[name] = await cursor();
    }
    assert.match(seen['right-bottom handle'].shown, picture);
    assert.match(seen['rotate zone'].shown, picture);
    assert.notEqual(
      seen['right-bottom handle'].shown,
      seen['rotate zone'].shown,
      'resize and rotate arrows differ',
    );
    assert.equal(seen.body.shown, 'move');
    assert.equal(seen['empty canvas'].shown, 'default');
    // What the element shows is what the engine last asked for.
    assert.deepEqual(seen.body, { shown: 'move', engine: 'move' });

    // Dragging the body keeps the move cursor until the release; the shape moved with it.
    await session.performActions([mouse([at(150, 135), down, at(170, 150, 50), at(180, 165, 50)])]);
    assert.equal((await cursor()).shown, 'move');
    await session.performActions([mouse([up])]);
    const moved = await session.execute(
      'return window.app.editor.saveToJSON().children[0].children.find((s) => s.id === "r1");',
    );
    assert.deepEqual([moved.left, moved.top], [130, 130]);
    t.diagnostic(
      `cursors: handle and rotate pictures, body ${seen.body.shown}, empty ${seen['empty canvas'].shown}`,
    );

    // The rectangle tool: a crosshair, and guides while its corner lines up with r2's left side.
    await session.execute(`const editor = window.app.editor;
      editor.selection.deselectAll();
      editor.setSnapToObjects(true);
      editor.activateHandler('Rectangle');`);
    await session.performActions([mouse([at(250, 250), down, at(320, 280, 50), at(397, 330, 50)])]);
    assert.equal((await cursor()).shown, 'crosshair');
    await session.execute('window.app.editor.flush();');
    const png = Buffer.from(await session.screenshot(), 'base64');
    mkdirSync(artifactsDir, { recursive: true });
    writeFileSync(join(artifactsDir, 'editor-cursor-guides.png'), png);
    await session.performActions([mouse([up])]);
    const drawn = await session.execute(
      'return window.app.editor.saveToJSON().children[0].children.filter((s) => !["r1", "r2"].includes(s.id));',
    );
    assert.equal(drawn.length, 1);
    // The dragged corner (397, 330) snapped 3 to the right, onto r2's left side.
    assert.deepEqual([drawn[0].left, drawn[0].top, drawn[0].width, drawn[0].height], [250, 250, 150, 80]);
  } finally {
    await app.stop();
    removeHome(home);
  }
});
