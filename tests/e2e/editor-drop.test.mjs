// Files dropped on the canvas in the real window are told apart by their bytes: a PNG under a
// text file's name and type lands as a picture centred on the drop point; a text file named like
// a picture is refused with a notice naming it, and nothing is inserted. The drops are synthetic
// drop events carrying the files, dispatched on the editor's canvas.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { launchApp, makeHome, removeHome } from './lib/app.mjs';
import { runInPage, waitForAppReady } from './lib/page.mjs';

// Notices fade after a few seconds: each one is counted by its text as it appears.
const COUNT_NOTICES = `window.__notices = [];
  const seen = new WeakSet();
  setInterval(() => {
    for (const toast of document.querySelectorAll('[data-sonner-toast]'))
      if (!seen.has(toast)) { seen.add(toast); window.__notices.push(toast.textContent); }
  }, 50);
  return 1;`;

// Drops args[0] (name), args[1] (type) holding the bytes of args[2] ('png': a 4 x 2 picture
// drawn here; otherwise the text itself) at args[3], args[4] from the canvas's left-top corner.
const DROP = `const [name, type, content, x, y] = args;
  let bytes = content;
  if (content === 'png') {
    const canvas = document.createElement('canvas');
    canvas.width = 4;
    canvas.height = 2;
    canvas.getContext('2d').fillRect(0, 0, 4, 2);
    bytes = await new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
  }
  const data = new DataTransfer();
  data.items.add(new File([bytes], name, { type }));
  const screen = app.editor.surface.screen;
  const r = screen.getBoundingClientRect();
  screen.dispatchEvent(new DragEvent('drop', {
    bubbles: true, cancelable: true, dataTransfer: data, clientX: r.left + x, clientY: r.top + y }));
  return 1;`;

// An empty page is saved without its children.
const shapes = `return app.editor.saveToJSON().children[0].children ?? [];`;

test('dropped files are read by their bytes: a renamed picture lands, a renamed text is refused', async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    await session.setWindowRect({ width: 1200, height: 900 });
    await waitForAppReady(session);
    await runInPage(session, COUNT_NOTICES);
    await session.execute("window.app.stores.view.getState().setView('editor');");
    await session.waitFor('return window.app.editor.getSize()[0] > 0;');
    await runInPage(
      session,
      `app.editor.loadFromJSON({ id: 'd', type: 'Doc', children: [{ id: 'p', type: 'Page', name: 'Page 1',
        size: null, children: [] }] });
      app.editor.setScale(1);
      app.editor.setOrigin(0, 0);
      return 1;`,
    );

    // A text file under a picture's name and type: a notice naming it, nothing inserted.
    await runInPage(session, DROP, ['notes.png', 'image/png', 'just some notes', 200, 150]);
    await session.waitFor("return window.__notices.some((t) => t.includes('notes.png'));");
    const notice = (await session.execute('return window.__notices;')).find((t) => t.includes('notes.png'));
    assert.match(notice, /"notes\.png" is not a picture that can be placed/);
    assert.deepEqual(await runInPage(session, shapes), []);
    assert.equal(await session.execute('return window.app.editor.canUndo();'), false);

    // A PNG named and typed as text: an image centred on the drop point, one undo entry.
    await runInPage(session, DROP, ['photo.txt', 'text/plain', 'png', 300, 200]);
    await session.waitFor('return (window.app.editor.saveToJSON().children[0].children ?? []).length === 1;');
    const [image] = await runInPage(session, shapes);
    assert.equal(image.type, 'Image');
    assert.match(image.imageData, /^data:image\/png;base64,/);
    assert.deepEqual([image.left + image.width / 2, image.top + image.height / 2], [300, 200]);
    assert.equal(await session.execute('return window.app.editor.canUndo();'), true);
    assert.equal(
      (await session.execute('return window.__notices;')).filter((t) => t.includes('photo.txt')).length,
      0,
    );
  } finally {
    await app.stop();
    removeHome(home);
  }
});
