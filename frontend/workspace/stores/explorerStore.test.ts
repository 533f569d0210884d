import { describe, expect, it } from 'vitest';
import { FakeStorage } from '../../app/stores/persistence/testStorage';
import type { FileEntry } from '../files/fileEntry';
import { MemoryHost } from '../files/testing/memoryHost';
import { createWorkspaceFiles, type WorkspaceFiles } from '../files/workspaceFiles';
import { createExplorerStore, FILE_PAGE_SIZE } from './explorerStore';

const W = '/w';

function setup(build: (host: MemoryHost) => void = () => {}, storage = new FakeStorage()) {
  const host = new MemoryHost();
  host.folder(`${W}/Drafts`).folder(`${W}/.trash`).folder(`${W}/.velmo`);
  build(host);
  const files = createWorkspaceFiles(host, { workspaceRoot: () => W });
  const lists = { recents: [] as string[], favorites: [] as string[] };
  // Listings can be held back to finish in an order the test chooses.
  const gates: { path: string; open: () => void }[] = [];
  let holdListings = false;
  const gated: WorkspaceFiles = {
    ...files,
    getFiles: async (dir: string) => {
      const result = files.getFiles(dir);
      if (holdListings) await new Promise<void>((open) => gates.push({ path: dir, open }));
      return result;
    },
    getFolders: async (dir: string, recursive?: boolean) => {
      const result = files.getFolders(dir, recursive);
      if (holdListings) await new Promise<void>((open) => gates.push({ path: dir, open }));
      return result;
    },
  };
  const { store, persist } = createExplorerStore({
    files: gated,
    recents: () => lists.recents,
    favorites: () => lists.favorites,
    storage,
  });
  return {
    host,
    files,
    store,
    persist,
    storage,
    lists,
    s: () => store.getState(),
    hold: () => (holdListings = true),
    release: (path: string) => gates.find((g) => g.path === path)?.open(),
  };
}

const folder = (path: string, tag?: FileEntry['tag']): FileEntry => ({
  isDirectory: true,
  fullPath: path,
  dirname: '/',
  basename: path,
  name: path,
  extname: '',
  mode: 0,
  size: 0,
  readonly: false,
  ...(tag ? { tag } : {}),
});
const names = (list: FileEntry[]) => list.map((e) => e.name);
const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

describe('current folder', () => {
  it('lists a folder newest first and shows it; a second click does not re-list, force does', async () => {
    const t = setup((h) =>
      h.file(`${W}/.trash/old.velmo`, '{}', { mtime: 1 }).file(`${W}/.trash/new.velmo`, '{}', { mtime: 2 }),
    );
    await t.s().setCurrentFolder(folder(`${W}/.trash`, 'trash'));
    expect([t.s().view, names(t.s().files)]).toEqual(['folder', ['new', 'old']]);
    const reads = () => t.host.calls.filter((c) => c === 'readDirWithStats').length;
    const before = reads();
    await t.s().setCurrentFolder(folder(`${W}/.trash`, 'trash'));
    expect(reads()).toBe(before);
    await t.s().setCurrentFolder(folder(`${W}/.trash`, 'trash'), true);
    expect(reads()).toBe(before + 1);
  });

  it.each([['favorites'], ['recents']] as const)(
    'the %s view lists its paths, dropping missing ones, and keeps the view',
    async (tag) => {
      const t = setup((h) =>
        h.file(`${W}/a.velmo`, '{}', { mtime: 1 }).file(`${W}/c.velmo`, '{}', { mtime: 3 }),
      );
      t.lists[tag] = [`${W}/a.velmo`, `${W}/gone.velmo`, `${W}/c.velmo`];
      await t.s().setCurrentFolder(folder(`${W}/.velmo/${tag}.json`, tag));
      expect(names(t.s().files)).toEqual(['c', 'a']);
      expect(t.s().view).toBe('editor');
    },
  );

  it('the search entry (empty path) lists the file-system root', async () => {
    const t = setup((h) => h.file('/stray.velmo'));
    await t.s().setCurrentFolder(folder('', 'search'));
    expect(names(t.s().files)).toEqual(['stray']);
  });

  it('no folder shows the editor and resets the order', async () => {
    const t = setup((h) => h.file(`${W}/Drafts/a.velmo`));
    t.s().setSortBy({ field: 'name', direction: 'asc' });
    await t.s().setCurrentFolder(folder(`${W}/Drafts`, 'drafts'));
    t.s().fetchMoreFiles();
    await t.s().setCurrentFolder(null);
    expect(t.s()).toMatchObject({
      view: 'editor',
      currentFolder: null,
      files: [],
      loadedFiles: [],
      sortBy: { field: 'mtime', direction: 'desc' },
    });
  });

  it('a failed listing rejects and leaves the previous folder in place', async () => {
    const t = setup((h) => h.file(`${W}/Drafts/a.velmo`));
    await t.s().setCurrentFolder(folder(`${W}/Drafts`));
    await expect(t.s().setCurrentFolder(folder(`${W}/missing`))).rejects.toThrow('(os error 2)');
    expect([t.s().currentFolder?.fullPath, names(t.s().files)]).toEqual([`${W}/Drafts`, ['a']]);
  });

  it('only the newest of overlapping listings is applied', async () => {
    const t = setup((h) => h.file(`${W}/A/slow.velmo`).file(`${W}/B/fast.velmo`));
    t.hold();
    const slow = t.s().setCurrentFolder(folder(`${W}/A`));
    const fast = t.s().setCurrentFolder(folder(`${W}/B`));
    await settle();
    t.release(`${W}/B`);
    await fast;
    t.release(`${W}/A`);
    await slow;
    expect([t.s().currentFolder?.fullPath, names(t.s().files)]).toEqual([`${W}/B`, ['fast']]);
  });

  it('only the newest of overlapping folder trees is applied', async () => {
    const t = setup((h) => h.folder('/one/x').folder('/two/y'));
    t.hold();
    const first = t.s().fetchFolders('/one');
    const second = t.s().fetchFolders('/two');
    await settle();
    t.release('/two');
    await second;
    t.release('/one');
    await first;
    expect(names(t.s().folders)).toEqual(['y']);
  });
});

describe('file list', () => {
  it('pages through the list 50 at a time and starts over when the list is replaced', async () => {
    const t = setup();
    const list = Array.from({ length: 120 }, (_, i) => ({ ...folder(`/f${i}`), isDirectory: false }));
    t.s().setFiles(list);
    const lengths: number[] = [];
    for (let i = 0; i < 4; i++) {
      t.s().fetchMoreFiles();
      lengths.push(t.s().loadedFiles.length);
    }
    expect(lengths).toEqual([FILE_PAGE_SIZE, 100, 120, 120]);
    t.s().setSortBy({ field: 'name', direction: 'asc' });
    expect(t.s().loadedFiles).toEqual([]);
    t.s().setFiles(list.slice(0, 3));
    expect([t.s().files.length, t.s().loadedFiles.length]).toEqual([3, 0]);
  });

  it('adds, updates, renames and removes entries in both lists', async () => {
    const t = setup((h) =>
      h.file(`${W}/Drafts/a.velmo`, '{}', { mtime: 1 }).file(`${W}/Drafts/b.velmo`, '{}', { mtime: 2 }),
    );
    await t.s().setCurrentFolder(folder(`${W}/Drafts`));
    t.s().fetchMoreFiles();
    t.host.file(`${W}/Drafts/c.velmo`, '{}', { mtime: 0 });
    await t.s().addFile(`${W}/Drafts/c.velmo`);
    expect(names(t.s().files)).toEqual(['c', 'b', 'a']);
    expect(names(t.s().loadedFiles)).toEqual(['c', 'b', 'a']);

    t.host.file(`${W}/Drafts/a.velmo`, '{"longer":true}');
    await t.s().updateFile(`${W}/Drafts/a.velmo`);
    expect(t.s().files[2]?.size).toBe(15);

    await t.files.renameFile(`${W}/Drafts/b.velmo`, `${W}/Drafts/bee.velmo`);
    await t.s().renameFile(`${W}/Drafts/b.velmo`, `${W}/Drafts/bee.velmo`);
    expect(names(t.s().loadedFiles)).toEqual(['c', 'bee', 'a']);

    t.s().removeFile(`${W}/Drafts/c.velmo`);
    expect([names(t.s().files), names(t.s().loadedFiles)]).toEqual([
      ['bee', 'a'],
      ['bee', 'a'],
    ]);
  });

  it('updating a path that is not listed asks the host nothing', async () => {
    const t = setup((h) => h.file(`${W}/x.velmo`));
    const before = t.host.calls.length;
    await t.s().updateFile(`${W}/x.velmo`);
    expect(t.host.calls.length).toBe(before);
    expect(t.s().files).toEqual([]);
  });

  it('finds folders depth first in the tree', async () => {
    const t = setup((h) => h.folder(`${W}/a/Drafts`).folder(`${W}/b`));
    await t.s().fetchFolders(W);
    expect(t.s().findFolder(`${W}/a/Drafts`)?.tag).toBe('drafts');
    expect(t.s().findFolder(`${W}/b`)?.name).toBe('b');
    expect(t.s().findFolder(`${W}/nope`)).toBeNull();
  });
});

describe('stored sort order', () => {
  it('is written on change and in force at the next start', async () => {
    const storage = new FakeStorage();
    const first = setup(() => {}, storage);
    await first.persist.loaded;
    first.s().setSortBy({ field: 'name', direction: 'asc' });
    await first.persist.flush();
    expect(storage.items.get('explorer')).toBe(
      '{"state":{"sortBy":{"field":"name","direction":"asc"}},"version":0}',
    );
    const second = setup((h) => h.file(`${W}/Drafts/b.velmo`).file(`${W}/Drafts/a.velmo`), storage);
    await second.persist.loaded;
    await second.s().setCurrentFolder(folder(`${W}/Drafts`));
    expect(names(second.s().files)).toEqual(['a', 'b']);
  });

  it.each([
    ['an unknown field', '{"state":{"sortBy":{"field":"size","direction":"asc"}},"version":0}'],
    ['another version', '{"state":{"sortBy":{"field":"name","direction":"asc"}},"version":1}'],
    ['text that is not JSON', '{"state":'],
  ])('%s keeps newest first', async (_, text) => {
    const t = setup(() => {}, new FakeStorage({ explorer: text }));
    await t.persist.loaded;
    expect(t.s().sortBy).toEqual({ field: 'mtime', direction: 'desc' });
  });
});
