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
    assert.deepEqual(await invoke(session, 'plugin:image|size', { rid: rid.value }), {
      ok: true,
      value: { width: 2, height: 1 },
    });
    const rgba = await invoke(session, 'plugin:image|rgba', { rid: rid.value });
    assert.deepEqual(rgba.bytes, [255, 0, 0, 255, 0, 0, 255, 128]);
    assert.deepEqual(await invoke(session, 'plugin:clipboard-manager|write_image', { image: rid.value }), {
      ok: true,
      value: null,
    });

    const broken = await invoke(session, 'plugin:image|from_bytes', { bytes: [1, 2, 3, 4] });
    assert.equal(broken.ok, false);
    assert.match(broken.value, /^failed to decode image: /);
    assert.deepEqual(await invoke(session, 'plugin:resources|close', { rid: rid.value }), {
      ok: true,
      value: null,
    });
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
    // Start-up sets the window theme from the settings; the checks below come after it.
    await session.waitFor('return !!(window.app && window.app.stores.appState.getState().appReady);', {
      timeoutMs: 30000,
    });
    for (const command of ['set_theme', 'toggle_maximize', 'minimize']) {
      const args = command === 'set_theme' ? { label: 'main', value: 'dark' } : { label: 'main' };
      assert.deepEqual(
        await invoke(session, `plugin:window|${command}`, args),
        { ok: true, value: null },
        command,
      );
    }
    assert.deepEqual(await invoke(session, 'plugin:window|theme', { label: 'main' }), {
      ok: true,
      value: 'dark',
    });
    assert.deepEqual(await invoke(session, 'plugin:window|set_theme', { label: 'other', value: 'dark' }), {
      ok: false,
      value: 'window not found',
    });
    // Queries of the window, its screen and its web view, in physical pixels.
    const monitors = (await invoke(session, 'plugin:window|available_monitors', { label: 'main' })).value;
    assert.equal(monitors.length, 1);
    const screen = await session.execute(
      'return [screen.width * devicePixelRatio, screen.height * devicePixelRatio];',
    );
    assert.deepEqual(monitors[0].size, { width: screen[0], height: screen[1] });
    assert.deepEqual(monitors[0].position, { x: 0, y: 0 });
    const primary = (await invoke(session, 'plugin:window|primary_monitor', { label: 'main' })).value;
    assert.ok(primary === null || primary.name === monitors[0].name, JSON.stringify(primary));
    assert.deepEqual(
      (await invoke(session, 'plugin:window|current_monitor', { label: 'main' })).value,
      monitors[0],
    );
    assert.deepEqual(
      (await invoke(session, 'plugin:window|monitor_from_point', { label: 'main', x: 5000, y: 10 })).value,
      null,
    );
    assert.deepEqual((await invoke(session, 'plugin:window|get_all_windows')).value, ['main']);
    assert.deepEqual((await invoke(session, 'plugin:webview|get_all_webviews')).value, [
      { windowLabel: 'main', label: 'main' },
    ]);
    const inner = await session.execute('return [window.innerWidth, window.innerHeight];');
    assert.deepEqual((await invoke(session, 'plugin:webview|webview_size', { label: 'main' })).value, {
      width: inner[0],
      height: inner[1],
    });
    assert.deepEqual((await invoke(session, 'plugin:window|inner_size', { label: 'main' })).value, {
      width: inner[0],
      height: inner[1],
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
