// The style inspector over the window's canvas editor: the sections each selection shows; each
// control, clicked or dragged with the real pointer (popovers and picker tabs included), changes
// the selected shape's saved record by exactly its fields as one undo entry (a drag previews every
// step first); with a shape tool active it changes the tool's remembered defaults and no shape.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { artifactsDir, launchApp, makeHome, removeHome, showEditor } from './lib/app.mjs';
import { runInPage, waitForAppReady } from './lib/page.mjs';
import { Keys } from './lib/webdriver.mjs';

const shotsDir = join(artifactsDir, 'editor-inspector');

async function shot(session, name) {
  await session.executeAsync(
    'const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 150)));',
  );
  mkdirSync(shotsDir, { recursive: true });
  writeFileSync(join(shotsDir, `${name}.png`), Buffer.from(await session.screenshot(), 'base64'));
}

// One page with a rectangle and a line; the history starts empty.
const LOAD = `
  const doc = { id: 'doc', type: 'Doc', children: [{ id: 'p1', type: 'Page', name: 'Page 1', size: null, children: [
    { id: 'r1', type: 'Rectangle', left: 100, top: 100, width: 200, height: 120, fillColor: '$blue4', fillStyle: 'solid' },
    { id: 'l1', type: 'Line', left: 100, top: 300, width: 200, height: 0, path: [[100, 300], [300, 300]] },
  ] }] };
  window.app.editor.loadFromJSON(doc);
  window.app.editor.setScale(1);`;

// The saved text with the given fields of the rectangle replaced; texts compare with their keys
// sorted (the writer puts a field first set now in its schema place).
const EXPECTED = `
  const sorted = (value) => Array.isArray(value) ? value.map(sorted)
    : value && typeof value === 'object' ? Object.fromEntries(Object.keys(value).sort().map((k) => [k, sorted(value[k])]))
    : value;
  const canonical = (text) => JSON.stringify(sorted(JSON.parse(text)));
  const expected = (before, id, fields) => {
    const doc = JSON.parse(before);
    Object.assign(doc.children[0].children.find((shape) => shape.id === id), fields);
    return canonical(JSON.stringify(doc));
  };`;

async function started(session) {
  await waitForAppReady(session);
  await session.setWindowRect({ width: 1280, height: 900 });
  await showEditor(session);
  // Popovers open without their slide and zoom, so a click lands where their item was found.
  await session.execute(`const style = document.createElement('style');
    style.textContent = '*, *::before, *::after { animation-duration: 0s !important; transition-duration: 0s !important; }';
    document.head.append(style);`);
}

const control = (title) => `[data-slot="style-inspector"] [title="${title}"]`;

async function select(session, id) {
  await runInPage(session, `${LOAD} window.app.editor.selection.select([args[0]]);`, [id]);
  await session.waitFor(`return !!document.querySelector('${control('Opacity')}');`, { timeoutMs: 5000 });
}
const selectRectangle = (session) => select(session, 'r1');

// An open popover's item by its title; popovers sit outside the inspector's column.
const inPopover = (title) => `[data-slot="popover-content"] [title="${title}"]`;

test('the selection decides the sections shown, and a shape tool with nothing selected shows its defaults', async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    await started(session);
    const square = [
      [500, 100],
      [560, 100],
      [560, 160],
      [500, 160],
      [500, 100],
    ];
    await runInPage(
      session,
      `window.app.editor.loadFromJSON({ id: 'doc', type: 'Doc', children: [{ id: 'p1', type: 'Page', name: 'Page 1', size: null, children: [
        { id: 'rect', type: 'Rectangle', left: 0, top: 0, width: 60, height: 40 },
        { id: 'text', type: 'Text', left: 100, top: 0, width: 80, height: 30, text: 'Note' },
        { id: 'line', type: 'Line', left: 200, top: 20, width: 60, height: 0, path: [[200, 20], [260, 20]] },
        { id: 'loop', type: 'Freehand', left: 500, top: 100, width: 60, height: 60, path: args[0] },
        { id: 'scribble', type: 'Freehand', left: 600, top: 100, width: 60, height: 60, path: [[600, 100], [630, 160], [660, 100]] },
        { id: 'frame', type: 'Frame', name: 'Plan', left: 0, top: 300, width: 200, height: 100 },
        { id: 'group', type: 'Group', children: [
          { id: 'g1', type: 'Rectangle', left: 300, top: 300, width: 20, height: 20 },
          { id: 'g2', type: 'Rectangle', left: 340, top: 300, width: 20, height: 20 } ] },
      ] }] });`,
      [square],
    );
    const fill = 'fill-color-1 fill-color-2 fill-style';
    const stroke = 'stroke-color-1 stroke-color-2';
    const text = 'font-family font-size text-align';
    /** @type {[string[], string | null, string | null][]} selection, active tool, sections (null: no panel) */
    const cases = [
      [['rect'], null, `${fill} ${stroke} stroke-width stroke-pattern ${text} opacity arrange`],
      [['text'], null, `${stroke} ${text} opacity arrange`],
      [['line'], null, `${stroke} stroke-width stroke-pattern line-type opacity arrange`],
      // A closed stroke can be filled; an open one cannot.
      [['loop'], null, `${fill} ${stroke} pen-width opacity arrange`],
      [['scribble'], null, `${stroke} pen-width opacity arrange`],
      [
        ['frame'],
        null,
        `${fill} ${stroke} stroke-width stroke-pattern font-family font-size opacity arrange`,
      ],
      [['group'], null, 'opacity arrange'],
      [
        ['rect', 'line'],
        null,
        `${fill} ${stroke} stroke-width stroke-pattern ${text} line-type opacity arrange align-1 align-2`,
      ],
      [['text', 'scribble'], null, `${stroke} pen-width ${text} opacity arrange align-1 align-2`],
      [[], null, null],
      [[], 'Highlighter', `${stroke} pen-width opacity arrange`],
      [[], 'Ellipse', `${fill} ${stroke} stroke-width stroke-pattern ${text} opacity arrange`],
    ];
    for (const [ids, tool, sections] of cases) {
      await runInPage(
        session,
        `const e = window.app.editor;
         if (args[1]) e.activateHandler(args[1]); else e.activateDefaultHandler();
         e.selection.select(args[0]);`,
        [ids, tool],
      );
      const shown = `const panel = document.querySelector('[data-slot="style-inspector"]');
        const now = panel ? [...panel.querySelectorAll('[data-section]')].map((r) => r.dataset.section).join(' ') : null;`;
      try {
        await session.waitFor(`${shown} return now === ${JSON.stringify(sections)};`, { timeoutMs: 5000 });
      } catch {
        // Reported below with what is shown.
      }
      assert.equal(
        await session.execute(`${shown} return now;`),
        sections,
        `${ids.join('+') || 'nothing'} with ${tool ?? 'Select'}`,
      );
    }
    // Every row of the panel at once (the alignment rows need two shapes), in both themes.
    await runInPage(
      session,
      "window.app.editor.activateDefaultHandler(); window.app.editor.selection.select(['rect', 'line']);",
    );
    await session.waitFor(`return !!document.querySelector('[data-section="align-2"]');`, {
      timeoutMs: 5000,
    });
    await shot(session, 'rectangle-and-line-light');
    await runInPage(session, 'window.app.stores.settings.getState().setDarkMode(true);');
    await session.waitFor("return document.documentElement.classList.contains('dark');");
    await shot(session, 'rectangle-and-line-dark');
    await runInPage(session, 'window.app.stores.settings.getState().setDarkMode(false);');
  } finally {
    await app.stop();
    removeHome(home);
  }
});

test('each inspector control changes exactly its fields of the selected shape, as one undo entry', async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    await started(session);
    await selectRectangle(session);
    await shot(session, 'rectangle-light');
    // [shape, the popover to open first, its tab, the control clicked, the fields it sets]
    /** @type {[string, string | null, string | null, string, Record<string, unknown>][]} */
    const cases = [
      ['r1', null, null, 'Fill color ⎯ Light Red', { fillColor: '$red4' }],
      ['r1', null, null, 'Fill style ⎯ Hachure', { fillStyle: 'hachure' }],
      ['r1', null, null, 'No fill', { fillStyle: 'none' }],
      ['r1', null, null, 'Stroke color ⎯ Blue', { strokeColor: '$blue9', fontColor: '$blue9' }],
      ['r1', null, null, 'Thick stroke', { strokeWidth: 6 }],
      ['r1', null, null, 'Dashed stroke', { strokePattern: [3, 4] }],
      ['r1', null, null, 'Serif', { fontFamily: 'Newsreader' }],
      ['r1', null, null, 'Extra Large', { fontSize: 40 }],
      // The paragraphs follow the shape's horizontal alignment.
      [
        'r1',
        null,
        null,
        'Align text right',
        {
          horzAlign: 'right',
          text: { type: 'doc', content: [{ type: 'paragraph', attrs: { textAlign: 'right' }, content: [] }] },
        },
      ],
      // The picker changes the stroke only, not the text colour.
      ['r1', 'Fill color', 'All', '$slate7', { fillColor: '$slate7' }],
      ['r1', 'Stroke color', null, '$green9', { strokeColor: '$green9' }],
      ['r1', 'Roughness ⎯', null, 'High roughness', { roughness: 2 }],
      ['r1', 'Rounded ⎯', null, 'Large rounded corners', { corners: [16, 16, 16, 16] }],
      ['r1', 'Align text vertically', null, 'Align text bottom', { vertAlign: 'bottom' }],
      ['l1', null, null, 'Curved line', { lineType: 'curve' }],
      ['l1', 'Arrowhead start', null, 'Triangle', { tailEndType: 'triangle' }],
      ['l1', 'Arrowhead end', null, 'Bar', { headEndType: 'bar' }],
    ];
    for (const [id, popover, tab, title, fields] of cases) {
      await select(session, id);
      const name = `${popover ? `${popover} › ` : ''}${tab ? `${tab} › ` : ''}${title}`;
      const before = await runInPage(session, 'return window.app.editor.saveToText();');
      if (popover) {
        // A trigger's title ends with the value it shows, which the case leaves open.
        const trigger = popover.endsWith('⎯')
          ? `[data-slot="style-inspector"] [title^="${popover}"]`
          : control(popover);
        await session.clickAt(await session.find(trigger));
        await session.waitFor('return !!document.querySelector("[data-slot=popover-content][data-open]");');
        if (tab) {
          await session.clickAt(
            await session.find(
              `[data-slot="popover-content"] [role="tab"]:nth-child(${['Basic', 'All', 'RGB'].indexOf(tab) + 1})`,
            ),
          );
          await session.waitFor(
            `return document.querySelector('[data-slot="popover-content"] [role=tab][aria-selected=true]')?.textContent === '${tab}';`,
          );
        }
        const item = title.startsWith('$')
          ? `[data-slot="popover-content"] [data-slot="color-swatch"][data-value="${title}"]`
          : inPopover(title);
        // A popover may still move as its content grows (a picker tab): click once it stands still.
        await session.waitFor(
          `const r = document.querySelector(${JSON.stringify(item)})?.getBoundingClientRect();
           const at = r ? r.x + ',' + r.y : null, still = at !== null && at === window.__itemAt;
           window.__itemAt = at; return still;`,
          { intervalMs: 150 },
        );
        await session.clickAt(await session.find(item));
      } else {
        await session.clickAt(await session.find(control(title)));
      }
      // The saved text changes once the change has been handed to the editor.
      try {
        await session.waitFor(`return window.app.editor.saveToText() !== ${JSON.stringify(before)};`, {
          timeoutMs: 5000,
        });
      } catch {
        assert.fail(`${name}: the click changed nothing`);
      }
      if (await session.execute('return !!document.querySelector("[data-slot=popover-content]");')) {
        await session.keys([Keys.Escape]);
        await session.waitFor('return !document.querySelector("[data-slot=popover-content]");');
      }
      const result = await runInPage(
        session,
        `${EXPECTED}
        const editor = window.app.editor, before = args[0];
        const after = editor.saveToText();
        const exact = canonical(after) === expected(before, args[1], args[2]);
        const entries = [];
        while (editor.canUndo()) { entries.push(true); editor.undo(); if (entries.length > 5) break; }
        const restored = editor.saveToText() === before;
        return { exact, after, entries: entries.length, restored };`,
        [before, id, fields],
      );
      assert.equal(result.exact, true, `${name}: saved ${result.after}`);
      assert.equal(result.entries, 1, `${name}: one undo entry`);
      assert.equal(result.restored, true, `${name}: undo restores the saved text`);
      // After the undo a toggle on the panel shows the old value again.
      if (!popover) {
        await session.waitFor(
          `return document.querySelector('${control(title)}')?.getAttribute('aria-pressed') !== 'true';`,
          { timeoutMs: 5000 },
        );
      }
    }
  } finally {
    await app.stop();
    removeHome(home);
  }
});

// Drags: the opacity slider from its right end leftwards, and across the fill picker's colour
// area (opened on its RGB tab).
const DRAGS = [
  { name: 'opacity slider', field: 'opacity', popover: null, target: control('Opacity') },
  {
    name: 'fill colour area',
    field: 'fillColor',
    popover: 'Fill color',
    target: '[data-slot="popover-content"] .react-colorful__saturation',
  },
];

for (const drag of DRAGS) {
  test(`a drag on the ${drag.name} previews each step on the shape and keeps one undo entry`, async () => {
    const home = makeHome();
    const app = await launchApp({ home });
    try {
      const { session } = app;
      await started(session);
      await selectRectangle(session);
      if (drag.popover) {
        await session.clickAt(await session.find(control(drag.popover)));
        await session.waitFor('return !!document.querySelector("[data-slot=popover-content][data-open]");');
        await session.clickAt(await session.find('[data-slot="popover-content"] [role="tab"]:nth-child(3)'));
        await session.waitFor(`return !!document.querySelector('${drag.target}');`);
      }
      const before = await runInPage(
        session,
        `const editor = window.app.editor, field = args[0];
         // Every preview step of the drag: its value, the shape's value after it, and whether
         // anything was recorded yet.
         window.__previews = [];
         const actions = editor.actions, preview = actions.previewUpdate.bind(actions);
         actions.previewUpdate = (values, ids) => {
           const shown = preview(values, ids);
           window.__previews.push([values[field], editor.shape('r1')[field], editor.canUndo()]);
           return shown;
         };
         return editor.saveToText();`,
        [drag.field],
      );
      const area = await session.find(drag.target);
      const box = await session.execute(
        `const r = arguments[0].getBoundingClientRect(); return { x: r.left, y: r.top, w: r.width, h: r.height };`,
        [area.reference()],
      );
      const y = Math.round(box.y + box.h / 2);
      const right = Math.round(box.x + box.w - 3);
      const moveCount = 8;
      const moves = [];
      for (let i = 1; i <= moveCount; i++) {
        const x = Math.round(right - (i * (box.w * 0.7)) / moveCount);
        moves.push(
          { type: 'pointerMove', origin: 'viewport', x, y, duration: 60 },
          { type: 'pause', duration: 60 },
        );
      }
      await session.performActions([
        {
          type: 'pointer',
          id: 'mouse',
          parameters: { pointerType: 'mouse' },
          actions: [
            { type: 'pointerMove', origin: 'viewport', x: right, y, duration: 0 },
            { type: 'pointerDown', button: 0 },
            ...moves,
            { type: 'pointerUp', button: 0 },
          ],
        },
      ]);
      await session.executeAsync('const done = arguments[0]; setTimeout(done, 200);');
      const result = await runInPage(
        session,
        `${EXPECTED}
        const editor = window.app.editor, before = args[0], field = args[1];
        delete editor.actions.previewUpdate;
        const value = editor.shape('r1')[field];
        const after = editor.saveToText();
        const exact = canonical(after) === expected(before, 'r1', { [field]: value });
        const previews = window.__previews;
        let entries = 0;
        while (editor.canUndo() && entries < 5) { editor.undo(); entries++; }
        return { value, exact, after, previews, entries, restored: editor.saveToText() === before };`,
        [before, drag.field],
      );
      if (drag.field === 'opacity')
        assert.ok(result.value > 0.1 && result.value < 0.9, `the drag moved the opacity (${result.value})`);
      else assert.match(result.value, /^#[0-9a-f]{6}([0-9a-f]{2})?$/, 'the drag chose a colour');
      assert.equal(result.exact, true, `saved ${result.after}`);
      // Each step shows on the shape at once and nothing is recorded until the pointer lets go.
      const values = result.previews.map(([value]) => value);
      assert.ok(new Set(values).size >= 3, `several steps previewed: ${JSON.stringify(result.previews)}`);
      assert.equal(values.at(-1), result.value, 'the last step is the value kept');
      for (const [value, shown, recorded] of result.previews) {
        assert.equal(shown, value, 'the step shows on the shape');
        assert.equal(recorded, false, 'nothing recorded while dragging');
      }
      assert.equal(result.entries, 1, 'the drag left one undo entry');
      assert.equal(result.restored, true, 'one undo restores the saved text');
    } finally {
      await app.stop();
      removeHome(home);
    }
  });
}

test('with a shape tool active, the inspector edits its defaults and no shape', async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    await started(session);
    await runInPage(session, `${LOAD} window.app.editor.selection.deselectAll();`);
    await session.clickAt(await session.find('[aria-label="Rectangle"]'));
    await session.waitFor(`return !!document.querySelector('${control('Fill color ⎯ Light Green')}');`, {
      timeoutMs: 5000,
    });
    const before = await runInPage(session, 'return window.app.editor.saveToText();');
    await session.clickAt(await session.find(control('Fill color ⎯ Light Green')));
    await session.waitFor(
      `return document.querySelector('${control('Fill color ⎯ Light Green')}').getAttribute('aria-pressed') === 'true';`,
      { timeoutMs: 5000 },
    );
    const result = await runInPage(
      session,
      `const app = window.app;
       return { same: app.editor.saveToText() === args[0], canUndo: app.editor.canUndo(),
         rectangle: app.stores.styles.getState().getStyleProps('Rectangle').fillColor,
         text: app.stores.styles.getState().getStyleProps('Text').fillColor };`,
      [before],
    );
    assert.deepEqual(result, { same: true, canUndo: false, rectangle: '$green4', text: '$transparent' });
    await runInPage(session, 'window.app.stores.settings.getState().setDarkMode(true);');
    await shot(session, 'rectangle-tool-dark');
  } finally {
    await app.stop();
    removeHome(home);
  }
});
