// The editing, view and export commands run by id in the real window (one launch): zoom steps and
// their clamps with the header's percentage, fit and scroll, exports into Downloads in each format
// under "(n)" names, copies onto the system clipboard (read back with xclip), and the export
// dialog's buttons doing both.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { makeHome, removeHome, showEditor } from './lib/app.mjs';
import { inPage, launchReadyApp, runInPage } from './lib/page.mjs';

// Three rectangles with known bounds on one page.
const fixture = {
  id: 'doc',
  type: 'Doc',
  children: [
    {
      id: 'p1',
      type: 'Page',
      name: 'Page 1',
      size: null,
      children: [
        { id: 'a', type: 'Rectangle', left: 0, top: 0, width: 100, height: 50, roughness: 0, strokeWidth: 0 },
        {
          id: 'b',
          type: 'Rectangle',
          left: 200,
          top: 100,
          width: 40,
          height: 40,
          roughness: 0,
          strokeWidth: 0,
        },
        {
          id: 'c',
          type: 'Rectangle',
          left: 50,
          top: 300,
          width: 60,
          height: 20,
          roughness: 0,
          strokeWidth: 0,
        },
      ],
    },
  ],
};

// Runs a command; answers { ok } with a plain result or { error } with the failure's text.
const execute = (session, id, args = {}) =>
  inPage(
    session,
    `const r = await window.app.commands.execute(args[0], args[1]);
     return r instanceof Blob ? { blob: r.type, size: r.size } : r;`,
    [id, args],
  );

const percent = (session) =>
  session.execute('return document.querySelector(\'[data-slot="zoom-percent"]\')?.textContent;');

async function waitForPercent(session, text) {
  await session.waitFor(
    `return document.querySelector('[data-slot="zoom-percent"]')?.textContent === '${text}';`,
    { timeoutMs: 3000 },
  );
}

const SIGNATURES = {
  png: (b) => b.subarray(0, 8).toString('hex') === '89504e470d0a1a0a',
  jpg: (b) => b.subarray(0, 3).toString('hex') === 'ffd8ff',
  webp: (b) =>
    b.subarray(0, 4).toString('latin1') === 'RIFF' && b.subarray(8, 12).toString('latin1') === 'WEBP',
  svg: (b) => b.toString('utf8').startsWith('<svg') || b.toString('utf8').startsWith('<?xml'),
};
const pngSize = (b) => [b.readUInt32BE(16), b.readUInt32BE(20)];

// The clipboard's picture as PNG bytes, from the program that owns the selection.
function clipboardPng() {
  return execFileSync('xclip', ['-selection', 'clipboard', '-t', 'image/png', '-o'], { timeout: 10000 });
}

test('view, export and copy commands in the real window', async () => {
  const home = makeHome();
  const downloads = join(home, 'Downloads');
  const app = await launchReadyApp({ home, size: { width: 1200, height: 800 } });
  const listDownloads = () => readdirSync(downloads).sort();
  try {
    const { session } = app;
    await showEditor(session);
    await runInPage(session, `window.app.editor.loadFromJSON(args[0]);`, [fixture]);

    // The application's key table holds: the editor binds none of its keys a second time.
    const doubled = await session.execute(
      `const app = new Set(window.app.keymaps.getKeymap().keys());
       return [...window.app.editor.keymap.getKeymap().keys()].filter((d) => app.has(d));`,
    );
    assert.deepEqual(doubled, []);
    assert.ok(await session.execute("return window.app.keymaps.getKeymap().has('ctrl-z');"));

    // Zoom steps and clamps; the header shows each new scale.
    /** @type {[number | null, string, string][]} */
    const zoomCases = [
      [1, 'view:zoom-in', '150%'],
      [null, 'view:zoom-in', '200%'],
      [1.2, 'view:zoom-in', '150%'],
      [2.5, 'view:zoom-in', '300%'],
      [null, 'view:zoom-in', '300%'],
      [10, 'view:zoom-out', '300%'],
      [0.3, 'view:zoom-out', '25%'],
      [null, 'view:zoom-out', '10%'],
      [null, 'view:zoom-out', '10%'],
      [2, 'view:actual-size', '100%'],
    ];
    for (const [start, id, expected] of zoomCases) {
      if (start !== null) await runInPage(session, `window.app.editor.setScale(${start});`);
      const result = await execute(session, id);
      assert.equal(result.error, undefined, `${id}: ${result.error}`);
      await waitForPercent(session, expected);
      assert.equal(
        `${Math.round((await session.execute('return window.app.editor.getScale();')) * 100)}%`,
        expected,
        `${id} from ${start}`,
      );
    }

    // Fit: the whole page (0..240 × 0..320) fits at no more than the cap; bad numbers are refused.
    const fitted = await runInPage(
      session,
      `await window.app.commands.execute('view:fit-to-screen', { maxScale: 0.5 });
       return window.app.editor.getScale();`,
    );
    assert.equal(fitted, 0.5);
    await waitForPercent(session, '50%');
    for (const args of [{ maxScale: 0 }, { scaleAdjust: -1 }]) {
      const refused = await execute(session, 'view:fit-to-screen', args);
      assert.match(refused.error ?? '', /^Invalid arguments for command: "view:fit-to-screen" - Field "/);
    }
    assert.equal(await percent(session), '50%');

    // Scrolling moves the origin by one grid step.
    /** @type {[string, number[]][]} */
    const scrollCases = [
      ['view:scroll-up', [0, 8]],
      ['view:scroll-down', [0, -8]],
      ['view:scroll-left', [8, 0]],
      ['view:scroll-right', [-8, 0]],
    ];
    for (const [id, delta] of scrollCases) {
      const moved = await runInPage(
        session,
        `const before = window.app.editor.getOrigin();
         await window.app.commands.execute(args[0]);
         const after = window.app.editor.getOrigin();
         return [after[0] - before[0], after[1] - before[1]];`,
        [id],
      );
      assert.deepEqual(moved, delta, id);
    }

    // Every tool command makes the editor's tool the active one, and the palette shows it pressed.
    // (The image tool opens the system's file chooser as it starts; the tools' own check covers it.)
    const toolCases = [
      ['tool:hand', 'Hand'],
      ['tool:eraser', 'Eraser'],
      ['tool:rectangle', 'Rectangle'],
      ['tool:ellipse', 'Ellipse'],
      ['tool:text', 'Text'],
      ['tool:connector', 'Connector'],
      ['tool:line', 'Line'],
      ['tool:freehand', 'Freehand'],
      ['tool:highlighter', 'Highlighter'],
      ['tool:frame', 'Frame'],
      ['tool:select', 'Select'],
    ];
    for (const [id, tool] of toolCases) {
      const active = await runInPage(
        session,
        `await window.app.commands.execute(args[0]); return window.app.editor.getActiveHandler();`,
        [id],
      );
      assert.equal(active, tool, id);
      await session.waitFor(
        `const on = document.querySelectorAll('[data-slot="tool-palette"] [data-tool][aria-pressed="true"]');
         return on.length === 1 && on[0].getAttribute('data-tool') === ${JSON.stringify(tool)};`,
        { timeoutMs: 5000 },
      );
    }

    // Arrangement on the three shapes, each from the fixture again, all three selected.
    const reload = `window.app.editor.loadFromJSON(args[0]); window.app.editor.selection.select(['a', 'b', 'c']);`;
    /** @type {[string, Record<string, unknown>, string, number[]][]} */
    const arrangeCases = [
      ['align:align-left', {}, 'left', [0, 0, 0]],
      ['align:align-right', {}, 'left', [140, 200, 180]],
      ['align:align-center', {}, 'left', [70, 100, 90]],
      ['align:align-top', {}, 'top', [0, 0, 0]],
      ['align:align-bottom', {}, 'top', [270, 280, 300]],
      ['align:align-middle', {}, 'top', [135, 140, 150]],
      ['align:distribute-horizontally', {}, 'left', [0, 200, 120]],
      ['align:distribute-vertically', {}, 'top', [0, 155, 300]],
      ['align:align-left', { shapeIdArray: ['b', 'c'] }, 'left', [0, 50, 50]],
      ['shape:move-right-1px', {}, 'left', [1, 201, 51]],
      ['shape:move-down', {}, 'top', [8, 108, 308]],
      ['shape:move', { shapeId: 'b', dx: -20 }, 'left', [0, 180, 50]],
    ];
    for (const [id, args, field, expected] of arrangeCases) {
      const values = await runInPage(
        session,
        `${reload}
         await window.app.commands.execute(args[1], args[2]);
         return ['a', 'b', 'c'].map((s) => window.app.editor.shape(s)[args[3]]);`,
        [fixture, id, args, field],
      );
      assert.deepEqual(values, expected, `${id} ${JSON.stringify(args)}`);
    }
    /** @type {[string, string, string[]][]} */
    const stackingCases = [
      ['align:bring-to-front', 'a', ['b', 'c', 'a']],
      ['align:send-to-back', 'c', ['c', 'a', 'b']],
      ['align:bring-forward', 'a', ['b', 'a', 'c']],
      ['align:send-backward', 'c', ['a', 'c', 'b']],
    ];
    for (const [id, shape, order] of stackingCases) {
      const children = await runInPage(
        session,
        `${reload}
         await window.app.commands.execute(args[1], { shapeIdArray: [args[2]] });
         return window.app.editor.shape('p1').children;`,
        [fixture, id, shape],
      );
      assert.deepEqual(children, order, id);
    }

    // Arrow keys through the application's keymap: a press and its held repeats are one undo entry;
    // two separate presses are two.
    const held = await runInPage(
      session,
      `${reload}
       const e = window.app.editor;
       const key = (repeat) => document.body.dispatchEvent(new KeyboardEvent('keydown',
         { key: 'ArrowRight', code: 'ArrowRight', keyCode: 39, repeat, bubbles: true, cancelable: true }));
       const left = () => ['a', 'b', 'c'].map((s) => e.shape(s).left);
       for (const repeat of [false, true, true, true]) key(repeat);
       const moved = left();
       await window.app.commands.execute('edit:undo');
       const undone = left();
       key(false); key(false);
       await window.app.commands.execute('edit:undo');
       return { moved, undone, pressedTwiceUndoneOnce: left() };`,
      [fixture],
    );
    assert.deepEqual(held, {
      moved: [4, 204, 54],
      undone: [0, 200, 50],
      pressedTwiceUndoneOnce: [1, 201, 51],
    });

    // Group answers the new group's id; lock toggling on a mixed selection; refusals change nothing.
    const grouped = await runInPage(
      session,
      `${reload}
       const e = window.app.editor, run = (id, a) => window.app.commands.execute(id, a);
       const single = await run('shape:group', { shapeIdArray: ['a'] });
       const id = await run('shape:group', { shapeIdArray: ['a', 'b'] });
       const group = e.shape(id);
       await run('shape:ungroup', { shapeIdArray: [id] });
       e.actions.update({ enable: false }, ['b']);
       e.selection.select(['a', 'b']);
       const locks = [];
       for (let i = 0; i < 2; i++) {
         await run('shape:toggle-lock');
         locks.push([e.shape('a').enable, e.shape('b').enable]);
       }
       const refusals = [];
       for (const [cid, a] of [['edit:delete', { shapeIdArray: ['p1'] }], ['edit:duplicate', { parentId: 'doc' }],
           ['shape:move', { dx: Infinity }], ['view:fit-to-screen', { maxScale: -1 }]]) {
         refusals.push(await run(cid, a).then(() => 'ran', (err) => err.message.split(' - ')[0]));
       }
       return { single: single ?? null, type: group.type, children: group.children, after: e.shape('p1').children,
         groupGone: e.shape(id), locks, refusals, pages: e.getPages().length, shapes: e.shape('p1').children.length };`,
      [fixture],
    );
    assert.deepEqual(grouped, {
      single: null,
      type: 'Group',
      children: ['a', 'b'],
      after: ['c', 'a', 'b'],
      groupGone: null,
      locks: [
        [true, true],
        [false, false],
      ],
      refusals: [
        'Shape not found: shapeId=p1',
        'Parent not found: parentId=doc',
        'Invalid arguments for command: "shape:move"',
        'Invalid arguments for command: "view:fit-to-screen"',
      ],
      pages: 1,
      shapes: 3,
    });

    // Exports into Downloads: the base name, the format's extension, the next free "(n)" name. The
    // edits above start a draft; its file name is the base once it exists.
    await session.waitFor('return !!window.app.stores.editor.getState().workingFile;', { timeoutMs: 15000 });
    const base = await session.execute(
      "return window.app.stores.editor.getState().workingFile?.name ?? 'Velmo';",
    );
    /** @type {[Record<string, unknown>, string[], string, number[] | null][]} */
    const exportCases = [
      [{ shapeIdArray: ['a'] }, [`${base}.png`], 'png', [108, 58]],
      [{ shapeIdArray: ['a'], scale: 2, margin: 0 }, [`${base} (1).png`], 'png', [200, 100]],
      [{ format: 'image/jpeg' }, [`${base}.jpg`], 'jpg', null],
      [{ format: 'image/webp', shapeIdArray: ['b', 'c'] }, [`${base}.webp`], 'webp', null],
      [{ format: 'image/svg+xml' }, [`${base}.svg`], 'svg', null],
    ];
    for (const [args, names, kind, size] of exportCases) {
      const before = listDownloads();
      const result = await execute(session, 'file:export-image', args);
      assert.equal(result.error, undefined, `${JSON.stringify(args)}: ${result.error}`);
      const added = listDownloads().filter((n) => !before.includes(n));
      assert.deepEqual(added, names, JSON.stringify(args));
      const bytes = readFileSync(join(downloads, added[0] ?? ''));
      assert.ok(SIGNATURES[kind](bytes), `${added[0]} is a ${kind} file`);
      if (size) assert.deepEqual(pngSize(bytes), size, added[0]);
    }
    const svgText = readFileSync(join(downloads, `${base}.svg`), 'utf8');
    assert.match(svgText, /<defs><style type="text\/css">@font-face/, 'the SVG carries the font rules');

    // Two exports at once: two new files, neither over the other.
    const beforeTwo = listDownloads();
    const both = await runInPage(
      session,
      `const go = () => window.app.commands.execute('file:export-image', { format: 'image/jpeg' });
       await Promise.all([go(), go()]);`,
    );
    assert.equal(both, null);
    assert.deepEqual(
      listDownloads().filter((n) => !beforeTwo.includes(n)),
      [`${base} (1).jpg`, `${base} (2).jpg`],
    );

    // Refusals: their reason, and no file.
    const beforeRefusals = listDownloads();
    /** @type {[Record<string, unknown>, RegExp][]} */
    const refusals = [
      [{ shapeIdArray: ['zz'] }, /^Shape not found: shapeId=zz$/],
      [{ shapeIdArray: ['p1'] }, /^Shape not found: shapeId=p1$/],
      [{ shapeIdArray: ['doc'] }, /^Shape not found: shapeId=doc$/],
      [{ scale: 100 }, /an export is at most 16384 pixels on each side$/],
      [{ scale: 0 }, /Field "scale"/],
      [{ margin: -4 }, /Field "margin"/],
    ];
    for (const [args, reason] of refusals) {
      for (const id of ['file:export-image', 'edit:copy-image-to-clipboard']) {
        const result = await execute(session, id, args);
        assert.match(result.error ?? '(no error)', reason, `${id} ${JSON.stringify(args)}`);
      }
    }
    assert.deepEqual(listDownloads(), beforeRefusals);

    // Copies: the command ends once the clipboard holds the picture.
    /** @type {[Record<string, unknown>, number[]][]} */
    const copyCases = [
      [{ shapeIdArray: ['a'], scale: 2, margin: 0 }, [200, 100]],
      [{ shapeIdArray: ['b'], format: 'image/jpeg', margin: 0 }, [40, 40]],
      [{ shapeIdArray: ['c'], format: 'image/webp', margin: 0 }, [60, 20]],
    ];
    for (const [args, size] of copyCases) {
      const result = await execute(session, 'edit:copy-image-to-clipboard', args);
      assert.equal(result.error, undefined, `${JSON.stringify(args)}: ${result.error}`);
      assert.deepEqual(pngSize(clipboardPng()), size, JSON.stringify(args));
    }
    const svgCopy = await execute(session, 'edit:copy-image-to-clipboard', { format: 'image/svg+xml' });
    assert.match(svgCopy.ok ?? '', /^<\?xml [^>]*>\n<svg /);
    assert.deepEqual(pngSize(clipboardPng()), [60, 20], 'an SVG copy leaves the clipboard alone');
    assert.deepEqual(listDownloads(), beforeRefusals, 'copies write no file');

    // The export dialog: its buttons export and copy the selection with the dialog's options.
    await runInPage(
      session,
      `window.app.stores.settings.getState().setExportImageOptions({ format: 'image/png', scale: 1, margin: 0 });
       window.app.editor.selection.select(['b']);
       await window.app.commands.execute('view:show-export-image-dialog');`,
    );
    await session.waitFor(
      'return !!document.querySelector(\'[data-dialog="export-image"] [data-action="export"]\');',
    );
    const beforeDialog = listDownloads();
    await runInPage(
      session,
      `document.querySelector('[data-dialog="export-image"] [data-action="export"]').click();`,
    );
    await session.waitFor(
      `return document.querySelector('[data-dialog="export-image"]').textContent.includes('Exported to the downloads folder!');`,
    );
    const dialogFiles = listDownloads().filter((n) => !beforeDialog.includes(n));
    assert.deepEqual(dialogFiles, [`${base} (2).png`]);
    assert.deepEqual(pngSize(readFileSync(join(downloads, `${base} (2).png`))), [40, 40]);
    await runInPage(
      session,
      `document.querySelector('[data-dialog="export-image"] [data-action="copy"]').click();`,
    );
    await session.waitFor(
      `return document.querySelector('[data-dialog="export-image"]').textContent.includes('Copied to clipboard!');`,
    );
    assert.deepEqual(pngSize(clipboardPng()), [40, 40]);

    // The menus and the keys name only registered commands, in the store and in the canvas menu as drawn.
    await runInPage(
      session,
      `await window.app.commands.execute('view:show-export-image-dialog', { show: false });`,
    );
    await session.waitFor('return !document.querySelector(\'[data-dialog="export-image"]\');');
    const unregistered = await session.execute(
      `const names = [];
       const walk = (items) => { for (const item of items) { if (item.command) names.push(item.command); if (Array.isArray(item.submenu)) walk(item.submenu); } };
       for (const items of Object.values(window.app.stores.menus.getState().menus)) walk(items);
       names.push(...window.app.keymaps.getKeymap().values());
       return names.filter((n) => !window.app.commands.commandEntries.has(n));`,
    );
    assert.deepEqual(unregistered, []);
    await session.contextClick(await session.find('[data-slot="editor-view"] canvas'));
    await session.waitFor('return !!document.querySelector(\'[data-slot="context-menu-content"]\');');
    const drawn = await session.execute(
      `const commands = [...document.querySelectorAll('[data-slot="context-menu-content"] [data-command]')].map((e) => e.getAttribute('data-command'));
       return [commands.length, commands.filter((n) => !window.app.commands.commandEntries.has(n))];`,
    );
    assert.deepEqual(drawn, [14, []]);
  } finally {
    await app.stop();
    removeHome(home);
  }
});
