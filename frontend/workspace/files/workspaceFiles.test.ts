import { describe, expect, it } from 'vitest';
import { createFileEntry, type FileEntry } from './fileEntry';
import { MemoryHost } from './testing/memoryHost';
import { LISTING_CONCURRENCY } from './layout';
import { createLimiter, createWorkspaceFiles, type WorkspaceFilesOptions } from './workspaceFiles';

const W = '/home/u/Documents/Velmo';

function setup(build: (host: MemoryHost) => void = () => {}, options: Partial<WorkspaceFilesOptions> = {}) {
  const host = new MemoryHost();
  host
    .folder(W + '/Drafts')
    .folder(W + '/.velmo')
    .folder(W + '/.trash');
  build(host);
  const warnings: string[] = [];
  const files = createWorkspaceFiles(host, {
    workspaceRoot: () => W,
    log: { warn: (message) => warnings.push(message) },
    now: () => new Date(2026, 2, 5, 10, 0),
    ...options,
  });
  return { host, files, warnings };
}

const names = (list: FileEntry[]) => list.map((entry) => entry.basename);
const tree = (list: FileEntry[]): unknown =>
  list.map((e) => (e.children ? { [e.name]: tree(e.children) } : e.name));

describe('workspace layout', () => {
  it('creates the workspace, Drafts, .velmo and .trash in order, and is idempotent', async () => {
    const host = new MemoryHost();
    const files = createWorkspaceFiles(host, { workspaceRoot: () => W });
    await expect(files.ensureWorkspace(W)).resolves.toBe(W);
    expect(host.tree(W)).toEqual([W + '/.trash', W + '/.velmo', W + '/Drafts']);
    expect(host.calls.filter((c) => c === 'mkdir')).toHaveLength(4);
    host.calls.length = 0;
    await files.ensureWorkspace(W);
    expect(host.calls).toEqual(['exists', 'exists', 'exists', 'exists']);
  });

  it('refuses a relative workspace folder', async () => {
    const { files, host } = setup();
    await expect(files.ensureWorkspace('Velmo')).rejects.toThrow('absolute');
    expect(host.calls).toEqual([]);
  });
});

describe('folder listings', () => {
  it.each([
    ['a fresh workspace lists only Drafts', [], ['Drafts']],
    ['Drafts first, then locale order', ['zeta', 'archive', 'Drafts'], ['Drafts', 'archive', 'zeta']],
    [
      'lower-case drafts is an ordinary folder',
      ['zeta', 'drafts', 'archive'],
      ['Drafts', 'archive', 'drafts', 'zeta'],
    ],
    [
      'numbers in names compare as numbers',
      ['Plan 10', 'Plan 2', 'plan 1'],
      ['Drafts', 'plan 1', 'Plan 2', 'Plan 10'],
    ],
    ['accents sort beside their letter', ['Zoo', 'Élan', 'Ebb'], ['Drafts', 'Ebb', 'Élan', 'Zoo']],
  ])('%s', async (_, folders, expected) => {
    const { files } = setup((h) => folders.forEach((f) => h.folder(`${W}/${f}`)));
    const list = await files.getFolders(W);
    expect(names(list)).toEqual(expected);
    expect(list.map((e) => e.tag ?? null)).toEqual(expected.map((n) => (n === 'Drafts' ? 'drafts' : null)));
  });

  it('walks the tree when recursive, tagging a nested Drafts too', async () => {
    const { files } = setup((h) =>
      h.folder(`${W}/b/Drafts`).folder(`${W}/b/a`).folder(`${W}/a/x/y`).file(`${W}/a/doc.velmo`),
    );
    expect(tree(await files.getFolders(W, true))).toEqual([
      { Drafts: [] },
      { a: [{ x: [{ y: [] }] }] },
      { b: [{ Drafts: [] }, { a: [] }] },
    ]);
    const nested = (await files.getFolders(`${W}/b`))[0];
    expect(nested?.tag).toBe('drafts');
    expect(nested?.children).toBeUndefined();
  });

  it('lists documents in listing order, leaving out everything that is not one', async () => {
    const { files } = setup((h) =>
      h
        .file(`${W}/b.velmo`)
        .file(`${W}/a.velmo`)
        .file(`${W}/notes.txt`)
        .file(`${W}/UPPER.VELMO`)
        .file(`${W}/.velmo.tmp`)
        .file(`${W}/.a.velmo.tmp-4242-0`)
        .folder(`${W}/folder.velmo`)
        .link(`${W}/to-folder.velmo`, `${W}/folder.velmo`),
    );
    expect(names(await files.getFiles(W))).toEqual(['b.velmo', 'a.velmo']);
  });

  it('lists a folder in one host call, whatever the number of entries', async () => {
    const { files, host } = setup((h) =>
      ['a', 'b', 'c'].forEach((n) => h.file(`${W}/Docs/${n}.velmo`).folder(`${W}/Docs/${n}`)),
    );
    host.calls.length = 0;
    await files.getFiles(`${W}/Docs`);
    await files.getFolders(`${W}/Docs`);
    expect(host.calls).toEqual(['readDirWithStats', 'readDirWithStats']);
  });

  it.each([
    ['a dangling link', (h: MemoryHost) => h.link(`${W}/Docs/gone.velmo`, `${W}/nowhere.velmo`)],
    ['a file named just .velmo', (h: MemoryHost) => h.file(`${W}/Docs/.velmo`)],
    [
      'a name that is not valid UTF-8',
      (h: MemoryHost) =>
        h.phantom(`${W}/Docs`, {
          name: 'bad\uFFFD.velmo',
          isDirectory: false,
          isFile: true,
          isSymlink: false,
        }),
    ],
    [
      'an unreadable document',
      (h: MemoryHost) => h.file(`${W}/Docs/locked.velmo`).deny(`${W}/Docs/locked.velmo`),
    ],
  ])('one bad entry (%s) does not break the listing', async (_, addBad) => {
    const { files, warnings } = setup((h) => {
      h.file(`${W}/Docs/one.velmo`);
      addBad(h);
      h.file(`${W}/Docs/two.velmo`);
    });
    expect(names(await files.getFiles(`${W}/Docs`))).toEqual(['one.velmo', 'two.velmo']);
    expect((await files.searchFiles(`${W}/Docs`, '')).map((e) => e.name)).toEqual(['one', 'two']);
    // Reported once per entry, however often the folder is listed.
    const count = warnings.length;
    await files.getFiles(`${W}/Docs`);
    expect(warnings.length).toBe(count);
  });

  it('an unreadable or vanished sub-folder is left out of the tree, the rest listed', async () => {
    const { files, warnings } = setup((h) =>
      h
        .folder(`${W}/a/inner`)
        .folder(`${W}/locked/inner`)
        .deny(`${W}/locked`)
        .phantom(W, { name: 'bad\uFFFD', isDirectory: true, isFile: false, isSymlink: false })
        .folder(`${W}/z`),
    );
    expect(tree(await files.getFolders(W, true))).toEqual([
      { Drafts: [] },
      { a: [{ inner: [] }] },
      { z: [] },
    ]);
    expect(warnings).toEqual([
      `Skipped an unreadable entry: ${W}/locked`,
      `Skipped an unreadable entry: ${W}/bad\uFFFD`,
    ]);
    const listing = await files.listFolders(W, true);
    expect(listing.skipped).toBe(2);
    expect(listing.complete).toBe(true);
  });

  it('a folder that cannot be listed at all fails the call', async () => {
    const { files } = setup((h) => h.folder(`${W}/locked`).deny(`${W}/locked`));
    await expect(files.getFolders(`${W}/locked`)).rejects.toThrow('Permission denied (os error 13)');
    await expect(files.getFiles(`${W}/missing`)).rejects.toThrow('(os error 2)');
    await expect(files.searchFiles(`${W}/missing`, 'x')).rejects.toThrow('(os error 2)');
  });

  it('walks stop at their depth and entry bounds and say so', async () => {
    const deep = `${W}/d1/d2/d3/d4/d5`;
    const { files, warnings } = setup(
      (h) => h.folder(deep).file(`${deep}/deep.velmo`).file(`${W}/d1/d2/shallow.velmo`),
      { maxWalkDepth: 3 },
    );
    const folders = await files.listFolders(W, true);
    expect(folders.complete).toBe(false);
    expect(tree(folders.entries)).toEqual([{ Drafts: [] }, { d1: [{ d2: [{ d3: [] }] }] }]);
    const found = await files.search(W, '');
    expect(found.complete).toBe(false);
    expect(found.entries.map((e) => e.name)).toEqual(['shallow']);
    expect(warnings).toEqual([`Folder listing stopped early: ${W}`, `Search stopped early: ${W}`]);

    const wide = setup((h) => ['a', 'b', 'c', 'd'].forEach((n) => h.folder(`${W}/${n}`)), {
      maxWalkEntries: 3,
    });
    const listing = await wide.files.listFolders(W);
    expect(listing.complete).toBe(false);
    expect(listing.entries).toHaveLength(3);
  });
});

describe('entries', () => {
  it('builds a file entry from the stat and the path', async () => {
    const { files } = setup((h) =>
      h.file(`${W}/Docs/Plan.velmo`, '{"a":1}', { mtime: 5000, birthtime: null }),
    );
    const entry = await files.getFileEntry(`${W}/Docs/Plan.velmo`);
    expect(entry).toEqual({
      isDirectory: false,
      fullPath: `${W}/Docs/Plan.velmo`,
      dirname: `${W}/Docs`,
      basename: 'Plan.velmo',
      name: 'Plan',
      extname: '.velmo',
      mode: 0o100644,
      size: 7,
      atime: 5000,
      mtime: 5000,
      readonly: false,
    });
    expect('birthtime' in entry).toBe(false);
    const folder = await files.getFileEntry(`${W}/Docs`);
    expect([folder.isDirectory, folder.name, folder.extname]).toEqual([true, 'Docs', '']);
  });

  it('fails for a file without an extension, and for a missing path', async () => {
    const { files } = setup((h) => h.file(`${W}/README`));
    await expect(files.getFileEntry(`${W}/README`)).rejects.toThrow('path does not have an extension');
    await expect(files.getFileEntry(`${W}/gone.velmo`)).rejects.toThrow(
      'No such file or directory (os error 2)',
    );
  });

  it('getFileEntries keeps the order and drops what no longer exists', async () => {
    const { files } = setup((h) => h.file(`${W}/a.velmo`).file(`${W}/c.velmo`));
    expect(names(await files.getFileEntries([`${W}/a.velmo`, `${W}/b.velmo`, `${W}/c.velmo`]))).toEqual([
      'a.velmo',
      'c.velmo',
    ]);
  });

  it('createFileEntry overlays the given fields on the defaults without a host call', () => {
    const { files, host } = setup();
    expect(files.createFileEntry({ fullPath: `${W}/.trash`, tag: 'trash', isDirectory: true })).toEqual({
      ...createFileEntry(),
      fullPath: `${W}/.trash`,
      tag: 'trash',
      isDirectory: true,
    });
    expect(createFileEntry()).toMatchObject({
      isDirectory: false,
      fullPath: '',
      mode: 0,
      size: 0,
      mtime: 0,
      readonly: false,
    });
    expect(host.calls).toEqual([]);
  });

  it.each([
    ['/w/a.b', true, { dir: '/w', base: 'a.b', name: 'a.b', ext: '' }],
    ['/w/a.b', false, { dir: '/w', base: 'a.b', name: 'a', ext: '.b' }],
    ['/w/Plan v2.velmo', false, { dir: '/w', base: 'Plan v2.velmo', name: 'Plan v2', ext: '.velmo' }],
    ['/w/x.tar.gz', false, { dir: '/w', base: 'x.tar.gz', name: 'x.tar', ext: '.gz' }],
  ])('parsePath %s (folder %s)', (path, isDirectory, expected) => {
    expect(setup().files.parsePath(path, isDirectory)).toEqual(expected);
  });
});

describe('refusals: nothing outside the workspace, nothing overwritten', () => {
  const start = (h: MemoryHost) =>
    h.file(`${W}/Docs/A.velmo`, 'A').file(`${W}/Docs/B.velmo`, 'B').file('/home/u/outside.velmo', 'O');

  it.each([
    ['../x', 'cannot contain "/"'],
    ['/tmp/x', 'cannot contain "/"'],
    ['a/b', 'cannot contain "/"'],
    ['', 'cannot be empty'],
    ['  ', 'cannot be empty'],
    ['.hidden', 'cannot begin with "."'],
    ['..', '"." or ".."'],
    ['B', '"B.velmo" already exists'],
  ])('renaming a document to %j is refused (%s) and changes nothing', async (typed, why) => {
    const { files, host } = setup(start);
    const before = host.tree('/');
    await expect(files.renameEntry(`${W}/Docs/A.velmo`, typed, false)).rejects.toThrow(why);
    expect(host.tree('/')).toEqual(before);
    expect(host.text(`${W}/Docs/B.velmo`)).toBe('B');
  });

  it('renames to an accepted name in the same folder', async () => {
    const { files, host } = setup(start);
    await expect(files.renameEntry(`${W}/Docs/A.velmo`, ' Plan ', false)).resolves.toBe(
      `${W}/Docs/Plan.velmo`,
    );
    await expect(files.renameEntry(`${W}/Docs`, 'Papers', true)).resolves.toBe(`${W}/Papers`);
    expect(host.text(`${W}/Papers/Plan.velmo`)).toBe('A');
  });

  it.each([
    [
      'rename out of the workspace',
      (f: Files) => f.renameFile(`${W}/Docs/A.velmo`, '/home/u/A.velmo'),
      'outside the workspace',
    ],
    [
      'rename through ..',
      (f: Files) => f.renameFile(`${W}/Docs/A.velmo`, `${W}/../A.velmo`),
      'outside the workspace',
    ],
    [
      'rename into a look-alike folder',
      (f: Files) => f.renameFile(`${W}/Docs/A.velmo`, `${W}x/A.velmo`),
      'outside the workspace',
    ],
    [
      'rename from outside',
      (f: Files) => f.renameFile('/home/u/outside.velmo', `${W}/o.velmo`),
      'outside the workspace',
    ],
    [
      'rename over an existing file',
      (f: Files) => f.renameFile(`${W}/Docs/A.velmo`, `${W}/Docs/B.velmo`),
      'already exists',
    ],
    ['rename Drafts', (f: Files) => f.renameFile(`${W}/Drafts`, `${W}/Other`), 'cannot be changed'],
    ['rename .trash', (f: Files) => f.renameFile(`${W}/.trash/`, `${W}/t`), 'cannot be changed'],
    ['rename the workspace', (f: Files) => f.renameFile(W, `${W}/inner`), 'cannot be changed'],
    ['rename onto .velmo', (f: Files) => f.renameFile(`${W}/Docs`, `${W}/.velmo`), 'cannot be changed'],
    ['remove Drafts', (f: Files) => f.removeFile(`${W}/Drafts`), 'cannot be changed'],
    ['remove .velmo', (f: Files) => f.removeFile(`${W}/./.velmo`), 'cannot be changed'],
    ['remove the workspace', (f: Files) => f.removeFile(W + '/'), 'cannot be changed'],
    ['remove outside', (f: Files) => f.removeFile('/home/u/outside.velmo'), 'outside the workspace'],
    ['remove a folder with contents', (f: Files) => f.removeFile(`${W}/Docs`), 'Directory not empty'],
    ['write outside', (f: Files) => f.writeFile('/home/u/outside.velmo', 'x'), 'outside the workspace'],
    [
      'write into a missing folder',
      (f: Files) => f.writeFile(`${W}/nope/x.velmo`, 'x'),
      'No such file or directory',
    ],
    ['make a folder outside', (f: Files) => f.makeDir('/home/u/new'), 'outside the workspace'],
    ['trash from outside', (f: Files) => f.moveToTrash(W, '/home/u/outside.velmo'), 'outside the workspace'],
    ['trash a folder', (f: Files) => f.moveToTrash(W, `${W}/Docs`), 'is not a document'],
    ['trash Drafts', (f: Files) => f.moveToTrash(W, `${W}/Drafts`), 'cannot be changed'],
    ['move a folder', (f: Files) => f.moveDocument(`${W}/Docs`, `${W}/Drafts`), 'is not a document'],
    [
      'move out of the workspace',
      (f: Files) => f.moveDocument(`${W}/Docs/A.velmo`, '/home/u'),
      'outside the workspace',
    ],
    ['create a folder named ../x', (f: Files) => f.createFolder(W, '../x'), 'cannot contain "/"'],
    ['create a folder that exists', (f: Files) => f.createFolder(W, 'Docs'), 'already exists'],
    [
      'read a config file out of .velmo',
      (f: Files) => f.readConfigFile(W, '../Docs/A.velmo'),
      'not a configuration file name',
    ],
  ])('%s is refused and changes nothing', async (_, act, why) => {
    const { files, host } = setup(start);
    const before = host.tree('/');
    await expect(act(files)).rejects.toThrow(why);
    expect(host.tree('/')).toEqual(before);
    expect([
      host.text(`${W}/Docs/A.velmo`),
      host.text(`${W}/Docs/B.velmo`),
      host.text('/home/u/outside.velmo'),
    ]).toEqual(['A', 'B', 'O']);
  });

  it('refuses every change while no workspace folder is set', async () => {
    const { files, host } = setup(start, { workspaceRoot: () => null });
    await expect(files.writeFile(`${W}/Docs/A.velmo`, 'x')).rejects.toThrow('No workspace folder is set');
    await expect(files.renameFile(`${W}/Docs/A.velmo`, `${W}/Docs/C.velmo`)).rejects.toThrow(
      'No workspace folder is set',
    );
    expect(host.text(`${W}/Docs/A.velmo`)).toBe('A');
  });

  it('moves accept only regular documents, not links to them', async () => {
    const { files, host } = setup((h) =>
      h.file(`${W}/Docs/A.velmo`).link(`${W}/Docs/L.velmo`, `${W}/Docs/A.velmo`).file(`${W}/Docs/n.txt`),
    );
    await expect(files.moveDocument(`${W}/Docs/L.velmo`, `${W}/Drafts`)).rejects.toThrow('is not a document');
    await expect(files.moveDocument(`${W}/Docs/n.txt`, `${W}/Drafts`)).rejects.toThrow();
    expect(host.tree(`${W}/Drafts`)).toEqual([]);
  });
});

type Files = ReturnType<typeof setup>['files'];

describe('free names', () => {
  it('trashing two documents named A keeps both, numbered', async () => {
    const { files, host } = setup((h) => h.file(`${W}/A.velmo`, 'first').file(`${W}/Docs/A.velmo`, 'second'));
    await expect(files.moveToTrash(W, `${W}/A.velmo`)).resolves.toBe(`${W}/.trash/A.velmo`);
    await expect(files.moveToTrash(W, `${W}/Docs/A.velmo`)).resolves.toBe(`${W}/.trash/A (1).velmo`);
    expect([host.text(`${W}/.trash/A.velmo`), host.text(`${W}/.trash/A (1).velmo`)]).toEqual([
      'first',
      'second',
    ]);
  });

  it('moves a document to a free name in the target folder', async () => {
    const { files, host } = setup((h) =>
      h.file(`${W}/Docs/A.velmo`, 'moved').file(`${W}/Drafts/A.velmo`, 'stays'),
    );
    await expect(files.moveDocument(`${W}/Docs/A.velmo`, `${W}/Drafts`)).resolves.toBe(
      `${W}/Drafts/A (1).velmo`,
    );
    expect([host.text(`${W}/Drafts/A.velmo`), host.text(`${W}/Drafts/A (1).velmo`)]).toEqual([
      'stays',
      'moved',
    ]);
  });

  it.each([
    ['a dated default name', [] as string[], undefined, '.velmo', `${W}/Drafts/2026-03-05.velmo`],
    [
      'the next free dated name',
      ['2026-03-05.velmo', '2026-03-05 (1).velmo'],
      undefined,
      '.velmo',
      `${W}/Drafts/2026-03-05 (2).velmo`,
    ],
    ['a folder name', ['New Folder', 'New Folder (1)'], 'New Folder', '', `${W}/Drafts/New Folder (2)`],
    ['a copy', [], 'Copy of Plan', '.velmo', `${W}/Drafts/Copy of Plan.velmo`],
  ])('generateUniqueFileName finds %s', async (_, taken, name, ext, expected) => {
    const { files } = setup((h) => taken.forEach((t) => h.file(`${W}/Drafts/${t}`)));
    await expect(files.generateUniqueFileName(`${W}/Drafts`, name, ext)).resolves.toBe(expected);
  });

  it('gives up after a bounded number of tries', async () => {
    const { files } = setup((h) => {
      h.file(`${W}/Drafts/X.velmo`);
      for (let n = 1; n <= 1000; n++) h.file(`${W}/Drafts/X (${n}).velmo`);
    });
    await expect(files.generateUniqueFileName(`${W}/Drafts`, 'X')).rejects.toThrow('No free name');
    await expect(files.createDocument(`${W}/Drafts`, '{}', 'X')).rejects.toThrow('No free name');
  });

  it('creates a new document without replacing one that appears in between', async () => {
    const { files, host } = setup((h) => h.file(`${W}/Drafts/2026-03-05.velmo`, 'old'));
    await expect(files.createDocument(`${W}/Drafts`, 'new')).resolves.toBe(
      `${W}/Drafts/2026-03-05 (1).velmo`,
    );
    expect(host.text(`${W}/Drafts/2026-03-05.velmo`)).toBe('old');
    // A name checked free can be taken before the write: the create-new write moves on instead.
    const free = await files.generateUniqueFileName(`${W}/Drafts`, 'Race');
    host.file(free, 'someone else');
    await expect(files.createDocument(`${W}/Drafts`, 'mine', 'Race')).resolves.toBe(
      `${W}/Drafts/Race (1).velmo`,
    );
    expect(host.text(free)).toBe('someone else');
  });
});

describe('reading, writing and removing', () => {
  it('writes, replaces and reads document text; removes files and empty folders', async () => {
    const { files, host } = setup((h) => h.folder(`${W}/Empty`));
    await files.writeFile(`${W}/Drafts/a.velmo`, '{"é":1}');
    await files.writeFile(`${W}/Drafts/a.velmo`, '{"é":2}');
    await expect(files.readFile(`${W}/Drafts/a.velmo`)).resolves.toBe('{"é":2}');
    await files.removeFile(`${W}/Drafts/a.velmo`);
    await files.removeFile(`${W}/Empty`);
    await expect(files.existsFile(`${W}/Drafts/a.velmo`)).resolves.toBe(false);
    await expect(files.existsFile(`${W}/Empty`)).resolves.toBe(false);
    expect(host.tree(W)).toEqual([W + '/.trash', W + '/.velmo', W + '/Drafts']);
  });

  it('keeps configuration files in .velmo', async () => {
    const { files, host } = setup();
    await files.writeConfigFile(W, 'recents.json', '[]');
    expect(host.text(`${W}/.velmo/recents.json`)).toBe('[]');
    await expect(files.readConfigFile(W, 'recents.json')).resolves.toBe('[]');
    await files.deleteConfigFile(W, 'recents.json');
    await expect(files.readConfigFile(W, 'recents.json')).rejects.toThrow('(os error 2)');
  });

  it('makes folders with their parents and creates user-named folders', async () => {
    const { files } = setup();
    await files.makeDir(`${W}/a/b`);
    await expect(files.createFolder(`${W}/a`, ' New ')).resolves.toBe(`${W}/a/New`);
    expect(tree(await files.getFolders(W, true))).toEqual([{ Drafts: [] }, { a: [{ b: [] }, { New: [] }] }]);
  });
});

describe('search', () => {
  it('finds documents by name in walk order, ignoring case, trash included', async () => {
    const { files } = setup((h) =>
      h
        .file(`${W}/plan.velmo`)
        .file(`${W}/plan.txt`)
        .file(`${W}/Docs/My plan.velmo`)
        .file(`${W}/Docs/other.velmo`)
        .file(`${W}/.trash/Old PLAN.velmo`)
        .file(`${W}/PLANS.VELMO`),
    );
    expect((await files.searchFiles(W, 'PLAN')).map((e) => e.basename).sort()).toEqual([
      'My plan.velmo',
      'Old PLAN.velmo',
      'plan.velmo',
    ]);
    expect(await files.searchFiles(W, 'mo')).toHaveLength(4);
    expect(await files.searchFiles(W, '')).toHaveLength(4);
    expect(await files.searchFiles(W, 'zzz')).toEqual([]);
  });

  it('puts each folder’s results where the folder is listed', async () => {
    const { files } = setup((h) =>
      h.file(`${W}/x/1.velmo`).file(`${W}/2.velmo`).file(`${W}/x/y/3.velmo`).file(`${W}/4.velmo`),
    );
    const found = (await files.searchFiles(W, '')).map((e) => e.name);
    // Listing order of the memory host is creation order: x (with y inside), then 2, then 4.
    expect(found).toEqual(['1', '3', '2', '4']);
  });
});

describe('walks over slow listings', () => {
  // Each listing answers after a delay that does not follow the order of the calls, so later
  // listings often finish first; the host records how many were in flight at once.
  class SlowHost extends MemoryHost {
    inFlight = 0;
    maxInFlight = 0;
    private turn = 0;
    override async readDirWithStats(path: string) {
      this.inFlight++;
      this.maxInFlight = Math.max(this.maxInFlight, this.inFlight);
      const wait = [7, 1, 4, 0, 5, 2, 6, 3][this.turn++ % 8] ?? 0;
      await new Promise((resolve) => setTimeout(resolve, wait));
      this.inFlight--;
      return super.readDirWithStats(path);
    }
  }

  const build = (host: MemoryHost) => {
    host
      .folder(W + '/Drafts')
      .folder(W + '/.velmo')
      .folder(W + '/.trash');
    for (const a of ['A', 'B', 'C', 'D', 'E'])
      for (const b of ['1', '2', '3', '4', '5'])
        for (const c of ['x', 'y', 'z']) host.file(`${W}/${a}/${b}/${c}/${a}${b}${c}.velmo`);
  };
  const walkOf = async (host: MemoryHost) => {
    const files = createWorkspaceFiles(host, { workspaceRoot: () => W });
    return {
      tree: tree(await files.getFolders(W, true)),
      found: (await files.searchFiles(W, '')).map((e) => e.name),
    };
  };

  it('gives the same tree and search order as listings that answer in turn, with bounded listings in flight', async () => {
    const quick = new MemoryHost();
    build(quick);
    const slow = new SlowHost();
    build(slow);
    const expected = await walkOf(quick);
    expect(await walkOf(slow)).toEqual(expected);
    expect(expected.found.slice(0, 4)).toEqual(['A1x', 'A1y', 'A1z', 'A2x']);
    expect(slow.maxInFlight).toBeGreaterThan(1);
    expect(slow.maxInFlight).toBeLessThanOrEqual(LISTING_CONCURRENCY);
  });
});

describe('createLimiter', () => {
  it.each([
    [1, 5],
    [3, 10],
    [4, 2],
  ])(
    'with a limit of %i, %i jobs never exceed it and all finish in their own results',
    async (limit, jobs) => {
      const run = createLimiter(limit);
      let active = 0;
      let most = 0;
      const results = await Promise.all(
        Array.from({ length: jobs }, (_, i) =>
          run(async () => {
            active++;
            most = Math.max(most, active);
            await new Promise((resolve) => setTimeout(resolve, (i * 3) % 5));
            active--;
            return i * 10;
          }),
        ),
      );
      expect(results).toEqual(Array.from({ length: jobs }, (_, i) => i * 10));
      expect(most).toBe(Math.min(limit, jobs));
    },
  );

  it('a failing job frees its place and passes its error on', async () => {
    const run = createLimiter(1);
    const failed = run(() => Promise.reject(new Error('boom')));
    const next = run(async () => 'next');
    await expect(failed).rejects.toThrow('boom');
    await expect(next).resolves.toBe('next');
  });
});

describe('sorting and relative paths', () => {
  const entry = (name: string, mtime?: number): FileEntry => {
    const e = createFileEntry({ name, fullPath: `/w/${name}.velmo` });
    if (mtime === undefined) delete e.mtime;
    else e.mtime = mtime;
    return e;
  };

  it.each([
    [
      'name asc',
      { field: 'name', direction: 'asc' },
      [entry('b'), entry('A 10'), entry('a 9')],
      ['a 9', 'A 10', 'b'],
    ],
    [
      'name desc',
      { field: 'name', direction: 'desc' },
      [entry('b'), entry('c'), entry('a')],
      ['c', 'b', 'a'],
    ],
    [
      'mtime desc, ties keep order',
      { field: 'mtime', direction: 'desc' },
      [entry('x', 1), entry('y', 5), entry('z', 5)],
      ['y', 'z', 'x'],
    ],
    [
      'mtime asc, ties keep order',
      { field: 'mtime', direction: 'asc' },
      [entry('y', 5), entry('z', 5), entry('x', 1)],
      ['x', 'y', 'z'],
    ],
    [
      'absent mtime counts as the epoch',
      { field: 'mtime', direction: 'asc' },
      [entry('new', 9), entry('none'), entry('old', -5)],
      ['old', 'none', 'new'],
    ],
    ['unknown field keeps order', { field: 'size', direction: 'asc' }, [entry('b'), entry('a')], ['b', 'a']],
  ] as const)('%s', (_, sortBy, list, expected) => {
    const { files } = setup();
    const input = [...list];
    const out = files.sortFiles(input, sortBy as never);
    expect(out).toBe(input);
    expect(out.map((e) => e.name)).toEqual(expected);
  });

  it('relative paths compare whole folder names', () => {
    const { files } = setup();
    expect(files.getRelPath('/w', '/w/Docs/x')).toBe('Docs/x');
    expect(files.getRelPath('/w', '/wx/a')).toBe('/wx/a');
    expect(files.getRelPath('/w', '/w')).toBe('');
    expect(files.getRelPath(undefined, '/w/a')).toBe('/w/a');
    expect(files.getSeparator()).toBe('/');
  });
});
