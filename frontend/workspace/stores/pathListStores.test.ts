import { describe, expect, it } from 'vitest';
import { FakeStorage, settle } from '../../app/stores/persistence/testStorage';
import { MemoryHost } from '../files/testing/memoryHost';
import { createWorkspaceFiles } from '../files/workspaceFiles';
import { pathListSchema, replacePrefix } from './pathList';
import { createFavoritesStore, createRecentsStore, MAX_RECENTS } from './pathListStores';
import { createWorkspaceConfigStorage } from './workspaceConfigStorage';

const W = '/w';
const separator = () => '/';
const envelope = (files: string[]) => JSON.stringify({ state: { files }, version: 0 });

async function recentsOver(storage: FakeStorage) {
  const recents = createRecentsStore({ storage, separator });
  await recents.persist.loaded;
  return recents;
}

describe('recents', () => {
  it('keeps the newest 20, moving a re-added path to the front', async () => {
    const { store } = await recentsOver(new FakeStorage());
    for (let i = 1; i <= 21; i++) store.getState().addToRecents(`/w/${i}.velmo`);
    expect(store.getState().files).toHaveLength(MAX_RECENTS);
    expect(store.getState().files[0]).toBe('/w/21.velmo');
    expect(store.getState().files).not.toContain('/w/1.velmo');
    store.getState().addToRecents('/w/10.velmo');
    expect(store.getState().files.slice(0, 2)).toEqual(['/w/10.velmo', '/w/21.velmo']);
    expect(store.getState().files).toHaveLength(MAX_RECENTS);
    expect(store.getState().files.filter((p) => p === '/w/10.velmo')).toHaveLength(1);
  });

  it('removes, replaces and follows folder moves', async () => {
    const { store } = await recentsOver(new FakeStorage());
    const s = () => store.getState();
    ['/w/AB/y.velmo', '/w/A/x.velmo', '/w/A', '/w/b.velmo'].forEach((p) => s().addToRecents(p));
    s().replaceRecentItem('/w/b.velmo', '/w/c.velmo');
    s().replacePath('/w/A', '/w/B');
    expect(s().files).toEqual(['/w/c.velmo', '/w/B', '/w/B/x.velmo', '/w/AB/y.velmo']);
    s().removeFromRecents('/w/B');
    expect(s().files).toEqual(['/w/c.velmo', '/w/B/x.velmo', '/w/AB/y.velmo']);
  });

  it('writes the whole list after each change in the stored envelope', async () => {
    const storage = new FakeStorage();
    const { store, persist } = await recentsOver(storage);
    store.getState().addToRecents('/w/a.velmo');
    store.getState().addToRecents('/w/b.velmo');
    await persist.flush();
    expect(storage.items.get('recents.json')).toBe(
      '{"state":{"files":["/w/b.velmo","/w/a.velmo"]},"version":0}',
    );
  });

  it.each([
    ['keeps a clean list', ['/w/a.velmo', '/w/b.velmo'], ['/w/a.velmo', '/w/b.velmo']],
    ['drops relative paths and non-texts', ['a.velmo', 7, null, { p: 1 }, '/w/a.velmo'], ['/w/a.velmo']],
    [
      'drops duplicates, keeping the first',
      ['/w/a.velmo', '/w/b.velmo', '/w/a.velmo'],
      ['/w/a.velmo', '/w/b.velmo'],
    ],
    ['drops paths holding NUL', ['/w/a\u0000.velmo', '/w/b.velmo'], ['/w/b.velmo']],
    [
      'caps a long list',
      Array.from({ length: 30 }, (_, i) => `/w/${i}.velmo`),
      Array.from({ length: 20 }, (_, i) => `/w/${i}.velmo`),
    ],
  ])('loading %s', async (_, stored, expected) => {
    const storage = new FakeStorage({
      'recents.json': JSON.stringify({ state: { files: stored }, version: 0 }),
    });
    const { store } = await recentsOver(storage);
    expect(store.getState().files).toEqual(expected);
    expect(storage.writes).toEqual([]);
  });

  it.each([
    ['a list that is not a list', '{"state":{"files":"nope"},"version":0}'],
    ['another version', '{"state":{"files":["/w/x.velmo"]},"version":1}'],
  ])('loading %s keeps the defaults', async (_, text) => {
    const { store } = await recentsOver(new FakeStorage({ 'recents.json': text }));
    expect(store.getState().files).toEqual([]);
  });

  it('the schema is usable on its own', () => {
    expect(pathListSchema(2).parse(['/a', '/a', 'b', '/c', '/d'])).toEqual(['/a', '/c']);
    expect(replacePrefix(['C:\\w\\A\\x', 'C:\\w\\AB'], 'C:\\w\\A', 'C:\\w\\B', '\\')).toEqual([
      'C:\\w\\B\\x',
      'C:\\w\\AB',
    ]);
  });
});

describe('favourites', () => {
  it('adds newest first without a limit; both replace names do the same', async () => {
    const storage = new FakeStorage();
    const { store, persist } = createFavoritesStore({ storage, separator });
    await persist.loaded;
    const s = () => store.getState();
    for (let i = 0; i < 25; i++) s().addToFavorites(`/w/${i}.velmo`);
    s().addToFavorites('/w/3.velmo');
    expect(s().files).toHaveLength(25);
    expect(s().files[0]).toBe('/w/3.velmo');
    s().updateFavoriteItem('/w/3.velmo', '/w/three.velmo');
    s().replaceFavoriteItem('/w/4.velmo', '/w/four.velmo');
    s().removeFromFavorites('/w/5.velmo');
    expect(s().files.slice(0, 1)).toEqual(['/w/three.velmo']);
    expect(s().files).toContain('/w/four.velmo');
    expect(s().files).not.toContain('/w/5.velmo');
    await persist.flush();
    expect(JSON.parse(storage.items.get('favorites.json') ?? '').state.files).toEqual(s().files);
  });
});

describe('list files in the workspace', () => {
  function workspace(build: (host: MemoryHost) => void = () => {}) {
    const host = new MemoryHost();
    build(host);
    let dir: string | null = null;
    const warnings: string[] = [];
    const files = createWorkspaceFiles(host, { workspaceRoot: () => dir });
    const storage = createWorkspaceConfigStorage({
      files,
      workspaceDir: () => dir,
      log: (m) => warnings.push(m),
    });
    return { host, storage, warnings, setDir: (d: string | null) => (dir = d) };
  }

  it('before the workspace is known, loading warns and keeps the list empty; set-up then loads it', async () => {
    const ws = workspace((h) => h.file(`${W}/.velmo/recents.json`, envelope(['/w/a.velmo'])));
    const { store, persist } = createRecentsStore({ storage: ws.storage, separator });
    await persist.loaded;
    expect(store.getState().files).toEqual([]);
    expect(ws.warnings).toEqual(['Failed to read state from file: recents.json']);
    ws.setDir(W);
    await store.getState().rehydrate();
    expect(store.getState().files).toEqual(['/w/a.velmo']);
  });

  it('lays out the workspace and writes the list into .velmo', async () => {
    const ws = workspace();
    ws.setDir(W);
    const { store, persist } = createRecentsStore({ storage: ws.storage, separator });
    await persist.loaded;
    store.getState().addToRecents('/w/Drafts/a.velmo');
    await persist.flush();
    expect(ws.host.text(`${W}/.velmo/recents.json`)).toBe(envelope(['/w/Drafts/a.velmo']));
    expect(ws.host.tree(W)).toContain(`${W}/Drafts`);
    // The missing file was reported when loading; the write went through.
    expect(ws.warnings).toEqual(['Failed to read state from file: recents.json']);
  });

  it('loading from a workspace not laid out yet finds an empty list and creates no folder', async () => {
    const ws = workspace();
    ws.setDir(W);
    const { store, persist } = createRecentsStore({ storage: ws.storage, separator });
    await persist.loaded;
    expect(store.getState().files).toEqual([]);
    expect(ws.host.calls).not.toContain('mkdir');
    expect(ws.host.tree('/').filter((path) => path.startsWith(W))).toEqual([]);
  });

  it('many quick changes end with the newest list on disk', async () => {
    const ws = workspace();
    ws.setDir(W);
    const { store, persist } = createRecentsStore({ storage: ws.storage, separator });
    await persist.loaded;
    for (let i = 0; i < 40; i++) store.getState().addToRecents(`/w/${i}.velmo`);
    await persist.flush();
    const writes = ws.host.calls.filter((c) => c === 'writeTextFile').length;
    expect(writes).toBeLessThan(40);
    expect(JSON.parse(ws.host.text(`${W}/.velmo/recents.json`) ?? '').state.files).toEqual(
      store.getState().files,
    );
  });

  it('an unreadable list file is never overwritten', async () => {
    const original = envelope(['/w/keep.velmo']);
    const ws = workspace((h) =>
      h.file(`${W}/.velmo/recents.json`, original).deny(`${W}/.velmo/recents.json`),
    );
    ws.setDir(W);
    const { store, persist } = createRecentsStore({ storage: ws.storage, separator });
    await persist.loaded;
    expect(store.getState().files).toEqual([]);
    store.getState().addToRecents('/w/new.velmo');
    await persist.flush();
    await settle();
    // The unreadable file was moved aside whole before anything was written.
    const aside = ws.host.tree(`${W}/.velmo`).filter((p) => p.includes('recents.json.corrupt-'));
    expect(aside).toHaveLength(1);
    expect(ws.host.text(aside[0] ?? '')).toBe(original);
    expect(ws.host.text(`${W}/.velmo/recents.json`)).toBe(envelope(['/w/new.velmo']));
  });

  it('a workspace without list files keeps the lists in memory and writes them at the next change', async () => {
    const ws = workspace((h) =>
      h.file(`/one/.velmo/recents.json`, envelope(['/one/a.velmo'])).folder('/two'),
    );
    ws.setDir('/one');
    const { store, persist } = createRecentsStore({ storage: ws.storage, separator });
    await persist.loaded;
    ws.setDir('/two');
    await store.getState().rehydrate();
    expect(store.getState().files).toEqual(['/one/a.velmo']);
    expect(ws.host.text('/two/.velmo/recents.json')).toBeUndefined();
    store.getState().addToRecents('/two/b.velmo');
    await persist.flush();
    expect(ws.host.text('/two/.velmo/recents.json')).toBe(envelope(['/two/b.velmo', '/one/a.velmo']));
  });

  it('reports failed writes and removals without throwing', async () => {
    const ws = workspace();
    await ws.storage.setItem('recents.json', '{}');
    await ws.storage.removeItem('recents.json');
    expect(ws.warnings).toEqual([
      'Failed to write state to file: recents.json',
      'Failed to remove state file: recents.json',
    ]);
  });
});
