// The page layer kept while a few top shapes change, in the real window: after each change the
// frame the editor drew from its cached layer (with the changing shapes drawn over it) is read
// back and compared pixel for pixel with a full redraw of the same state (which leaves every shape
// in the layer again). Each case first makes a change (the layer is drawn again without the
// changing shapes), then the change checked, whose frame comes from that layer where it can.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { artifactsDir, launchApp, makeHome, removeHome } from './lib/app.mjs';

// Overlapping sketchy and plain shapes, so that a shape drawn out of its place, or one left stale
// in the layer, shows.
function documentRecord() {
  /** @type {Record<string, unknown>[]} */
  const children = [];
  const fills = ['$red5', '$blue5', '$green5', '$yellow5', '$violet5'];
  for (let i = 0; i < 60; i++) {
    children.push({
      id: `s${i}`,
      type: i % 3 === 0 ? 'Ellipse' : 'Rectangle',
      left: 40 + (i % 10) * 70,
      top: 40 + Math.floor(i / 10) * 70,
      width: 110,
      height: 90,
      fillColor: fills[i % fills.length],
      fillStyle: i % 2 ? 'hachure' : 'solid',
      roughness: i % 4 === 0 ? 0 : 1,
      opacity: i % 5 === 0 ? 0.6 : 1,
    });
  }
  children.splice(5, 0, {
    id: 'mirror',
    type: 'Mirror',
    left: 760,
    top: 420,
    width: 160,
    height: 130,
    subject: 'top',
  });
  children.push(
    {
      id: 'group',
      type: 'Rectangle',
      left: 300,
      top: 200,
      width: 200,
      height: 150,
      fillColor: '$cyan5',
      fillStyle: 'cross-hatch',
      children: [
        {
          id: 'member',
          type: 'Ellipse',
          left: 330,
          top: 230,
          width: 120,
          height: 80,
          fillColor: '$orange5',
          fillStyle: 'solid',
        },
      ],
    },
    {
      id: 'top',
      type: 'Rectangle',
      left: 200,
      top: 150,
      width: 180,
      height: 120,
      fillColor: '$pink5',
      fillStyle: 'hachure',
    },
  );
  return {
    id: 'doc',
    type: 'Doc',
    children: [{ id: 'p1', type: 'Page', name: 'Page 1', size: [1000, 700], children }],
  };
}

// Under 150 overlapping shapes, some translucent and some text, two low shapes.
function crowdedRecord() {
  /** @type {Record<string, unknown>[]} */
  const children = [
    {
      id: 'low',
      type: 'Rectangle',
      left: 260,
      top: 160,
      width: 200,
      height: 150,
      fillColor: '$red5',
      fillStyle: 'hachure',
    },
    {
      id: 'low2',
      type: 'Ellipse',
      left: 330,
      top: 200,
      width: 160,
      height: 120,
      fillColor: '$blue5',
      fillStyle: 'solid',
    },
  ];
  const fills = ['$red5', '$blue5', '$green5', '$yellow5', '$violet5', '$cyan5'];
  const styles = ['solid', 'hachure', 'cross-hatch'];
  for (let i = 0; i < 150; i++) {
    const at = { left: 30 + (i % 15) * 62, top: 30 + Math.floor(i / 15) * 62, width: 90, height: 70 };
    if (i % 7 === 3) {
      children.push({ id: `t${i}`, type: 'Text', ...at, text: `Ab ${i}`, opacity: i % 2 ? 0.7 : 1 });
      continue;
    }
    children.push({
      id: `s${i}`,
      type: i % 3 === 0 ? 'Ellipse' : 'Rectangle',
      ...at,
      fillColor: fills[i % fills.length],
      fillStyle: styles[i % styles.length],
      roughness: i % 4 === 0 ? 0 : 1,
      opacity: i % 5 === 0 ? 0.5 : 1,
    });
  }
  return {
    id: 'doc',
    type: 'Doc',
    children: [{ id: 'p1', type: 'Page', name: 'Page 1', size: [1000, 700], children }],
  };
}

// The most a colour channel of a frame using the above layer may differ from a full redraw: the
// worst these cases showed (3 at full size, 4 zoomed out, where up to four translucent shapes
// and edges overlap, each blend rounded once in the layer and once more onto the screen). A shape
// left stale or drawn twice differs by far more.
const kAboveTolerance = 4;

test('frames drawn over the cached page layer equal full redraws', async () => {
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
    await session.execute(`const editor = window.app.editor;
      editor.loadFromJSON(${JSON.stringify(documentRecord())});
      editor.setScale(1);
      editor.setOrigin(20, 10);
      editor.flush();
      const screen = editor.surface.screen;
      // What the surface shows: the page layer with the screen over it.
      const pixels = () => editor.surface.composite().getContext('2d').getImageData(0, 0, screen.width, screen.height).data;
      // Pointer events on the canvas, at document points (scale 1).
      const pointer = (type, x, y) => {
        const box = screen.getBoundingClientRect(), origin = editor.getOrigin();
        screen.dispatchEvent(new PointerEvent(type, { bubbles: true, cancelable: true, pointerId: 1,
          pointerType: 'mouse', isPrimary: true, button: type === 'pointermove' ? -1 : 0,
          buttons: type === 'pointerup' ? 0 : 1, clientX: box.left + x + origin[0], clientY: box.top + y + origin[1] }));
      };
      // Draws the pending frame; then a full redraw of the same state, compared with it.
      window.layerCheck = () => {
        const before = editor.paintStats();
        editor.repaint();
        editor.flush();
        const cachedStats = editor.paintStats();
        const cached = pixels();
        editor.invalidatePage();
        editor.repaint();
        editor.flush();
        const full = pixels();
        let differing = 0, first = -1, most = 0;
        for (let i = 0; i < full.length; i++) {
          if (cached[i] !== full[i]) {
            differing++;
            if (first < 0) first = i;
            most = Math.max(most, Math.abs(cached[i] - full[i]));
          }
        }
        return { layerDrawn: cachedStats.pageLayers !== before.pageLayers, over: cachedStats.shapesOver,
          aboveDrawn: cachedStats.aboveLayers !== before.aboveLayers, above: cachedStats.shapesAbove,
          differing, most, first: first < 0 ? null : [(first / 4) % screen.width, Math.floor(first / 4 / screen.width)] };
      };
      window.layerSteps = { pointer };`);

    // Fonts and the application's first reactions to the new document settle before the cases
    // count layer draws.
    await session.execute(
      `const e = window.app.editor, a = e.actions; a.move(1, 0, ['s0']); a.move(-1, 0, ['s0']);
      e.invalidatePage(); e.repaint(); e.flush();`,
    );
    await session.executeAsync(`const done = arguments[0];
      document.fonts.ready.then(() => requestAnimationFrame(() => requestAnimationFrame(() => done())));`);

    // Each case: [name, first change (the layer drawn again without it), the change checked].
    const cases = [
      ['move the top shape', `a.move(6, 4, ['top'])`, `a.move(9, -5, ['top'])`],
      [
        'restyle the top shape',
        `a.previewUpdate({ fillColor: '$grape7' }, ['top'])`,
        `a.previewUpdate({ fillColor: '$teal7' }, ['top']); a.commitUpdate()`,
      ],
      [
        'restyle a container member',
        `a.update({ fillColor: '$lime5' }, ['member'])`,
        `a.update({ fillStyle: 'cross-hatch' }, ['member'])`,
      ],
      // The mirror in the layer shows the top shape: the layer is drawn again with the mirror kept out.
      ['move the mirrored shape', `a.move(4, 0, ['s59'])`, `a.move(-6, 3, ['top'])`],
      ['move a shape in the middle', `a.move(5, 5, ['s33'])`, `a.move(-12, 7, ['s33'])`],
      ['hide a kept-out shape', `a.move(3, 3, ['s33'])`, `a.update({ visible: false }, ['s33'])`],
      ['delete a shape of the layer, then undo', `a.remove(['s20'])`, `e.undo()`],
      ['bring a shape to front', `a.move(1, 1, ['s7'])`, `a.bringToFront(['s7'])`],
      ['send the top shape back', `a.move(1, 1, ['top'])`, `a.sendToBack(['top'])`],
      [
        'scroll while a shape is kept out',
        `a.move(2, 2, ['group'])`,
        `e.moveOrigin(-13, 7); a.move(2, 2, ['group'])`,
      ],
      ['zoomed out', `e.setScale(0.55); a.move(4, 0, ['s59'])`, `a.move(4, 4, ['s59'])`],
      ['dark mode', `e.setDarkMode(true); a.move(4, 0, ['s59'])`, `a.move(-8, 4, ['s59'])`],
      [
        'a stroke drawn over the shapes',
        `e.setDarkMode(false); e.setScale(1); e.activateHandler('Freehand');
        L.pointer('pointerdown', 150, 180); L.pointer('pointermove', 170, 190)`,
        `for (let i = 1; i < 12; i++) L.pointer('pointermove', 170 + i * 25, 190 + (i % 3) * 30)`,
      ],
      ['the stroke grows', `L.pointer('pointermove', 480, 260)`, `L.pointer('pointermove', 520, 300)`],
      [
        // The last full redraw took the stroke into the layer: a move keeps it out again.
        'the stroke ends, is moved, then both undone',
        `L.pointer('pointerup', 520, 300); e.activateDefaultHandler();
          a.move(3, 3, [e.saveToJSON().children[0].children.at(-1).id])`,
        `e.undo(); e.undo()`,
      ],
    ];
    /** @param {string[][]} list */
    const run = async (list) => {
      const results = [];
      for (const [name, prepare, change] of list) {
        const result =
          await session.execute(`const e = window.app.editor, a = e.actions, L = window.layerSteps;
          ${prepare};
          e.flush();
          ${change};
          return window.layerCheck();`);
        results.push({ name, ...result });
      }
      return results;
    };
    const results = await run(cases);
    mkdirSync(artifactsDir, { recursive: true });
    writeFileSync(join(artifactsDir, 'editor-layer.png'), Buffer.from(await session.screenshot(), 'base64'));

    // A low shape changing under many: the shapes above it are copied from the above layer.
    await session.execute(`const e = window.app.editor;
      e.loadFromJSON(${JSON.stringify(crowdedRecord())});
      e.setScale(1);
      e.setOrigin(20, 10);
      e.invalidatePage();
      e.repaint();
      e.flush();`);
    const crowded = await run([
      ['move a low shape', `a.move(3, 2, ['low'])`, `a.move(-7, 5, ['low'])`],
      [
        'restyle it',
        `a.previewUpdate({ fillColor: '$grape7' }, ['low'])`,
        `a.previewUpdate({ fillColor: '$teal7' }, ['low']); a.commitUpdate()`,
      ],
      // Caught in the above layer, which is drawn again above it.
      ['restyle the shape over it', `a.move(1, 1, ['low'])`, `a.update({ fillColor: '$lime5' }, ['low2'])`],
      ['hide it', `a.move(1, 1, ['low'])`, `a.update({ visible: false }, ['low'])`],
      [
        'scroll while moving it',
        `a.update({ visible: true }, ['low'])`,
        `e.moveOrigin(-13, 7); a.move(2, 2, ['low'])`,
      ],
      ['zoomed out', `e.setScale(0.55); a.move(4, 0, ['low'])`, `a.move(4, 4, ['low'])`],
      ['dark mode', `e.setDarkMode(true); a.move(4, 0, ['low'])`, `a.move(-8, 4, ['low'])`],
    ]);
    writeFileSync(
      join(artifactsDir, 'editor-layer-above.png'),
      Buffer.from(await session.screenshot(), 'base64'),
    );
    // With no frame for a while, the above layer's pixels are freed; the next frame draws the
    // page whole again.
    const idle = await session.executeAsync(`const done = arguments[0];
      const e = window.app.editor, a = e.actions, above = e.surface.above;
      e.setDarkMode(false);
      a.move(1, 1, ['low']);
      e.flush();
      a.move(1, 1, ['low']);
      e.flush();
      const held = [above.width, above.height];
      setTimeout(() => done({ held, freed: [above.width, above.height], check: window.layerCheck() }), 3500);`);
    writeFileSync(join(artifactsDir, 'editor-layer.json'), JSON.stringify([...results, ...crowded], null, 1));

    for (const r of results) {
      assert.equal(r.differing, 0, `${r.name}: ${r.differing} bytes differ, the first at ${r.first}`);
      assert.equal(r.above, 0, `${r.name}: no above layer`);
    }
    // Blending the above layer's edges and translucent pixels twice rounds them differently.
    for (const r of crowded) {
      assert.ok(r.above > 0, `${r.name}: the above layer is copied`);
      assert.ok(r.most <= kAboveTolerance, `${r.name}: a channel differs by ${r.most}, at ${r.first}`);
    }
    assert.ok(idle.held[0] > 0 && idle.held[1] > 0, `the above layer is held while in use: ${idle.held}`);
    assert.deepEqual(idle.freed, [0, 0]);
    assert.equal(idle.check.layerDrawn, true);
    assert.equal(idle.check.above, 0);
    assert.equal(idle.check.differing, 0);
    assert.deepEqual(
      crowded.filter((r) => r.layerDrawn || r.aboveDrawn).map((r) => [r.name, r.layerDrawn, r.aboveDrawn]),
      [
        ['restyle the shape over it', false, true],
        ['scroll while moving it', true, true],
      ],
    );
    // Every case but these changes only shapes drawn over the layer, which is then reused.
    const redrawn = results.filter((r) => r.layerDrawn).map((r) => r.name);
    assert.deepEqual(redrawn, [
      'move the mirrored shape',
      'send the top shape back',
      'scroll while a shape is kept out',
    ]);
    // The last case's kept-out stroke is gone with its undo.
    for (const r of results.slice(0, -1).filter((x) => !x.layerDrawn))
      assert.ok(r.over > 0, `${r.name}: shapes drawn over the layer`);
  } finally {
    await app.stop();
    removeHome(home);
  }
});
