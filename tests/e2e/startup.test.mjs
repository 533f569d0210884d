import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readFileSync, writeFileSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { launchApp, makeHome, removeHome } from './lib/app.mjs';

const windowStateFile = (home) => join(home, '.config', 'app.velmo', '.window-state.json');

test('the page is served from the executable and the wasm engine answers', async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    const url = await session.url();
    assert.match(url, /^velmo:\/\/localhost\/index\.html$/);
    const version = await session.waitFor(
      "const el = document.getElementById('engine-status'); return el && /^Engine /.test(el.textContent) && el.textContent;",
    );
    assert.equal(version, 'Engine 0.1.1');
    // The module script came from the asset table under its build-given name.
    const scripts = await session.execute('return [...document.scripts].map((s) => s.src);');
    assert.ok(
      scripts.some((src) => /^velmo:\/\/localhost\/assets\/index-[\w-]+\.js$/.test(src)),
      scripts.join(),
    );
    // A built-in font file is served with its exact bytes.
    const fontSize = await session.executeAsync(
      "const done = arguments[0]; fetch('./fonts/Quillaine-BoldItalic.ttf').then((r) => r.arrayBuffer()).then((b) => done(b.byteLength), (e) => done(String(e)));",
    );
    const expected = readFileSync(
      new URL('../../frontend/dist/fonts/Quillaine-BoldItalic.ttf', import.meta.url),
    ).length;
    assert.equal(fontSize, expected);
    // The page's process runs WebAssembly without the in-place interpreter (engine errors reach
    // the page), and with the optimising compiler's own thread count.
    const webProcesses = app
      .programPids()
      .filter((pid) =>
        readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0')[0].endsWith('WebKitWebProcess'),
      );
    assert.ok(webProcesses.length > 0, 'no web process found');
    for (const pid of webProcesses) {
      const environment = readFileSync(`/proc/${pid}/environ`, 'utf8').split('\0');
      assert.ok(environment.includes('JSC_useWasmIPInt=0'), `web process ${pid} lacks JSC_useWasmIPInt=0`);
      // The compiler's thread count is the user's (here the test's), never one the program sets.
      const threads = environment.find((entry) => entry.startsWith('JSC_numberOfWasmCompilerThreads='));
      const own = process.env.JSC_numberOfWasmCompilerThreads;
      assert.equal(threads, own === undefined ? undefined : `JSC_numberOfWasmCompilerThreads=${own}`);
    }
  } finally {
    await app.stop();
    removeHome(home);
  }
});

test('the window opens at 800 by 600 and refuses to shrink below 600 by 480', async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    const inner = await session.execute('return [window.innerWidth, window.innerHeight];');
    assert.deepEqual(inner, [800, 600]);
    await session.setWindowRect({ width: 300, height: 200 });
    const shrunk = await session
      .waitFor('return window.innerWidth <= 700 ? [window.innerWidth, window.innerHeight] : null;', {
        timeoutMs: 5000,
      })
      .catch(() => null);
    const after = shrunk ?? (await session.execute('return [window.innerWidth, window.innerHeight];'));
    assert.ok(after[0] >= 600 && after[1] >= 480, `shrunk to ${after}`);
  } finally {
    await app.stop();
    removeHome(home);
  }
});

test('quitting writes the window state and the next start restores it', async () => {
  const home = makeHome();
  try {
    let app = await launchApp({ home });
    await app.session.setWindowRect({ width: 900, height: 700 });
    await app.session.waitFor('return window.innerWidth >= 880;', { timeoutMs: 5000 }).catch(() => {});
    await app.stop();
    assert.ok(existsSync(windowStateFile(home)), 'no .window-state.json after quitting');
    const saved = JSON.parse(readFileSync(windowStateFile(home), 'utf8'));
    assert.deepEqual(Object.keys(saved), ['main']);
    assert.deepEqual(Object.keys(saved.main), [
      'width',
      'height',
      'x',
      'y',
      'prev_x',
      'prev_y',
      'maximized',
      'visible',
      'decorated',
      'fullscreen',
    ]);
    // Pretty-printed with two spaces.
    assert.match(readFileSync(windowStateFile(home), 'utf8'), /^\{\n {2}"main": \{\n {4}"width"/);

    // A saved size of 1000 by 720 comes back on the next start.
    writeFileSync(
      windowStateFile(home),
      JSON.stringify({ main: { ...saved.main, width: 1000, height: 720 } }, null, 2),
    );
    app = await launchApp({ home });
    try {
      const inner = await app.session.waitFor(
        'return window.innerWidth === 1000 ? [window.innerWidth, window.innerHeight] : null;',
        { timeoutMs: 5000 },
      );
      assert.deepEqual(inner, [1000, 720]);
    } finally {
      await app.stop();
    }
  } finally {
    removeHome(home);
  }
});

test('a malformed window-state file starts like a first start and is replaced at exit', async () => {
  const home = makeHome();
  try {
    mkdirSync(join(home, '.config', 'app.velmo'), { recursive: true });
    writeFileSync(windowStateFile(home), '{"main": {"width": "wide"');
    const app = await launchApp({ home });
    const inner = await app.session.execute('return [window.innerWidth, window.innerHeight];');
    await app.stop();
    assert.deepEqual(inner, [800, 600]);
    const saved = JSON.parse(readFileSync(windowStateFile(home), 'utf8'));
    assert.equal(saved.main.width, 800);
  } finally {
    removeHome(home);
  }
});
