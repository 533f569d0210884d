// What a hostile page or a foreign site tries against the host, in the real window; the program
// keeps answering after each attempt.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { launchApp, makeHome, removeHome } from './lib/app.mjs';
import { invoke } from './lib/host.mjs';

const greeting = (name) => `Hello, ${name}! You've been greeted from C++!`;

async function stillAnswers(session) {
  assert.deepEqual(await invoke(session, 'greet', { name: 'Ada' }), { ok: true, value: greeting('Ada') });
}

// A stand-in for a foreign site: its pages report what they find back to it.
async function foreignSite() {
  const requests = [];
  const server = createServer((request, response) => {
    requests.push({ url: request.url, headers: request.headers });
    response.setHeader('Content-Type', 'text/html');
    response.end(`<!doctype html><script>
      fetch('/report?bridge=' + typeof window.__VELMO_IPC__ + '&key=' + encodeURIComponent(JSON.stringify(
        Object.getOwnPropertyNames(window).filter((n) => /velmo|ipc/i.test(n)))));
    </script>`);
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', () => r(undefined)));
  return {
    url: `http://127.0.0.1:${/** @type {import('node:net').AddressInfo} */ (server.address()).port}`,
    requests,
    close() {
      server.closeAllConnections();
      server.close();
    },
  };
}

async function closedPort() {
  const server = createServer();
  await new Promise((r) => server.listen(0, '127.0.0.1', () => r(undefined)));
  const { port } = /** @type {import('node:net').AddressInfo} */ (server.address());
  await new Promise((r) => server.close(r));
  return port;
}

test('a foreign site never loads in the main frame: it sees no key and no bridge', async () => {
  const site = await foreignSite();
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    await session.execute('window.__sameDocument = true;');
    // A port nobody listens on stands in for a site that cannot be reached: no response to refuse.
    const unreachable = `http://127.0.0.1:${await closedPort()}/`;
    const attempts = [
      [
        'location',
        `location.href = ${JSON.stringify(`${site.url}/by-location.html`)};`,
        `${site.url}/by-location.html refused`,
      ],
      [
        'meta refresh',
        `const meta = document.createElement('meta');
         meta.httpEquiv = 'refresh';
         meta.content = ${JSON.stringify(`0;url=${site.url}/by-refresh.html`)};
         document.head.appendChild(meta);`,
        `${site.url}/by-refresh.html refused`,
      ],
      ['unreachable', `location.href = ${JSON.stringify(unreachable)};`, `${unreachable} failed`],
    ];
    for (const [name, script, logged] of attempts) {
      await session.execute(script);
      const refused = new RegExp(`navigation to ${logged}`);
      for (let i = 0; i < 50 && !refused.test(app.output()); i++)
        await new Promise((r) => setTimeout(r, 100));
      assert.match(app.output(), refused, name);
      // Time for a page that did load to run its script and report.
      await new Promise((r) => setTimeout(r, 700));
      assert.match(await session.url(), /^velmo:\/\/localhost\//, name);
      // The app's own document stayed: nothing was reloaded.
      assert.equal(await session.execute('return window.__sameDocument === true;'), true, name);
      await stillAnswers(session);
    }
    assert.deepEqual(
      site.requests.filter((r) => r.url.startsWith('/report')),
      [],
      'a foreign page ran its script',
    );
    for (const request of site.requests)
      assert.equal(request.headers['velmo-invoke-key'], undefined, request.url);
  } finally {
    await app.stop();
    removeHome(home);
    site.close();
  }
});

test('hostile arguments get clear refusals and the program keeps answering', async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    // Raw JSON text (no JSON.stringify in between), as a page can send it.
    const sendJsonText = (command, text) =>
      session.executeAsync(
        `const [command, text, done] = arguments;
         window.__VELMO_IPC__.invoke(command, new TextEncoder().encode(text), { headers: { 'Content-Type': 'application/json' } })
           .then((value) => done({ ok: true, value }), (error) => done({ ok: false, value: error }));`,
        [command, text],
      );
    const deep = (depth) => '['.repeat(depth) + ']'.repeat(depth);

    // Nesting: refused before any command sees it (it once crashed the host and the web process).
    for (const command of ['greet', 'plugin:event|emit']) {
      const text = `{"event":"x","name":${deep(1000000)},"payload":${deep(1000000)}}`;
      assert.deepEqual(
        await sendJsonText(command, text),
        { ok: false, value: `invalid JSON arguments for command ${command}: nested deeper than 512 levels` },
        command,
      );
      await stillAnswers(session);
    }
    const shallow = await sendJsonText('greet', `{"name":${deep(500)}}`);
    assert.equal(shallow.ok, false);
    assert.ok(
      shallow.value.startsWith('invalid args `name` for command `greet`: invalid type: array `[[[['),
      shallow.value,
    );

    // Paths: the system's limits first, then a NUL byte that the open would cut the path at.
    writeFileSync(join(home, 'Documents', 'secret'), 'secret');
    const documents = join(home, 'Documents');
    const pathCases = [
      [
        'plugin:fs|exists',
        { path: `/${'n'.repeat(8 * 1024 * 1024)}` },
        'path too long: 8388609 bytes (the limit is 4095)',
      ],
      [
        'plugin:fs|stat',
        { path: `${documents}/${'n'.repeat(300)}` },
        'file name too long: 300 bytes (the limit is 255)',
      ],
      ['plugin:fs|read_text_file', { path: `${documents}/secret\u0000.json` }, 'path contains a NUL byte'],
      [
        'plugin:fs|read_file',
        { path: 'secret\u0000.json', options: { baseDir: 6 } },
        'path contains a NUL byte',
      ],
      ['plugin:path|join', { paths: [documents, 'a\u0000b'] }, 'path contains a NUL byte'],
      [
        'plugin:fs|exists',
        { path: 'x', options: { baseDir: 2 ** 40 } },
        'unknown base directory 1099511627776',
      ],
      [
        'plugin:fs|exists',
        { path: 'x', options: { baseDir: 2 ** 32 + 6 } },
        'unknown base directory 4294967302',
      ],
    ];
    for (const [command, args, text] of pathCases) {
      assert.deepEqual(
        await invoke(session, command, args),
        { ok: false, value: text },
        `${command} ${text}`,
      );
      await stillAnswers(session);
    }
    assert.deepEqual(await invoke(session, 'plugin:fs|exists', { path: `${documents}/secret` }), {
      ok: true,
      value: true,
    });

    // A huge command name is not echoed back whole.
    const longName = await invoke(session, 'x'.repeat(1024 * 1024));
    assert.equal(longName.ok, false);
    assert.equal(longName.value, `Command ${'x'.repeat(200)}\u2026 not found`);

    // A lone surrogate, which JSON.stringify writes as an escape, is text like any other.
    assert.deepEqual(await invoke(session, 'greet', { name: 'a\ud800b\udc00' }), {
      ok: true,
      value: greeting('a\ufffdb\ufffd'),
    });
    assert.deepEqual(await invoke(session, 'greet', { name: '\u{1F600}' }), {
      ok: true,
      value: greeting('\u{1F600}'),
    });
    await stillAnswers(session);
  } finally {
    await app.stop();
    removeHome(home);
  }
});

test('assets and answers carry their content type and forbid sniffing', async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const seen = await app.session.executeAsync(
      `const done = arguments[0];
       const script = document.querySelector('script[src]').getAttribute('src');
       Promise.all(['/index.html', script, '/no-such-file.css'].map((url) =>
         fetch(url).then((r) => [url, r.headers.get('Content-Type'), r.headers.get('X-Content-Type-Options')])))
         .then(done, (e) => done(String(e)));`,
    );
    assert.ok(Array.isArray(seen), String(seen));
    const [html, script, fallback] = seen;
    assert.deepEqual(html, ['/index.html', 'text/html', 'nosniff']);
    assert.deepEqual(script.slice(1), ['text/javascript', 'nosniff'], script[0]);
    // Unknown paths fall back to the app's page, with the page's type.
    assert.deepEqual(fallback, ['/no-such-file.css', 'text/html', 'nosniff']);
    await stillAnswers(app.session);
  } finally {
    await app.stop();
    removeHome(home);
  }
});
