// The workspace on disk in the real window: layout, listings that survive bad entries, refused
// names, the trash, the recents across a restart, and the page's path arithmetic against the host's.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, readdirSync, readFileSync, statSync, symlinkSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { launchApp, makeHome, removeHome } from './lib/app.mjs';
import { invoke } from './lib/host.mjs';

// Runs `body` in the page with `files` (window.api.workspace) and `stores` in scope; resolves with
// its result, or { error } when it throws.
function inPage(session, body, args = []) {
  return session.executeAsync(
    `const done = arguments[arguments.length - 1];
     const args = Array.from(arguments).slice(0, -1);
     const files = window.api.workspace, stores = window.workspaceStores;
     (async () => { ${body} })().then(done, (e) => done({ error: String(e && e.message || e) }));`,
    args,
  );
}

// Every path under `dir` with its size, for comparing whole trees before and after. The web view's
// own storage is written whenever WebKit flushes it: its files are listed without their sizes.
function snapshot(dir, prefix = '') {
  const out = [];
  for (const name of readdirSync(dir).sort()) {
    const path = join(dir, name);
    let kind;
    try {
      const s = statSync(path);
      kind = s.isDirectory() ? 'dir' : prefix.includes('/webview/') ? 'file' : `file:${s.size}`;
    } catch {
      kind = 'dangling';
    }
    out.push(`${prefix}${name} ${kind}`);
    if (kind === 'dir') out.push(...snapshot(path, `${prefix}${name}/`));
  }
  return out;
}

async function waitForWorkspace(session) {
  await session.waitFor('return !!(window.api && window.api.workspace && window.workspaceStores);');
  // Start-up lays the workspace out and shows the Drafts folder; snapshots of the home folder are
  // taken after it has settled.
  await session.waitFor('return !!(window.app && window.app.stores.appState.getState().appReady);', {
    timeoutMs: 30000,
  });
  const result = await inPage(session, 'return await stores.setupWorkspace();');
  assert.equal(typeof result, 'string', JSON.stringify(result));
  return result;
}

test('the workspace is laid out, listed past bad entries, and guarded against escaping names', async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    const ws = await waitForWorkspace(session);
    assert.equal(ws, join(home, 'Documents', 'Velmo'));
    assert.deepEqual(readdirSync(ws).sort(), ['.trash', '.velmo', 'Drafts']);

    // A folder with good documents among entries that cannot be listed as documents.
    const docs = join(ws, 'Docs');
    mkdirSync(docs);
    writeFileSync(join(docs, 'good.velmo'), '{"good":1}');
    writeFileSync(join(docs, 'other.velmo'), '{"other":1}');
    writeFileSync(join(docs, '.velmo'), '{}');
    symlinkSync(join(ws, 'nowhere.velmo'), join(docs, 'dangling.velmo'));
    writeFileSync(
      Buffer.concat([Buffer.from(docs + '/bad'), Buffer.from([0xff, 0xfe]), Buffer.from('.velmo')]),
      '{}',
    );
    const listed = await inPage(
      session,
      'return (await files.getFiles(args[0])).map((e) => e.basename).sort();',
      [docs],
    );
    assert.deepEqual(listed, ['good.velmo', 'other.velmo']);
    const folders = await inPage(
      session,
      'return (await files.getFolders(args[0], true)).map((e) => [e.name, e.tag || null]);',
      [ws],
    );
    assert.deepEqual(folders, [
      ['Drafts', 'drafts'],
      ['Docs', null],
    ]);

    // Refused renames leave every file where it was; nothing lands outside the workspace.
    const before = snapshot(home);
    for (const typed of ['../x', join(home, 'abs'), 'a/b', '', '.hidden', 'other']) {
      const result = await inPage(
        session,
        'await files.renameEntry(args[0], args[1], false); return "renamed";',
        [join(docs, 'good.velmo'), typed],
      );
      assert.ok(
        result && result.error,
        `renaming to ${JSON.stringify(typed)} was not refused: ${JSON.stringify(result)}`,
      );
    }
    const direct = await inPage(session, 'await files.renameFile(args[0], args[1]); return "renamed";', [
      join(docs, 'good.velmo'),
      join(home, 'x.velmo'),
    ]);
    assert.match(direct.error, /outside the workspace/);
    assert.deepEqual(snapshot(home), before);
    assert.equal(readFileSync(join(docs, 'other.velmo'), 'utf8'), '{"other":1}');

    // The host itself refuses to replace a file on a no-replace rename.
    const host = await invoke(session, 'plugin:fs|rename', {
      oldPath: join(docs, 'good.velmo'),
      newPath: join(docs, 'other.velmo'),
      options: { noReplace: true },
    });
    assert.equal(host.ok, false);
    assert.match(host.value, /File exists \(os error 17\)/);
    assert.deepEqual(snapshot(home), before);

    // Two documents named A end up side by side in the flat trash.
    writeFileSync(join(ws, 'A.velmo'), 'first');
    writeFileSync(join(ws, 'Drafts', 'A.velmo'), 'second');
    const trashed = await inPage(
      session,
      'return [await files.moveToTrash(args[0], args[1]), await files.moveToTrash(args[0], args[2])];',
      [ws, join(ws, 'A.velmo'), join(ws, 'Drafts', 'A.velmo')],
    );
    assert.deepEqual(trashed, [join(ws, '.trash', 'A.velmo'), join(ws, '.trash', 'A (1).velmo')]);
    assert.deepEqual(readdirSync(join(ws, '.trash')).sort(), ['A (1).velmo', 'A.velmo']);
    assert.equal(readFileSync(join(ws, '.trash', 'A (1).velmo'), 'utf8'), 'second');
  } finally {
    await app.stop();
    removeHome(home);
  }
});

test('the page splits paths exactly as the host does', async () => {
  const home = makeHome();
  const app = await launchApp({ home });
  try {
    const { session } = app;
    await session.waitFor('return !!(window.api && window.api.workspace);');
    const paths = [
      '/w/a/b.velmo',
      '/w/a.b',
      '/w/a/',
      '/w/.trash',
      '/w/x/.',
      '/a',
      '/w/A (1).velmo',
      '/w/x.tar.gz',
      '/w//double//c.velmo',
      '/w/é ü.velmo',
    ];
    for (const path of paths) {
      const page = await inPage(
        session,
        'try { return files.parsePath(args[0]); } catch (e) { return { error: e.message }; }',
        [path],
      );
      const dir = await invoke(session, 'plugin:path|dirname', { path });
      const base = await invoke(session, 'plugin:path|basename', { path });
      const ext = await invoke(session, 'plugin:path|extname', { path });
      if (!ext.ok) {
        assert.deepEqual(page, { error: ext.value }, path);
        continue;
      }
      assert.deepEqual(
        { dir: page.dir, base: page.base, ext: page.ext },
        { dir: dir.value, base: base.value, ext: '.' + ext.value },
        path,
      );
    }
  } finally {
    await app.stop();
    removeHome(home);
  }
});

test('the recents keep the newest 20 across a restart', async () => {
  const home = makeHome();
  try {
    const paths = Array.from({ length: 25 }, (_, i) => `${home}/Documents/Velmo/Drafts/${i}.velmo`);
    const first = await launchApp({ home });
    try {
      await waitForWorkspace(first.session);
      const written = await inPage(
        first.session,
        `const recents = stores.recents;
         for (const path of args[0]) recents.store.getState().addToRecents(path);
         await recents.persist.flush();
         return recents.store.getState().files;`,
        [paths],
      );
      assert.deepEqual(written, paths.slice(5).reverse());
    } finally {
      await first.stop();
    }
    const file = join(home, 'Documents', 'Velmo', '.velmo', 'recents.json');
    assert.equal(
      readFileSync(file, 'utf8'),
      JSON.stringify({
        state: { files: paths.slice(5).reverse() },
        version: 0,
      }),
    );

    const second = await launchApp({ home });
    try {
      await waitForWorkspace(second.session);
      const loaded = await inPage(
        second.session,
        'return window.workspaceStores.recents.store.getState().files;',
      );
      assert.deepEqual(loaded, paths.slice(5).reverse());
    } finally {
      await second.stop();
    }
  } finally {
    removeHome(home);
  }
});
