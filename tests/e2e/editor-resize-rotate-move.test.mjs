import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { artifactsDir, launchApp, makeHome, removeHome } from './lib/app.mjs';
import { at, down, mouse, openEditorPage, pause, up } from './lib/pointer.mjs';
import { Keys } from './lib/webdriver.mjs';

// Resize, rotate and move drags in the real window: the test build's editor page, whose select
// tool hands presses to the manipulator of the selection. At scale 1 with the origin at
// the surface's corner, viewport pixels are document units.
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
      ],
    },
  ],
};

// The point turned by degrees (clockwise on screen) about the rectangle's centre.
const turned = (p, degrees) => {
  const [x, y] = [Number(p[0]), Number(p[1])];
  const a = (degrees * Math.PI) / 180;
  const [dx, dy] = [x - 150, y - 130];
  return [150 + dx * Math.cos(a) - dy * Math.sin(a), 130 + dx * Math.sin(a) + dy * Math.cos(a)];
};

// The handles of the 100 x 60 rectangle at (100, 100), the rotate handle 12 pixels beyond its
// left-top corner, and its body.
const handles = {
  t: [150, 100],
  r: [200, 130],
  b: [150, 160],
  l: [100, 130],
  lt: [100, 100],
  rt: [200, 100],
  rb: [200, 160],
  lb: [100, 160],
  rotate: [88, 88],
  body: [150, 135],
};

test('resize, rotate and move drags give exact documents; clicks on handles change nothing', async (t) => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    await openEditorPage(session);
    const reset = () =>
      session.execute(`const editor = window.app.editor;
        editor.activateHandler('Select');
        editor.loadFromJSON(${JSON.stringify(doc)});
        editor.setScale(1);
        editor.setOrigin(0, 0);
        editor.selection.select(['r1']);
        editor.flush();
        return { tool: editor.getActiveHandler(), text: editor.saveToText() };`);
    const saved = () =>
      session.execute(`const editor = window.app.editor;
        return { text: editor.saveToText(), canUndo: editor.canUndo(), dragging: editor.gestureRunning() };`);
    const r1Of = (text) => JSON.parse(text).children[0].children[0];

    // A click on every handle and on the body leaves the document as it was, with nothing to undo.
    for (const [name, [x, y]] of Object.entries(handles)) {
      const { tool, text } = await reset();
      assert.equal(tool, 'Select');
      await session.performActions([mouse([at(x + 2, y - 2), down, pause(50), up])]);
      const after = await saved();
      assert.deepEqual(after, { text, canUndo: false, dragging: false }, `click on ${name}`);
    }

    // Drags: the exact record afterwards.
    const rotatePath = [15, 30, 45, 60, 75, 90].map((d) => {
      const [x, y] = turned(handles.rotate, d);
      return at(Math.round(x), Math.round(y), 20);
    });
    const cases = [
      {
        name: 'resize right-bottom',
        actions: [at(200, 160), down, at(220, 175, 50), at(240, 190, 50), up],
        expect: { left: 100, top: 100, width: 140, height: 90 },
      },
      {
        name: 'resize left',
        actions: [at(100, 130), down, at(90, 130, 50), at(70, 135, 50), up],
        expect: { left: 70, top: 100, width: 130, height: 60 },
      },
      { name: 'rotate', actions: [at(88, 88), down, ...rotatePath, up], expect: { rotate: 90 } },
      {
        name: 'move',
        actions: [at(150, 135), down, at(170, 150, 50), at(180, 175, 50), up],
        expect: { left: 130, top: 140 },
      },
    ];
    for (const c of cases) {
      const { text } = await reset();
      await session.performActions([mouse(c.actions)]);
      const after = await saved();
      assert.deepEqual(r1Of(after.text), { ...r1Of(text), ...c.expect }, c.name);
      assert.equal(after.canUndo, true, c.name);
      const undone = await session.execute('const e = window.app.editor; e.undo(); return e.saveToText();');
      assert.equal(undone, text, `${c.name} undone`);
    }
    const png = Buffer.from(await session.screenshot(), 'base64');
    mkdirSync(artifactsDir, { recursive: true });
    writeFileSync(join(artifactsDir, 'editor-resize-rotate-move-handles.png'), png);

    // Escape during a rotation puts the shape back; nothing to undo.
    const { text } = await reset();
    await session.performActions([
      mouse([at(88, 88), down, ...rotatePath, pause(), pause(), up]),
      {
        type: 'key',
        id: 'keyboard',
        actions: [
          ...rotatePath.map(() => pause()),
          pause(),
          { type: 'keyDown', value: Keys.Escape },
          { type: 'keyUp', value: Keys.Escape },
          pause(),
          pause(),
        ],
      },
    ]);
    assert.deepEqual(await saved(), { text, canUndo: false, dragging: false });
    t.diagnostic('handles clicked, drags exact, Escape restored');
  } finally {
    await app.stop();
    removeHome(home);
  }
});
