// The editor's tools in the real window, driven by W3C pointer and key actions on the canvas:
// what each drawing tool saves, selection by click, Shift-click and Ctrl+A, Alt-drag copies and
// the eraser. The view is at scale 1 with its origin at the surface's corner, so a document point
// is the surface's corner plus that point in layout pixels.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { artifactsDir, launchApp, makeHome, removeHome } from './lib/app.mjs';
import { Keys } from './lib/webdriver.mjs';

const shotsDir = join(artifactsDir, 'editor-tools');

const mouse = (actions) => ({ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions });
const keyboard = (actions) => ({ type: 'key', id: 'keyboard', actions });
const pause = (duration = 0) => ({ type: 'pause', duration });

// Saved records of the shapes not in `before`, without their random ids (nor references to
// them, written as the index of the new shape they name).
function newRecords(saved, before) {
  const shapes = JSON.parse(saved).children[0].children;
  const fresh = shapes.filter((s) => !before.includes(s.id));
  const index = new Map(fresh.map((s, i) => [s.id, `#${i}`]));
  return fresh.map(({ id: _id, ...rest }) =>
    JSON.parse(
      JSON.stringify(rest, (_key, value) =>
        typeof value === 'string' && index.has(value) ? index.get(value) : value,
      ),
    ),
  );
}

test('every tool draws its shape; selection, copies and the eraser', async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    await session.setWindowRect({ width: 1200, height: 900 });
    await session.waitFor('return !!(window.app && window.app.stores.appState.getState().appReady);', {
      timeoutMs: 30000,
    });
    await session.execute("window.app.stores.view.getState().setView('editor');");
    await session.waitFor('return window.app.editor.getSize()[0] > 0;');
    const corner = await session.execute(`const editor = window.app.editor;
      editor.loadFromJSON({ id: 'd', type: 'Doc', children: [{ id: 'p', type: 'Page', name: 'Page 1', size: null,
        children: [
          { id: 'a', type: 'Rectangle', left: 40, top: 300, width: 100, height: 100 },
          { id: 'b', type: 'Rectangle', left: 260, top: 300, width: 100, height: 100 },
        ] }] });
      editor.setScale(1);
      editor.setOrigin(0, 0);
      const r = editor.surface.screen.getBoundingClientRect();
      return [r.left, r.top, devicePixelRatio];`);
    assert.equal(corner[2], 1);
    const at = (x, y, duration = 0) => ({
      type: 'pointerMove',
      origin: 'viewport',
      x: Math.round(corner[0] + x),
      y: Math.round(corner[1] + y),
      duration,
    });
    const drag = (points) => [
      at(...points[0]),
      { type: 'pointerDown', button: 0 },
      ...points.slice(1).map((p) => at(p[0], p[1], 50)),
      { type: 'pointerUp', button: 0 },
    ];
    const click = (x, y) => [at(x, y), { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }];
    const ids = () =>
      session.execute('return window.app.editor.saveToJSON().children[0].children.map((s) => s.id);');
    const state = () =>
      session.execute(`const e = window.app.editor;
        return { tool: e.getActiveHandler(), selected: e.selection.getShapes(), canUndo: e.canUndo(), canRedo: e.canRedo() };`);

    // ---- Each tool draws its shape ----
    const drawings = [
      {
        name: 'rectangle',
        tool: 'Rectangle',
        actions: drag([
          [40, 40],
          [90, 60],
          [140, 100],
        ]),
        saved: [
          {
            type: 'Rectangle',
            parent: 'p',
            left: 40,
            top: 40,
            width: 100,
            height: 60,
            strokeWidth: 2,
            fontFamily: 'Quillaine',
            fontSize: 20,
            roughness: 1,
          },
        ],
      },
      {
        name: 'ellipse with Shift',
        tool: 'Ellipse',
        actions: drag([
          [180, 40],
          [220, 50],
          [240, 60],
        ]),
        shift: true,
        saved: [
          {
            type: 'Ellipse',
            parent: 'p',
            left: 180,
            top: 40,
            width: 60,
            height: 60,
            strokeWidth: 2,
            fontFamily: 'Quillaine',
            fontSize: 20,
            roughness: 1,
          },
        ],
      },
      {
        name: 'text',
        tool: 'Text',
        actions: click(300, 50),
        // The new text opens in the in-place editor: typed into, then closed as a user would.
        opened:
          'return window.app.editor.textEdit.getShape() !== null && !!document.activeElement?.isContentEditable;',
        after: [...'Hi']
          .flatMap((k) => [
            { type: 'keyDown', value: k },
            { type: 'keyUp', value: k },
          ])
          .concat([
            { type: 'keyDown', value: Keys.Escape },
            { type: 'keyUp', value: Keys.Escape },
          ]),
        closed: 'return window.app.editor.textEdit.getShape() === null;',
        saved: [
          {
            type: 'Text',
            parent: 'p',
            left: 300,
            top: 50,
            width: 19,
            height: 24,
            strokeWidth: 2,
            fillColor: '$transparent',
            fontFamily: 'Quillaine',
            fontSize: 20,
            roughness: 1,
            constraints: [{ id: 'set-size', width: 'text-min', height: 'text' }],
            text: {
              type: 'doc',
              content: [
                {
                  type: 'paragraph',
                  attrs: { textAlign: 'center' },
                  content: [{ type: 'text', text: 'Hi' }],
                },
              ],
            },
          },
        ],
      },
      {
        name: 'line by drag',
        tool: 'Line',
        actions: drag([
          [400, 40],
          [450, 60],
          [500, 100],
        ]),
        saved: [
          {
            type: 'Line',
            parent: 'p',
            left: 400,
            top: 40,
            width: 100,
            height: 60,
            strokeWidth: 2,
            roughness: 1,
            path: [
              [400, 40],
              [500, 100],
            ],
          },
        ],
      },
      {
        name: 'line click by click, closed on its first point',
        tool: 'Line',
        actions: [
          ...click(560, 40),
          at(660, 40, 30),
          ...click(660, 40),
          at(660, 120, 30),
          ...click(660, 120),
          at(562, 42, 30),
          ...click(562, 42),
        ],
        saved: [
          {
            type: 'Line',
            parent: 'p',
            left: 560,
            top: 40,
            width: 100,
            height: 80,
            strokeWidth: 2,
            roughness: 1,
            path: [
              [560, 40],
              [660, 40],
              [660, 120],
              [560, 40],
            ],
          },
        ],
      },
      {
        name: 'freehand',
        tool: 'Freehand',
        stays: true,
        actions: drag([
          [720, 40],
          [760, 80],
          [800, 50],
          [840, 90],
        ]),
        saved: [
          {
            type: 'Freehand',
            parent: 'p',
            left: 720,
            top: 40,
            width: 120,
            height: 50,
            strokeWidth: 8,
            roughness: 1,
            pathEditable: false,
            path: [
              [720, 40],
              [760, 80],
              [800, 50],
              [840, 90],
            ],
          },
        ],
      },
      {
        name: 'highlighter',
        tool: 'Highlighter',
        stays: true,
        actions: drag([
          [720, 140],
          [840, 150],
        ]),
        saved: [
          {
            type: 'Highlighter',
            parent: 'p',
            left: 720,
            top: 140,
            width: 120,
            height: 10,
            strokeColor: '$yellow9',
            strokeWidth: 28,
            opacity: 0.5,
            pathEditable: false,
            path: [
              [720, 140],
              [840, 150],
            ],
          },
        ],
      },
      {
        name: 'frame',
        tool: 'Frame',
        actions: drag([
          [20, 440],
          [200, 500],
          [380, 560],
        ]),
        saved: [
          {
            type: 'Frame',
            parent: 'p',
            name: 'Frame',
            containable: true,
            left: 20,
            top: 440,
            width: 360,
            height: 120,
            strokeWidth: 2,
            fillColor: '$transparent',
            fontFamily: 'Quillaine',
            fontSize: 20,
            roughness: 1,
            textEditable: false,
          },
        ],
      },
      {
        name: 'mirror',
        tool: 'Mirror',
        actions: click(420, 440),
        saved: [
          {
            type: 'Mirror',
            parent: 'p',
            name: 'Mirror',
            rotatable: false,
            containable: true,
            left: 420,
            top: 440,
            width: 100,
            height: 100,
            textEditable: false,
          },
        ],
      },
      {
        name: 'embed',
        tool: 'Embed',
        actions: drag([
          [560, 440],
          [600, 470],
          [660, 520],
        ]),
        saved: [
          {
            type: 'Embed',
            parent: 'p',
            left: 560,
            top: 440,
            width: 100,
            height: 80,
            textEditable: false,
            src: 'https://www.youtube.com/embed/aqz-KE-bpKQ',
          },
        ],
      },
      {
        name: 'connector from a to b',
        tool: 'Connector',
        actions: drag([
          [65, 350],
          [200, 350],
          [310, 375],
        ]),
        // Attached at the two anchors it was drawn between, its ends on the two outlines.
        saved: [
          {
            type: 'Connector',
            parent: 'p',
            left: 140,
            top: 357.65,
            width: 120,
            height: 12.24,
            strokeWidth: 2,
            roughness: 1,
            constraints: [{ id: 'adjust-route' }],
            path: [
              [140, 357.65],
              [260, 369.89],
            ],
            lineType: 'curve',
            headEndType: 'arrow',
            head: 'b',
            tail: 'a',
            headAnchor: [0.5, 0.75],
            tailAnchor: [0.25, 0.5],
          },
        ],
      },
    ];
    for (const c of drawings) {
      const before = await ids();
      await session.execute('window.app.editor.activateHandler(arguments[0]);', [c.tool]);
      if (c.shift) {
        await session.performActions([
          mouse([pause(), ...c.actions, pause()]),
          keyboard([
            { type: 'keyDown', value: Keys.Shift },
            ...c.actions.map(() => pause()),
            { type: 'keyUp', value: Keys.Shift },
          ]),
        ]);
      } else {
        await session.performActions([mouse(c.actions)]);
      }
      if (c.opened) await session.waitFor(c.opened);
      if (c.after) await session.performActions([keyboard(c.after)]);
      if (c.closed) await session.waitFor(c.closed);
      const made = newRecords(
        await session.execute('return JSON.stringify(window.app.editor.saveToJSON());'),
        before,
      );
      assert.deepEqual(made, c.saved, `${c.name}: ${JSON.stringify(made)}`);
      const after = await state();
      assert.equal(after.tool, c.stays ? c.tool : 'Select', c.name);
    }

    // A drawing made with every tool.
    await session.executeAsync(
      'const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 100)));',
    );
    mkdirSync(shotsDir, { recursive: true });
    writeFileSync(join(shotsDir, 'every-tool.png'), Buffer.from(await session.screenshot(), 'base64'));

    // ---- Selection: click, Shift-click, Ctrl+A; then hover moves nothing ----
    const rects = () =>
      session.execute(`const e = window.app.editor;
        return ['a', 'b'].map((id) => [e.shape(id).left, e.shape(id).top]);`);
    const placed = await rects();
    await session.execute('window.app.editor.activateDefaultHandler();');
    await session.performActions([mouse(click(90, 350))]);
    assert.deepEqual((await state()).selected, ['a']);
    await new Promise((resolve) => setTimeout(resolve, 800));
    await session.performActions([
      mouse([pause(), ...click(310, 350), pause()]),
      keyboard([
        { type: 'keyDown', value: Keys.Shift },
        pause(),
        pause(),
        pause(),
        { type: 'keyUp', value: Keys.Shift },
      ]),
    ]);
    assert.deepEqual((await state()).selected, ['a', 'b'], 'Shift-click adds');
    // Apart from the last click by more than a double-click's interval.
    await new Promise((resolve) => setTimeout(resolve, 800));
    await session.performActions([
      mouse([pause(), ...click(310, 350), pause()]),
      keyboard([
        { type: 'keyDown', value: Keys.Shift },
        pause(),
        pause(),
        pause(),
        { type: 'keyUp', value: Keys.Shift },
      ]),
    ]);
    assert.deepEqual((await state()).selected, ['a'], 'Shift-click on a selected shape deselects it');
    const undoBefore = await session.execute('return window.app.editor.canUndo();');
    await session.execute('window.app.editor.selection.selectAll();');
    await session.performActions([mouse([at(100, 360), at(300, 380, 100), at(500, 600, 100)])]);
    assert.deepEqual(await rects(), placed, 'hover with no button held moves nothing');
    assert.equal(await session.execute('return window.app.editor.canUndo();'), undoBefore);

    // ---- Alt-drag copies the pressed shape where the drag ends, as one undo entry ----
    const beforeCopying = await session.execute('return JSON.stringify(window.app.editor.saveToJSON());');
    const idsBeforeCopying = await ids();
    await session.execute('window.app.editor.selection.deselectAll();');
    await new Promise((resolve) => setTimeout(resolve, 800));
    await session.performActions([
      mouse([
        pause(),
        ...drag([
          [90, 350],
          [90, 500],
          [110, 650],
        ]),
        pause(),
      ]),
      keyboard([
        { type: 'keyDown', value: Keys.Alt },
        pause(),
        pause(),
        pause(),
        pause(),
        pause(),
        { type: 'keyUp', value: Keys.Alt },
      ]),
    ]);
    const copies = newRecords(
      await session.execute('return JSON.stringify(window.app.editor.saveToJSON());'),
      idsBeforeCopying,
    );
    assert.deepEqual(
      copies.map((r) => [r.type, r.left, r.top, r.width, r.height]),
      [['Rectangle', 60, 600, 100, 100]],
      `one copy of a where the drag ended: ${JSON.stringify(copies)}`,
    );
    assert.deepEqual(await rects(), placed, 'the original stays');
    await session.execute('window.app.editor.undo();');
    assert.equal(
      await session.execute('return JSON.stringify(window.app.editor.saveToJSON());'),
      beforeCopying,
      'one undo takes the copy away',
    );
    assert.equal(await session.execute('return window.app.editor.canUndo();'), undoBefore);

    // ---- The eraser, and one undo bringing everything back ----
    const beforeErasing = await session.execute('return JSON.stringify(window.app.editor.saveToJSON());');
    await session.execute("window.app.editor.activateHandler('Eraser');");
    // The eraser's press lands where the copy's did, at once: the web view reports a double-click,
    // which the editor ignores because the copy's press was dragged away.
    await session.performActions([
      mouse(
        drag([
          [90, 350],
          [200, 352],
          [310, 355],
        ]),
      ),
    ]);
    const erased = await session.execute(`const e = window.app.editor;
      return { a: e.shape('a'), b: e.shape('b'), tool: e.getActiveHandler() };`);
    assert.deepEqual(erased, { a: null, b: null, tool: 'Eraser' });
    await session.execute('window.app.editor.undo();');
    assert.equal(
      await session.execute('return JSON.stringify(window.app.editor.saveToJSON());'),
      beforeErasing,
    );

    // ---- The image tool: the picture chosen in its file input lands in the middle of the view ----
    // A 40 × 30 picture made by the page, saved where the file input can read it.
    const picture = join(home, 'picture.png');
    const pictureUrl = await session.execute(`const c = document.createElement('canvas');
      c.width = 40; c.height = 30;
      const g = c.getContext('2d');
      g.fillStyle = '#e03131'; g.fillRect(0, 0, 40, 30);
      return c.toDataURL('image/png');`);
    writeFileSync(picture, Buffer.from(pictureUrl.split(',')[1], 'base64'));
    // The platform's chooser cannot be driven over WebDriver: the input's click is kept from
    // opening it, and the file goes into the input as the chooser would put it there.
    await session.execute(`const click = HTMLInputElement.prototype.click;
      HTMLInputElement.prototype.click = function () {
        if (this.dataset.imageToolInput) return;
        return click.call(this);
      };`);
    const beforeImage = await ids();
    await session.execute("window.app.editor.activateHandler('Image');");
    await session.waitFor("return !!document.querySelector('input[data-image-tool-input]');");
    await (await session.find('input[data-image-tool-input]')).sendKeys(picture);
    await session.waitFor(
      `return window.app.editor.saveToJSON().children[0].children.length > ${beforeImage.length};`,
    );
    const size = await session.execute('return window.app.editor.getSize();');
    const [image, ...others] = newRecords(
      await session.execute('return JSON.stringify(window.app.editor.saveToJSON());'),
      beforeImage,
    );
    assert.deepEqual(others, []);
    const { imageData, ...placedImage } = image;
    assert.equal(imageData, pictureUrl, 'the picture as read from the file');
    // Centred in the view (scale 1, origin at the surface's corner).
    assert.deepEqual(
      placedImage,
      {
        type: 'Image',
        parent: 'p',
        sizable: 'ratio',
        left: size[0] / 2 - 20,
        top: size[1] / 2 - 15,
        width: 40,
        height: 30,
        textEditable: false,
        imageWidth: 40,
        imageHeight: 30,
      },
      `${JSON.stringify(placedImage)} in a view of ${size}`,
    );
    assert.equal((await state()).tool, 'Select');
    assert.equal(
      await session.execute("return document.querySelectorAll('input[data-image-tool-input]').length;"),
      0,
      'the file input is gone',
    );
  } finally {
    await app.stop();
    removeHome(home);
  }
});
