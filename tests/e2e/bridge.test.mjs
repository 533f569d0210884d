import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { launchApp, makeHome, removeHome } from './lib/app.mjs';
import { invoke, xorshiftBytes, xorshiftSource } from './lib/host.mjs';

const dataDir = (home) => join(home, '.local', 'share', 'app.velmo');

test('a 5 MB body goes through write_file and comes back byte for byte', async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const size = 5 * 1024 * 1024;
    const result = await app.session.executeAsync(
      `const [size, done] = arguments;
       ${xorshiftSource}
       const ipc = window.__VELMO_IPC__;
       const path = ${JSON.stringify(join(home, 'Documents'))} + '/big file é.bin';
       const headers = { path: encodeURIComponent(path), options: JSON.stringify({}) };
       (async () => {
         const body = xorshiftBytes(size, 7);
         await ipc.invoke('plugin:fs|write_file', body, { headers });
         const back = await ipc.invoke('plugin:fs|read_text_file', { path });
         let same = back instanceof Uint8Array && back.length === body.length;
         for (let i = 0; same && i < body.length; i++) same = back[i] === body[i];
         done({ same, length: back.length });
       })().catch((e) => done({ error: String(e) }));`,
      [size],
    );
    assert.equal(result.error, undefined, result.error);
    assert.equal(result.length, size);
    assert.ok(result.same, 'bytes read back differ from the bytes written');
    const onDisk = readFileSync(join(home, 'Documents', 'big file é.bin'));
    assert.ok(onDisk.equals(Buffer.from(xorshiftBytes(size, 7))), 'file on disk differs');
  } finally {
    await app.stop();
    removeHome(home);
  }
});

test('the page reaches the file, path and os commands with the shapes the front end relies on', async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    const documents = await invoke(session, 'plugin:path|resolve_directory', { directory: 6 });
    assert.deepEqual(documents, { ok: true, value: join(home, 'Documents') });
    const downloads = await invoke(session, 'plugin:path|resolve_directory', { directory: 7 });
    assert.deepEqual(downloads, { ok: true, value: join(home, 'Downloads') });
    // A folder the program does not lay out itself (it creates Documents/Velmo at start).
    const folder = (
      await invoke(session, 'plugin:path|join', { paths: [documents.value, 'Elsewhere', '.velmo'] })
    ).value;
    assert.equal(folder, join(home, 'Documents', 'Elsewhere', '.velmo'));
    assert.deepEqual(await invoke(session, 'plugin:fs|exists', { path: folder }), { ok: true, value: false });
    assert.deepEqual(
      await invoke(session, 'plugin:fs|mkdir', { path: folder, options: { recursive: true } }),
      { ok: true, value: null },
    );
    assert.deepEqual(await invoke(session, 'plugin:fs|exists', { path: folder }), { ok: true, value: true });
    assert.deepEqual(await invoke(session, 'plugin:path|extname', { path: join(folder, '.bashrc') }), {
      ok: false,
      value: 'path does not have an extension',
    });

    // Settings under the application's data folder (baseDir 14), text as raw bytes.
    const settings = '{"darkMode":true,"name":"é"}';
    const write = await session.executeAsync(
      `const [text, done] = arguments;
       window.__VELMO_IPC__.invoke('plugin:fs|write_text_file', new TextEncoder().encode(text),
         { headers: { path: encodeURIComponent('settings.json'), options: JSON.stringify({ baseDir: 14 }) } })
         .then((v) => done({ ok: true, v }), (e) => done({ ok: false, e }));`,
      [settings],
    );
    assert.deepEqual(write, { ok: true, v: null });
    assert.equal(readFileSync(join(dataDir(home), 'settings.json'), 'utf8'), settings);
    const read = await invoke(session, 'plugin:fs|read_text_file', {
      path: 'settings.json',
      options: { baseDir: 14 },
    });
    assert.equal(Buffer.from(read.bytes).toString('utf8'), settings);

    writeFileSync(join(folder, 'recents.json'), '[]');
    const listing = await invoke(session, 'plugin:fs|read_dir', {
      path: join(home, 'Documents', 'Elsewhere'),
    });
    assert.deepEqual(listing.value, [{ name: '.velmo', isDirectory: true, isFile: false, isSymlink: false }]);
    const stat = await invoke(session, 'plugin:fs|stat', { path: join(folder, 'recents.json') });
    assert.equal(stat.value.size, 2);
    assert.equal(typeof stat.value.mtime, 'number');
    assert.equal(stat.value.isDirectory, false);
    assert.deepEqual(await invoke(session, 'plugin:os|platform'), { ok: true, value: 'linux' });
    const values = await session.execute(
      'const i = window.__VELMO_IPC__; return [i.platform, i.separator, i.windowLabel, Object.isFrozen(i)];',
    );
    assert.deepEqual(values, ['linux', '/', 'main', true]);

    // Many commands outstanding at once, on the main thread and the workers: each gets its own answer.
    const together = await session.executeAsync(
      `const [folder, done] = arguments;
       const ipc = window.__VELMO_IPC__;
       const calls = [];
       for (let i = 0; i < 40; i++) {
         calls.push(ipc.invoke('plugin:path|join', { paths: ['/n', String(i)] }));
         calls.push(ipc.invoke('plugin:fs|exists', { path: folder + (i % 2 ? '/recents.json' : '/missing-' + i) }));
       }
       Promise.all(calls).then(done, (e) => done('error ' + e));`,
      [folder],
    );
    const expected = [];
    for (let i = 0; i < 40; i++) expected.push(`/n/${i}`, i % 2 === 1);
    assert.deepEqual(together, expected);
  } finally {
    await app.stop();
    removeHome(home);
  }
});

test('refused and unknown commands get their exact texts', async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    /** @type {[string, object, string][]} */
    const cases = [
      ['plugin:window|maximize', {}, 'Command plugin:window|maximize not allowed by ACL'],
      ['plugin:fs|open', { path: '/tmp' }, 'Command plugin:fs|open not allowed by ACL'],
      ['plugin:tray|new', {}, 'Command plugin:tray|new not found'],
      ['get_system_font', {}, 'Command get_system_font not found'],
      ['plugin:opener|open_url', { url: 'file:///etc/passwd' }, 'Not allowed to open url file:///etc/passwd'],
      [
        'plugin:shell|open',
        { path: 'file:///etc/passwd' },
        'Scoped shell IO error: unable to open file:///etc/passwd',
      ],
    ];
    for (const [command, args, text] of cases) {
      assert.deepEqual(await invoke(session, command, args), { ok: false, value: text }, command);
    }
    assert.deepEqual(await invoke(session, 'greet', { name: 'Ada' }), {
      ok: true,
      value: "Hello, Ada! You've been greeted from C++!",
    });
    const fonts = await invoke(session, 'get_system_fonts');
    assert.ok(fonts.ok && fonts.value.length > 0);
    assert.deepEqual(
      fonts.value,
      [...fonts.value].sort((a, b) =>
        Buffer.from(a) < Buffer.from(b) ? -1 : Buffer.from(a) > Buffer.from(b) ? 1 : 0,
      ),
    );
  } finally {
    await app.stop();
    removeHome(home);
  }
});

test('requests without the key and requests from embedded frames get no admission', async () => {
  // An embedded page of another origin, as a document's embed would load it.
  const server = createServer((request, response) => {
    response.setHeader('Content-Type', 'text/html');
    response.end(`<!doctype html><script>
      const report = (what, value) => parent.postMessage({ what, value }, '*');
      try { report('parentBridge', typeof parent.__VELMO_IPC__); } catch (e) { report('parentBridge', e.name); }
      fetch('velmo://localhost/__velmo_ipc/greet', { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: '{"name":"x"}' })
        .then((r) => r.text().then((t) => report('simple', r.status + ' ' + t)), (e) => report('simple', 'failed'));
      fetch('velmo://localhost/__velmo_ipc/greet', { method: 'POST', headers: { 'Content-Type': 'application/json', 'Velmo-Invoke-Key': 'guess' }, body: '{"name":"x"}' })
        .then((r) => r.text().then((t) => report('keyed', r.status + ' ' + t)), (e) => report('keyed', 'failed'));
    </script>`);
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', () => r(undefined)));
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    const fromFrame = await session.executeAsync(
      `const [url, done] = arguments;
       const seen = {};
       window.addEventListener('message', (event) => {
         seen[event.data.what] = event.data.value;
         if (Object.keys(seen).length === 3) done(seen);
       });
       const frame = document.createElement('iframe');
       frame.src = url;
       document.body.appendChild(frame);
       setTimeout(() => done({ timeout: seen }), 8000);`,
      [
        `http://127.0.0.1:${/** @type {import('node:net').AddressInfo} */ (server.address()).port}/embed.html`,
      ],
    );
    assert.deepEqual(fromFrame, { parentBridge: 'SecurityError', simple: 'failed', keyed: 'failed' });

    // The page itself, without the key: no answer, while the same command with it is answered.
    const unkeyed = await session.executeAsync(
      `const done = arguments[0];
       fetch('velmo://localhost/__velmo_ipc/greet', { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: '{"name":"x"}' })
         .then((r) => r.text().then((t) => done(r.status + ' ' + t)), () => done('failed'));`,
    );
    assert.equal(unkeyed, 'failed');
    assert.match(app.output(), /dropped a request without this process's invocation key/);
    assert.equal((await invoke(session, 'greet', { name: 'x' })).ok, true);
  } finally {
    await app.stop();
    removeHome(home);
    server.closeAllConnections();
    server.close();
  }
});

test('the page keeps to its own origin: no inline script, no navigation away, no new windows', async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    const inline = await session.executeAsync(
      `const done = arguments[0];
       const script = document.createElement('script');
       script.textContent = 'window.__inlineRan = true;';
       document.head.appendChild(script);
       let evalRan = false;
       try { evalRan = (0, eval)('1 + 1') === 2; } catch (e) {}
       const opened = window.open('https://example.com/', '_blank');
       setTimeout(() => done([window.__inlineRan === true, evalRan, opened === null]), 200);`,
    );
    assert.deepEqual(inline, [false, false, true]);
    // Link clicks: only links that leave the app for the web, mail or phone go to the opener.
    const taken = await session.execute(`
      const results = {};
      for (const [name, href, target] of [
        ['https blank', 'https://example.com/x', '_blank'],
        ['mailto blank', 'mailto:ada@example.com', '_blank'],
        ['file blank', 'file:///etc/passwd', '_blank'],
        ['same origin blank', 'velmo://localhost/index.html', '_blank'],
      ]) {
        const link = document.createElement('a');
        link.href = href;
        link.target = target;
        document.body.appendChild(link);
        let prevented = null;
        const seen = (event) => { prevented = event.defaultPrevented; event.preventDefault(); };
        window.addEventListener('click', seen);
        link.click();
        window.removeEventListener('click', seen);
        link.remove();
        results[name] = prevented;
      }
      return results;`);
    assert.deepEqual(taken, {
      'https blank': true,
      'mailto blank': true,
      'file blank': false,
      'same origin blank': false,
    });
    await session.execute("location.href = 'https://example.com/';");
    await new Promise((r) => setTimeout(r, 1500));
    assert.match(await session.url(), /^velmo:\/\/localhost\//);
  } finally {
    await app.stop();
    removeHome(home);
  }
});

test('a close request goes to the listening page and the window closes only on destroy', async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    // The application listens too and destroys the window once its save is done: a save that
    // never finishes keeps the window for this check.
    await session.waitFor('return !!(window.app && window.app.stores.appState.getState().appReady);', {
      timeoutMs: 30000,
    });
    await session.execute('window.app.saves.saveBeforeSwitch = () => new Promise(() => {});');
    const listening = await session.executeAsync(
      `const done = arguments[0];
       const ipc = window.__VELMO_IPC__;
       window.__closeRequests = [];
       const handler = ipc.transformCallback((event) => window.__closeRequests.push(event));
       ipc.invoke('plugin:event|listen', { event: 'velmo://close-requested', target: { kind: 'Window', label: 'main' }, handler })
         .then((id) => done(typeof id), (e) => done('error ' + e));`,
    );
    assert.equal(listening, 'number');
    assert.deepEqual(await invoke(session, 'plugin:window|close', { label: 'main' }), {
      ok: true,
      value: null,
    });
    const requests = await session.waitFor('return window.__closeRequests.length && window.__closeRequests;');
    assert.equal(requests.length, 1);
    assert.equal(requests[0].event, 'velmo://close-requested');
    // Still open: the page decides.
    assert.equal(await session.execute('return document.readyState;'), 'complete');
    // The window may vanish before the driver hears back from this script.
    await session
      .execute("window.__VELMO_IPC__.invoke('plugin:window|destroy', { label: 'main' });")
      .catch(() => {});
    // The window, and with it the page, goes away.
    let gone = false;
    for (let i = 0; i < 50 && !gone; i++) {
      gone = await session.execute('return 1;').then(
        () => false,
        () => true,
      );
      if (!gone) await new Promise((r) => setTimeout(r, 100));
    }
    assert.ok(gone, 'the window is still there after destroy');
  } finally {
    await app.stop();
    removeHome(home);
  }
});
