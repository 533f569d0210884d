// The sidebar and the file browser in the real window, over a real workspace folder: paging as
// the list scrolls, the selection that follows the view, names checked when renaming in place,
// restoring from the trash, folders created, renamed and deleted after confirmation, documents
// dragged onto a folder with the real pointer (and a forged drop refused), and the shots.
import { after, afterEach, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { chmodSync, existsSync, mkdirSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { join } from 'node:path';
import { launchApp, makeHome, removeHome } from './lib/app.mjs';
import { runAxe, setTheme, shot } from './lib/gallery.mjs';
import { Keys } from './lib/webdriver.mjs';

// A page with a few shapes: the cards draw it as their picture.
const DOC = JSON.stringify({
  id: 'doc',
  type: 'Doc',
  children: [
    {
      id: 'p1',
      type: 'Page',
      name: 'Page 1',
      size: null,
      children: [
        {
          id: 'r1',
          type: 'Rectangle',
          left: 0,
          top: 0,
          width: 160,
          height: 100,
          fillColor: '$blue5',
          fillStyle: 'solid',
        },
        {
          id: 'e1',
          type: 'Ellipse',
          left: 200,
          top: 20,
          width: 120,
          height: 120,
          fillColor: '$red5',
          fillStyle: 'hachure',
        },
      ],
    },
  ],
});

describe('workspace screens in the real window', () => {
  let app;
  let home;
  let session;
  let ws;

  const js = (script, ...args) => session.execute(script, args);
  const waitThere = (selector) =>
    session.waitFor(`return !!document.querySelector(${JSON.stringify(selector)});`);
  const waitGone = (selector) =>
    session.waitFor(`return !document.querySelector(${JSON.stringify(selector)});`);
  const card = (name) => `.file-card[data-id="${join(ws, name)}"]`;
  const row = (name) => `.file-entry-tree-node[data-id="${join(ws, name)}"] > .file-entry-tree-node-item`;
  const cardCount = () => js("return document.querySelectorAll('.file-card').length;");
  const toastText = () =>
    js(
      "return Array.from(document.querySelectorAll('[data-sonner-toast]')).map((t) => t.textContent).join(' | ');",
    );

  async function openFolder(name) {
    await (await session.find(row(name))).click();
    await session.waitFor(
      `return document.querySelector('.folder-view')?.dataset.folder === ${JSON.stringify(join(ws, name))};`,
    );
  }
  async function openView(label) {
    await (await session.find(`[data-view="${label}"]`)).click();
    await session.waitFor(`return !!document.querySelector('[data-view="${label}"][data-active="true"]');`);
  }
  // A right-click is the press alone, as a user's is to the page: the driver reports the release
  // of the right button as a left-button mouseup and click, and one that comes half a second after
  // the menu opened (a loaded machine) counts as a press-drag-release that closes the menu or picks
  // what lies under the pointer. The menu is used once it has finished opening.
  async function rightClick(selector) {
    await session.contextClick(await session.find(selector));
    await waitThere('[data-slot="context-menu-content"][data-open]:not([data-starting-style])');
  }
  async function menuItem(label) {
    const labels = await js(
      "return Array.from(document.querySelectorAll('[role=menu] [role=menuitem]')).map((i) => i.textContent.trim());",
    );
    const at = labels.indexOf(label);
    assert.ok(at >= 0, `no menu item ${label} among ${JSON.stringify(labels)}`);
    await (await session.findAll('[role="menu"] [role="menuitem"]'))[at].click();
  }
  async function answer(yes) {
    await waitThere('[data-testid="confirm-dialog"]');
    await (
      await session.find(`[data-testid="confirm-dialog"] [data-answer="${yes ? 'yes' : 'no'}"]`)
    ).click();
    await waitGone('[data-testid="confirm-dialog"]');
  }
  async function doubleClick(selector) {
    await session.execute("arguments[0].dispatchEvent(new MouseEvent('dblclick', { bubbles: true }));", [
      (await session.find(selector)).reference(),
    ]);
  }
  async function closeMenu() {
    await session.keys([Keys.Escape]);
    await waitGone('[role="menu"]');
  }
  async function shiftClick(selector) {
    const element = await session.find(selector);
    await session.performActions([
      { type: 'key', id: 'keyboard', actions: [{ type: 'keyDown', value: Keys.Shift }] },
      {
        type: 'pointer',
        id: 'mouse',
        parameters: { pointerType: 'mouse' },
        actions: [
          { type: 'pause', duration: 0 },
          { type: 'pointerMove', origin: element.reference(), x: 0, y: 0 },
          { type: 'pointerDown', button: 0 },
          { type: 'pointerUp', button: 0 },
        ],
      },
    ]);
    await session.performActions([
      { type: 'key', id: 'keyboard', actions: [{ type: 'keyUp', value: Keys.Shift }] },
    ]);
  }

  before(async () => {
    home = makeHome();
    ws = join(home, 'Documents', 'Velmo');
    mkdirSync(join(ws, 'Drafts'), { recursive: true });
    mkdirSync(join(ws, '.trash'), { recursive: true });
    for (const name of ['Plan', 'Notes', 'Roadmap', 'Memo'])
      writeFileSync(join(ws, 'Drafts', `${name}.velmo`), DOC);
    writeFileSync(join(ws, 'Drafts', 'Broken.velmo'), 'not a document');
    writeFileSync(join(ws, 'Drafts', 'Locked.velmo'), DOC);
    chmodSync(join(ws, 'Drafts', 'Locked.velmo'), 0o444);
    mkdirSync(join(ws, 'Projects', 'Design', 'Sketches'), { recursive: true });
    mkdirSync(join(ws, 'Projects', 'Archive'), { recursive: true });
    writeFileSync(join(ws, 'Projects', 'Design', 'Sketches', 'Logo.velmo'), DOC);
    mkdirSync(join(ws, 'Empty'));
    mkdirSync(join(ws, 'Many'));
    for (let i = 0; i < 120; i++) writeFileSync(join(ws, 'Many', `Doc ${i}.velmo`), DOC);
    writeFileSync(join(ws, '.trash', 'Old.velmo'), DOC);
    writeFileSync(join(ws, '.trash', 'Older.velmo'), DOC);

    app = await launchApp({ home });
    session = app.session;
    await session.setWindowRect({ width: 1280, height: 900 });
    const url = await session.url();
    await session.navigate(new URL('/gallery.html?screen=workspace', url).href);
    await waitThere(row('Drafts'));
  });

  // A failed step must not leave a menu or a question over the next test.
  afterEach(async () => {
    for (let i = 0; i < 3; i++) {
      const open = await js(
        "return !!document.querySelector('[role=menu], [data-testid=confirm-dialog], [data-testid=move-to-dialog]');",
      );
      if (!open) break;
      await session.keys([Keys.Escape]);
      await new Promise((r) => setTimeout(r, 300));
    }
  });

  after(async () => {
    await app?.stop();
    if (home) removeHome(home);
  });

  test('the folder tree is a named tree; folders fold, and the arrow keys move through them', async () => {
    assert.equal(
      await js("return document.querySelector('[role=tree]')?.getAttribute('aria-label');"),
      'Folders',
    );
    assert.deepEqual(
      await js("return Array.from(document.querySelectorAll('[role=tree] > li')).map((n) => n.textContent);"),
      ['Drafts', 'Empty', 'Many', 'Projects'],
    );
    await (await session.find(row('Drafts'))).click();
    await session.keys([Keys.ArrowDown, Keys.ArrowDown, Keys.ArrowDown, Keys.ArrowRight]);
    await waitThere(row('Projects/Design'));
    await session.keys([Keys.ArrowRight, Keys.ArrowRight, Keys.Enter]);
    await session.waitFor(
      `return document.querySelector('.folder-view')?.dataset.folder === ${JSON.stringify(join(ws, 'Projects/Design'))};`,
    );
  });

  test('pages of 50 cards load as the list scrolls', async () => {
    await openFolder('Many');
    await session.waitFor("return document.querySelectorAll('.file-card').length === 50;");
    await js("document.querySelector('.folder-view [data-slot=scroll-area-viewport]').scrollTop = 1e6;");
    await session.waitFor("return document.querySelectorAll('.file-card').length === 100;");
    await js("document.querySelector('.folder-view [data-slot=scroll-area-viewport]').scrollTop = 1e6;");
    await session.waitFor("return document.querySelectorAll('.file-card').length === 120;");
  });

  test("cards show their document's first page drawn by the engine, drawn again in the other theme", async () => {
    await openFolder('Drafts');
    const picture = `${card('Drafts/Plan.velmo')} [data-thumbnail="ready"] canvas`;
    await waitThere(picture);
    await waitThere(`${card('Drafts/Broken.velmo')} [data-thumbnail="failed"]`);
    // The picture's colours, counted over its pixels (its size, the distinct colours, and a sorted
    // sample of the most common ones).
    const colours = () =>
      js(
        `const canvas = document.querySelector(arguments[0]);
         const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
         const counts = new Map();
         for (let i = 0; i < data.length; i += 4) {
           if (data[i + 3] < 250) continue;
           const key = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
           counts.set(key, (counts.get(key) ?? 0) + 1);
         }
         const common = [...counts].sort((a, b) => b[1] - a[1]).slice(0, 3).map(([key]) => key).sort();
         canvas.dataset.seen = 'yes';
         return { width: canvas.width, height: canvas.height, distinct: counts.size, common };`,
        picture,
      );
    const light = await colours();
    await js('document.querySelector(arguments[0]).dataset.first = "yes";', picture);
    assert.ok(
      light.width > 50 && light.height > 30,
      `a picture of the card's size: ${JSON.stringify(light)}`,
    );
    assert.ok(light.distinct >= 3, `the shapes are drawn: ${JSON.stringify(light)}`);
    await setTheme(session, true);
    await session.waitFor(
      `return !!document.querySelector(${JSON.stringify(picture)}) && !document.querySelector(${JSON.stringify(picture + '[data-seen]')});`,
    );
    const dark = await colours();
    assert.notDeepEqual(dark.common, light.common, 'the dark picture uses the dark palette');
    // Back in the light theme, and with the folder opened again, the card shows the picture drawn
    // first: a drawn picture is kept, not read and drawn again.
    await setTheme(session, false);
    await waitThere(`${picture}[data-first]`);
    await openFolder('Empty');
    await openFolder('Drafts');
    await waitThere(`${picture}[data-first]`);
    assert.deepEqual(await colours(), light);
  });

  test('drawing a card fetches nothing: linked pictures and embedded pages stay placeholders', async () => {
    const requests = [];
    const server = createServer((request, response) => {
      requests.push(request.url);
      response.writeHead(404).end();
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(undefined)));
    const { port } = /** @type {import('node:net').AddressInfo} */ (server.address());
    const base = `http://127.0.0.1:${port}`;
    // A picture that is itself data but names an outside picture inside it.
    const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40"><image href="${base}/inner.png" width="40" height="40"/></svg>`;
    const linked = JSON.stringify({
      id: 'doc',
      type: 'Doc',
      children: [
        {
          id: 'p1',
          type: 'Page',
          name: 'Page 1',
          size: null,
          children: [
            {
              id: 'i1',
              type: 'Image',
              left: 0,
              top: 0,
              width: 80,
              height: 60,
              imageData: `${base}/picture.png`,
            },
            {
              id: 'i2',
              type: 'Image',
              left: 100,
              top: 0,
              width: 40,
              height: 40,
              imageData: `data:image/svg+xml,${encodeURIComponent(svg)}`,
            },
            { id: 'w1', type: 'Embed', left: 0, top: 100, width: 160, height: 90, src: `${base}/page.html` },
          ],
        },
      ],
    });
    try {
      mkdirSync(join(ws, 'Linked'));
      writeFileSync(join(ws, 'Linked', 'Links.velmo'), linked);
      await js(
        'return window.workspaceStores.explorer.store.getState().fetchFolders(arguments[0]).then(() => true);',
        ws,
      );
      await waitThere(row('Linked'));
      await openFolder('Linked');
      await waitThere(`${card('Linked/Links.velmo')} [data-thumbnail="ready"] canvas`);
      // Time for anything the drawing might have started to arrive.
      await new Promise((r) => setTimeout(r, 1000));
      assert.deepEqual(requests, []);
    } finally {
      server.close();
      await openFolder('Drafts');
      rmSync(join(ws, 'Linked'), { recursive: true, force: true });
      await js(
        'return window.workspaceStores.explorer.store.getState().fetchFolders(arguments[0]).then(() => true);',
        ws,
      );
      await waitGone(row('Linked'));
    }
  });

  test('a selection left in Drafts is not deleted from the Trash', async () => {
    await openFolder('Drafts');
    await (await session.find(`${card('Drafts/Plan.velmo')} .file-card-thumbnail`)).click();
    await openView('trash');
    await shiftClick(`${card('.trash/Old.velmo')} .file-card-thumbnail`);
    await rightClick(card('.trash/Old.velmo'));
    await menuItem('Delete Permanently');
    await answer(true);
    await session.waitFor(`return !document.querySelector(${JSON.stringify(card('.trash/Old.velmo'))});`);
    assert.equal(existsSync(join(ws, '.trash', 'Old.velmo')), false);
    assert.equal(existsSync(join(ws, 'Drafts', 'Plan.velmo')), true);
    assert.match(await toastText(), /1 file\(s\) deleted permanently/);
  });

  test('Restore to Drafts brings a document back', async () => {
    await (await session.find(`${card('.trash/Older.velmo')} .file-card-thumbnail`)).click();
    await rightClick(card('.trash/Older.velmo'));
    const labels = await js(
      "return Array.from(document.querySelectorAll('[role=menu] [role=menuitem]')).map((i) => i.textContent);",
    );
    assert.deepEqual(labels, ['Restore to Drafts', 'Delete Permanently']);
    await menuItem('Restore to Drafts');
    await session.waitFor(`return /restored to Drafts/.test(document.body.textContent);`);
    assert.equal(existsSync(join(ws, 'Drafts', 'Older.velmo')), true);
    assert.deepEqual(readdirSync(join(ws, '.trash')), []);
  });

  test('renaming a card in place checks the name before anything changes', async () => {
    await openFolder('Drafts');
    const before = readdirSync(join(ws, 'Drafts')).sort();
    for (const [typed, reason] of [
      ['../x', 'The name cannot contain "/"'],
      ['.hidden', 'The name cannot begin with "."'],
      ['Plan', '"Plan.velmo" already exists'],
    ]) {
      await doubleClick(`${card('Drafts/Notes.velmo')} .file-card-name`);
      const field = await session.find(`${card('Drafts/Notes.velmo')} input`);
      await session.waitFor(`return document.activeElement?.tagName === 'INPUT';`);
      await session.setFieldText(field, typed);
      await session.keys([Keys.Enter]);
      await session.waitFor(`return document.body.textContent.includes(${JSON.stringify(reason)});`);
      assert.deepEqual(readdirSync(join(ws, 'Drafts')).sort(), before, `after ${typed}`);
    }
  });

  test('folders are created, renamed and deleted from the tree, with confirmation', async () => {
    await (await session.find('[data-sidebar="group-action"][title="New Folder"]')).click();
    await waitThere(row('New Folder'));
    assert.equal(existsSync(join(ws, 'New Folder')), true);
    await rightClick(row('New Folder'));
    await menuItem('Rename');
    await waitThere(`${row('New Folder')} input`);
    await session.waitFor("return document.activeElement?.tagName === 'INPUT';");
    await session.setFieldText(await session.find(`${row('New Folder')} input`), 'Clients');
    await session.keys([Keys.Enter]);
    await answer(false);
    assert.equal(existsSync(join(ws, 'New Folder')), true);
    await waitThere(`${row('New Folder')} .file-entry-tree-node-item-name`);
    await doubleClick(`${row('New Folder')} .file-entry-tree-node-item-name`);
    await waitThere(`${row('New Folder')} input`);
    await session.waitFor("return document.activeElement?.tagName === 'INPUT';");
    await session.setFieldText(await session.find(`${row('New Folder')} input`), 'Clients');
    await session.keys([Keys.Enter]);
    await answer(true);
    await waitThere(row('Clients'));
    assert.equal(existsSync(join(ws, 'Clients')), true);
    await rightClick(row('Clients'));
    await menuItem('Delete');
    await answer(true);
    await waitGone(row('Clients'));
    assert.equal(existsSync(join(ws, 'Clients')), false);
    // Drafts can be neither renamed nor deleted.
    await rightClick(row('Drafts'));
    assert.deepEqual(
      await js(
        "return Array.from(document.querySelectorAll('[role=menu] [role=menuitem]')).map((i) => i.getAttribute('aria-disabled'));",
      ),
      ['true', 'true', 'true'],
    );
    await closeMenu();
  });

  test('"Move to…" from the keyboard alone moves a document into a folder; Escape moves nothing', async () => {
    await openFolder('Drafts');
    const activeId = () => js("return document.activeElement?.getAttribute('data-id') ?? null;");
    // Selects a card with Space, opens its menu with Shift+F10 and goes down to "Move to…".
    const moveToFromKeyboard = async (name) => {
      await js(`document.querySelector(${JSON.stringify(card(name))}).focus();`);
      assert.equal(await activeId(), join(ws, name));
      await session.keys([Keys.Space]);
      await waitThere(`${card(name)}[data-selected="on"]`);
      // The real keyboard: the driver's own key events do not reach the toolkit's menu key.
      execFileSync('xdotool', ['key', 'shift+F10']);
      // The menu takes the focus a moment after it opens; each arrow is waited for, so none is
      // read twice.
      await session.waitFor("return !!document.activeElement?.closest('[role=menu]');");
      const highlighted = () =>
        js(
          "return document.querySelector('[role=menu] [role=menuitem][data-highlighted]')?.textContent ?? null;",
        );
      for (let i = 0; i < 6 && (await highlighted()) !== 'Move to…'; i++) {
        const was = await highlighted();
        await session.keys([Keys.ArrowDown]);
        await session.waitFor(
          `return document.querySelector('[role=menu] [role=menuitem][data-highlighted]')?.textContent !== ${JSON.stringify(was)};`,
        );
      }
      assert.equal(await highlighted(), 'Move to…');
      await session.keys([Keys.Enter]);
      await waitThere('[data-testid="move-to-dialog"]');
      await waitGone('[role="menu"]');
    };

    await moveToFromKeyboard('Drafts/Memo.velmo');
    assert.match(
      await js("return document.querySelector('[data-testid=move-to-dialog]').textContent;"),
      /Choose the folder for 1 file/,
    );
    // Tab through the folders to the nested one.
    const target = join(ws, 'Projects/Archive');
    for (let i = 0; i < 12 && (await activeId()) !== target; i++) await session.keys([Keys.Tab]);
    assert.equal(await activeId(), target);
    await session.keys([Keys.Enter]);
    await waitGone('[data-testid="move-to-dialog"]');
    await waitGone(card('Drafts/Memo.velmo'));
    assert.equal(existsSync(join(ws, 'Projects', 'Archive', 'Memo.velmo')), true);
    assert.equal(existsSync(join(ws, 'Drafts', 'Memo.velmo')), false);

    // Escape in the folder list closes it and moves nothing.
    const drafts = readdirSync(join(ws, 'Drafts')).sort();
    await moveToFromKeyboard('Drafts/Notes.velmo');
    await session.keys([Keys.Tab]);
    await session.keys([Keys.Escape]);
    await waitGone('[data-testid="move-to-dialog"]');
    await new Promise((r) => setTimeout(r, 300));
    assert.deepEqual(readdirSync(join(ws, 'Drafts')).sort(), drafts);
    await waitThere(card('Drafts/Notes.velmo'));
  });

  test('a card dragged with the real pointer onto a folder moves there; a forged drop moves nothing', async () => {
    await openFolder('Drafts');
    const position = async (selector) =>
      js(
        `const r = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect();
         return { x: Math.round(window.screenX + r.left + r.width / 2),
                  y: Math.round(window.screenY + (window.outerHeight - window.innerHeight) + r.top + r.height / 2) };`,
      );
    const from = await position(`${card('Drafts/Roadmap.velmo')} .file-card-thumbnail`);
    const to = await position(row('Projects'));
    const xdo = (...args) => execFileSync('xdotool', args.map(String));
    xdo('mousemove', from.x, from.y);
    xdo('mousedown', '1');
    // The toolkit's drag follows the pointer only as its motion events arrive: move in small
    // steps and linger over the target before letting go.
    const steps = 30;
    for (let i = 1; i <= steps; i++) {
      xdo(
        'mousemove',
        Math.round(from.x + ((to.x - from.x) * i) / steps),
        Math.round(from.y + ((to.y - from.y) * i) / steps),
      );
      await new Promise((r) => setTimeout(r, 50));
    }
    for (let i = 0; i < 6; i++) {
      xdo('mousemove', to.x + (i % 2), to.y);
      await new Promise((r) => setTimeout(r, 150));
    }
    await session.waitFor(
      `return !!document.querySelector(${JSON.stringify(row('Projects'))})?.className.includes('file-entry-tree-node-drop');`,
    );
    xdo('mouseup', '1');
    await session.waitFor(`return !document.querySelector(${JSON.stringify(card('Drafts/Roadmap.velmo'))});`);
    assert.equal(existsSync(join(ws, 'Projects', 'Roadmap.velmo')), true);
    assert.equal(existsSync(join(ws, 'Drafts', 'Roadmap.velmo')), false);

    // A drop carrying a path list but no token of this window's drag (another program's payload).
    writeFileSync(join(home, 'secret.key'), 'key');
    await js(
      `const data = new DataTransfer();
       data.setData('application/json', JSON.stringify([arguments[0], arguments[1]]));
       const target = document.querySelector(arguments[2]);
       target.dispatchEvent(new DragEvent('dragover', { bubbles: true, cancelable: true, dataTransfer: data }));
       target.dispatchEvent(new DragEvent('drop', { bubbles: true, cancelable: true, dataTransfer: data }));`,
      join(home, 'secret.key'),
      join(ws, 'Drafts', 'Plan.velmo'),
      row('Projects'),
    );
    await new Promise((r) => setTimeout(r, 500));
    assert.equal(existsSync(join(home, 'secret.key')), true);
    assert.equal(existsSync(join(ws, 'Drafts', 'Plan.velmo')), true);
    assert.deepEqual(readdirSync(join(ws, 'Projects')).sort(), ['Archive', 'Design', 'Roadmap.velmo']);
  });

  test('cards and buttons are named, and the screens pass the accessibility rules', async () => {
    await openFolder('Drafts');
    const unnamed = await js(
      `return Array.from(document.querySelectorAll('.file-card, .app-sidebar button, .folder-view button'))
         .filter((e) => !(e.getAttribute('aria-label') || e.textContent.trim() || e.getAttribute('title')))
         .map((e) => e.outerHTML.slice(0, 80));`,
    );
    assert.deepEqual(unnamed, []);
    assert.deepEqual(await runAxe(session), []);
  });

  test('shots of the folder views and the sidebar, light and dark', async () => {
    // Drafts: loaded, failed, read-only, favourite and selected cards.
    await openFolder('Drafts');
    await js(
      'window.workspaceStores.favorites.store.getState().addToFavorites(arguments[0]);',
      join(ws, 'Drafts/Plan.velmo'),
    );
    // Chosen from the keyboard: after the real pointer's drag above, the window's synthetic clicks
    // are not reliable.
    await js(`document.querySelector(${JSON.stringify(card('Drafts/Notes.velmo'))}).focus();`);
    await session.keys([Keys.Space]);
    await waitThere(`${card('Drafts/Notes.velmo')}[data-selected="on"]`);
    await waitThere(`${card('Drafts/Broken.velmo')} [data-thumbnail="failed"]`);
    // The tree three levels deep.
    for (const name of ['Projects', 'Projects/Design']) {
      const toggle = `${row(name)} .file-entry-tree-node-toggle`;
      const folded = await js(
        `return document.querySelector(${JSON.stringify(row(name))})?.parentElement.dataset.state === 'collapsed';`,
      );
      if (folded) await (await session.find(toggle)).click();
    }
    await waitThere(row('Projects/Design/Sketches'));
    // A view's shot once none of the cards in the window waits for its picture: cards shown anew
    // draw theirs a slice per frame (those scrolled out of sight draw none).
    const drawnShot = async (name) => {
      await session.waitFor(
        `return ![...document.querySelectorAll('.file-card [data-thumbnail]')].some((t) => {
           const r = t.getBoundingClientRect();
           return t.dataset.thumbnail === 'loading' && r.bottom > 0 && r.top < window.innerHeight;
         });`,
      );
      await shot(session, name);
    };
    const views = async (suffix) => {
      await drawnShot(`workspace-drafts-${suffix}`);
      await openFolder('Empty');
      await shot(session, `workspace-empty-${suffix}`);
      await openFolder('Projects/Design/Sketches');
      await drawnShot(`workspace-nested-${suffix}`);
      await openView('trash');
      await drawnShot(`workspace-trash-${suffix}`);
      await openView('favorites');
      await drawnShot(`workspace-favorites-${suffix}`);
      await openView('recents');
      await drawnShot(`workspace-recents-${suffix}`);
      await openView('search');
      await session.setFieldText(await session.find('input[aria-label="Search documents"]'), 'o');
      await session.keys([Keys.Enter]);
      await session.waitFor("return document.querySelectorAll('.file-card').length > 3;");
      await drawnShot(`workspace-search-${suffix}`);
      await rightClick(row('Projects'));
      await shot(session, `workspace-tree-menu-${suffix}`);
      await closeMenu();
      await openFolder('Drafts');
    };
    await setTheme(session, false);
    await views('light');
    await setTheme(session, true);
    await views('dark');
    // The rename field and a drop highlight in the tree, and the narrower windows.
    await doubleClick(`${row('Projects/Archive')} .file-entry-tree-node-item-name`);
    await js(
      `document.querySelector(${JSON.stringify(row('Many'))}).dispatchEvent(new DragEvent('dragover', { bubbles: true, cancelable: true, dataTransfer: new DataTransfer() }));`,
    );
    await shot(session, 'workspace-sidebar-rename-drop-dark');
    await session.keys([Keys.Escape]);
    // The grid's columns follow the window's width. The window is never narrower than 600 pixels,
    // where the grid has two columns; one column needs less than 384.
    const columns = () =>
      js(
        "return getComputedStyle(document.querySelector('.folder-view .grid')).gridTemplateColumns.split(' ').length;",
      );
    const plan = `${card('Drafts/Plan.velmo')} .file-card-thumbnail`;
    for (const dark of [false, true]) {
      await setTheme(session, dark);
      await waitThere(`${plan} [data-thumbnail="ready"] canvas`);
      for (const [width, count] of [
        [360, 2],
        [820, 3],
        [2300, 8],
      ]) {
        await session.setWindowRect({ width, height: 900 });
        await session.waitFor(`return window.innerWidth === ${Math.max(width, 600)};`);
        assert.equal(await columns(), count, `columns at ${width} pixels`);
        // The picture is drawn again once the card is more than a sixth wider or narrower than it
        // was drawn for (a wide page fills the area's width). Size changes are reported at the
        // page's next frame, which this display asks for only when something animates: each poll
        // asks for one.
        await session.waitFor(
          `requestAnimationFrame(() => {});
           const area = document.querySelector(${JSON.stringify(plan)});
           const drawn = parseFloat(area.querySelector('[data-thumbnail="ready"] canvas')?.style.width);
           return Math.abs(drawn - area.clientWidth) <= drawn / 6 + 1;`,
        );
        await shot(session, `workspace-drafts-${count}-columns-${dark ? 'dark' : 'light'}`);
      }
    }
    await setTheme(session, false);
    await session.setWindowRect({ width: 1280, height: 900 });
  });
});
