// Self-update end to end: a copy of the test build in its own install folder, pointed at a feed served
// on loopback and at a key made for the test, checks, downloads, verifies and replaces itself.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readFileSync, statSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { invoke } from './lib/host.mjs';
import { withInstalledCopy } from './lib/installed-copy.mjs';

test('a newer signed release replaces the installed program', async () => {
  await withInstalledCopy('0.2.0', {}, async ({ app, installed, newProgram }) => {
    const check = await invoke(app.session, 'plugin:updater|check', {});
    assert.equal(check.ok, true, JSON.stringify(check));
    assert.equal(check.value.version, '0.2.0');
    assert.equal(check.value.currentVersion, '0.1.1');
    assert.equal(check.value.body, 'Fixes');
    const events = await app.session.executeAsync(
      `const [rid, done] = arguments;
       const events = [];
       const channel = new window.__VELMO_IPC__.Channel((m) => events.push(m.event));
       window.__VELMO_IPC__.invoke('plugin:updater|download_and_install', { rid, onEvent: channel })
         .then(() => setTimeout(() => done({ ok: true, events }), 200), (e) => done({ ok: false, error: String(e) }));`,
      [check.value.rid],
    );
    assert.equal(events.ok, true, JSON.stringify(events));
    assert.equal(events.events[0], 'Started');
    assert.equal(events.events.at(-1), 'Finished');
    assert.equal(readFileSync(installed, 'utf8'), newProgram);
    assert.equal(statSync(installed).mode & 0o777, 0o755);
    assert.deepEqual(readdirSync(join(installed, '..')), ['velmo'], 'no temporary files left');
  });
});

test('restart saves the window state, then starts the replaced program', async () => {
  await withInstalledCopy('0.2.0', {}, async ({ app, home, dir }) => {
    const check = await invoke(app.session, 'plugin:updater|check', {});
    const install = await invoke(app.session, 'plugin:updater|download_and_install', {
      rid: check.value.rid,
    });
    assert.equal(install.ok, true, JSON.stringify(install));
    await app.session
      .executeAsync(
        `const done = arguments[0]; window.__VELMO_IPC__.invoke('plugin:process|restart', {}); setTimeout(done, 100);`,
        [],
      )
      .catch(() => {});
    const marker = join(dir, 'restarted');
    const deadline = Date.now() + 15000;
    while (!existsSync(marker) && Date.now() < deadline) await new Promise((r) => setTimeout(r, 100));
    assert.ok(existsSync(marker), 'the new program was started');
    assert.match(readFileSync(marker, 'utf8'), /--automation/);
    assert.ok(
      existsSync(join(home, '.config', 'app.velmo', '.window-state.json')),
      'window state saved first',
    );
  });
});

test('a bad signature or a replayed version leaves the program byte-identical', async () => {
  for (const options of [{ tamper: true }, { signedVersion: '0.1.5' }]) {
    await withInstalledCopy('0.2.0', options, async ({ app, installed, original }) => {
      const check = await invoke(app.session, 'plugin:updater|check', {});
      assert.equal(check.ok, true);
      const install = await invoke(app.session, 'plugin:updater|download_and_install', {
        rid: check.value.rid,
      });
      assert.equal(install.ok, false, JSON.stringify(options));
      assert.match(
        String(install.value),
        options.tamper ? /signature does not match/ : /not version 0\.2\.0/,
      );
      assert.ok(readFileSync(installed).equals(original));
      assert.deepEqual(readdirSync(join(installed, '..')), ['velmo']);
    });
  }
});

test('the running version downloads nothing; an unknown resource is refused', async () => {
  await withInstalledCopy('0.1.1', {}, async ({ app, requests }) => {
    const check = await invoke(app.session, 'plugin:updater|check', {});
    assert.deepEqual(check, { ok: true, value: null });
    assert.deepEqual(requests, ['/releases/latest.json']);
    const install = await invoke(app.session, 'plugin:updater|download_and_install', { rid: 999999 });
    assert.deepEqual(install, { ok: false, value: 'resource id 999999 is invalid' });
  });
});
