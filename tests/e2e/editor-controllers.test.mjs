import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { artifactsDir, launchApp, makeHome, removeHome } from './lib/app.mjs';
import { at, mouse, openEditorPage, pause } from './lib/pointer.mjs';
import { Keys } from './lib/webdriver.mjs';

// The anchor, connector and path controllers in the real window: the test build's editor page
// with the editor's select tool, which hands the selected shape's drags to its manipulator. W3C pointer actions
// (origin "viewport") reach the page as trusted pointer events; the view is at scale 1 with its
// origin at the surface's corner, so layout pixels are document units.
const connector = {
  id: 'c',
  type: 'Connector',
  path: [
    [200, 150],
    [400, 150],
  ],
  left: 200,
  top: 150,
  width: 200,
  height: 0,
  tail: 'r1',
  head: 'r2',
  constraints: [{ id: 'adjust-route' }],
  children: [
    {
      id: 't',
      type: 'Rectangle',
      left: 280,
      top: 140,
      width: 40,
      height: 20,
      anchored: true,
      anchorPosition: 0.5,
      anchorAngle: 0,
      anchorLength: 0,
      constraints: [{ id: 'anchor-on-parent' }],
    },
  ],
};
const box = (id, left, top) => ({
  id,
  type: 'Rectangle',
  left,
  top,
  width: 100,
  height: 100,
  fillStyle: 'solid',
});
const doc = {
  id: 'd',
  type: 'Doc',
  children: [
    {
      id: 'p',
      type: 'Page',
      size: [900, 600],
      children: [
        box('r1', 100, 100),
        box('r2', 500, 100),
        box('r3', 500, 300),
        connector,
        {
          id: 'l',
          type: 'Line',
          path: [
            [100, 450],
            [400, 450],
          ],
          left: 100,
          top: 450,
          width: 300,
          height: 0,
        },
      ],
    },
  ],
};

const drag = (from, ...through) =>
  mouse([
    at(...from),
    { type: 'pointerDown', button: 0 },
    ...through.map((p) => at(p[0], p[1], 100)),
    { type: 'pointerUp', button: 0 },
  ]);
// Pressed, dragged, Escape while the button is held, then released.
const dragAndEscape = (from, to) => [
  mouse([
    at(...from),
    { type: 'pointerDown', button: 0 },
    at(to[0], to[1], 100),
    pause(),
    pause(),
    { type: 'pointerUp', button: 0 },
  ]),
  {
    type: 'key',
    id: 'keyboard',
    actions: [
      pause(),
      pause(),
      pause(),
      { type: 'keyDown', value: Keys.Escape },
      { type: 'keyUp', value: Keys.Escape },
      pause(),
    ],
  },
];

test('reconnecting an end, sliding a label and pulling out a segment point; clicks and Escape change nothing', async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    await openEditorPage(session);
    const tool = await session.execute(`const editor = window.app.editor;
      editor.activateHandler('Select');
      editor.loadFromJSON(${JSON.stringify(doc)});
      editor.setScale(1);
      editor.setOrigin(0, 0);
      editor.flush();
      return editor.getActiveHandler();`);
    assert.equal(tool, 'Select');
    const select = (id) =>
      session.execute(
        `window.app.editor.selection.select([${JSON.stringify(id)}]); window.app.editor.flush();`,
      );
    const text = () => session.execute('return window.app.editor.saveToText();');
    const shape = (id) => session.execute(`return window.app.editor.shape(${JSON.stringify(id)});`);
    const undoEntries = () => session.execute('return window.app.editor.canUndo();');

    // The connector's ends sit on r1's and r2's middles.
    await select('c');
    const start = await text();
    for (const point of [
      [150, 150],
      [550, 150],
      [300, 150],
    ]) {
      await session.performActions([drag(point)]);
      assert.equal(await text(), start, `a click at ${point} changed the document`);
    }
    assert.equal(await undoEntries(), false);

    // The head dragged onto r3 attaches there; Escape during a second drag puts it back.
    await session.performActions([drag([550, 150], [560, 200], [575, 325])]);
    let c = await shape('c');
    assert.equal(c.head, 'r3');
    assert.deepEqual(c.headAnchor, [0.75, 0.25]);
    const reconnected = await text();
    await session.performActions(dragAndEscape([575, 325], [750, 500]));
    assert.equal(await text(), reconnected);

    // The label slides along the connector (which now runs from r1 to r3).
    await select('t');
    const before = (await shape('t')).anchorPosition;
    const anchor = await session.execute(`const editor = window.app.editor;
      const c = editor.shape('c');
      const [a, b] = [c.path[0], c.path[c.path.length - 1]];
      return [a[0] + (b[0] - a[0]) / 2, a[1] + (b[1] - a[1]) / 2, a, b];`);
    const [ax, ay, a, b] = anchor;
    const along = (f) => [a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f];
    await session.performActions([drag([ax, ay], along(0.6), along(0.8))]);
    const slid = (await shape('t')).anchorPosition;
    assert.ok(Math.abs(slid - 0.8) < 0.02, `slid to ${slid} from ${before}`);
    const labelSlid = await text();
    await session.performActions(dragAndEscape(along(0.8), along(0.3)));
    assert.equal(await text(), labelSlid);

    // Dragging the line's middle pulls out a third point.
    await select('l');
    await session.performActions([drag([250, 450], [260, 420], [260, 380])]);
    assert.deepEqual((await shape('l')).path, [
      [100, 450],
      [260, 380],
      [400, 450],
    ]);
    const pulled = await text();
    await session.performActions(dragAndEscape([180, 415], [180, 300]));
    assert.equal(await text(), pulled);

    const png = Buffer.from(await session.screenshot(), 'base64');
    mkdirSync(artifactsDir, { recursive: true });
    writeFileSync(join(artifactsDir, 'editor-controllers.png'), png);
  } finally {
    await app.stop();
    removeHome(home);
  }
});
