import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { launchApp, makeHome, removeHome } from './lib/app.mjs';
import { invoke } from './lib/host.mjs';

// A 2 by 1 PNG: one opaque red pixel, one half-transparent blue one.
const PNG_2x1 =
  'iVBORw0KGgoAAAANSUhEUgAAAAIAAAABCAYAAAD0In+KAAAADklEQVR4nGP4z8AAQg0AD3oDfnfpf5cAAAAASUVORK5CYII=';

test('an image made from PNG bytes goes to the clipboard by its resource id', async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    const bytes = [...Buffer.from(PNG_2x1, 'base64')];
    const rid = await invoke(session, 'plugin:image|from_bytes', { bytes });
    assert.equal(rid.ok, true, rid.value);
    assert.deepEqual(await invoke(session, 'plugin:image|size', { rid: rid.value }), { ok: true, value: { width: 2, height: 1 } });
    const rgba = await invoke(session, 'plugin:image|rgba', { rid: rid.value });
    assert.deepEqual(rgba.bytes, [255, 0, 0, 255, 0, 0, 255, 128]);
    assert.deepEqual(await invoke(session, 'plugin:clipboard-manager|write_image', { image: rid.value }), { ok: true, value: null });

    const broken = await invoke(session, 'plugin:image|from_bytes', { bytes: [1, 2, 3, 4] });
    assert.equal(broken.ok, false);
    assert.match(broken.value, /^failed to decode image: /);
    assert.deepEqual(await invoke(session, 'plugin:resources|close', { rid: rid.value }), { ok: true, value: null });
    const closed = await invoke(session, 'plugin:clipboard-manager|write_image', { image: rid.value });
    assert.deepEqual(closed, { ok: false, value: 'image resource not found' });
  } finally {
    await app.stop();
    removeHome(home);
  }
});

test('the window commands answer and the process exit saves the window state first', async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    for (const command of ['set_theme', 'toggle_maximize', 'minimize']) {
      const args = command === 'set_theme' ? { label: 'main', value: 'dark' } : { label: 'main' };
      assert.deepEqual(await invoke(session, `plugin:window|${command}`, args), { ok: true, value: null }, command);
    }
    assert.deepEqual(await invoke(session, 'plugin:window|theme', { label: 'main' }), { ok: true, value: 'dark' });
    assert.deepEqual(await invoke(session, 'plugin:window|set_theme', { label: 'other', value: 'dark' }), {
      ok: false,
      value: 'window not found',
    });
    // The inspector opens for the calling web view.
    assert.deepEqual(await invoke(session, 'open_devtools'), { ok: true, value: null });
    // Nothing was pressed: there is no drag to start.
    assert.equal((await invoke(session, 'plugin:window|start_dragging', { label: 'main' })).ok, false);

    const stateFile = join(home, '.config', 'app.velmo', '.window-state.json');
    assert.equal(existsSync(stateFile), false);
    await session.execute("window.__VELMO_IPC__.invoke('plugin:process|exit', { code: 3 });").catch(() => {});
    let saved = false;
    for (let i = 0; i < 50 && !saved; i++) {
      saved = existsSync(stateFile);
      if (!saved) await new Promise((r) => setTimeout(r, 100));
    }
    assert.ok(saved, 'no window state written on exit');
    assert.deepEqual(Object.keys(JSON.parse(readFileSync(stateFile, 'utf8'))), ['main']);
  } finally {
    await app.stop();
    removeHome(home);
  }
});
