import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useAppStateStore } from './appStateStore';
import { createEditorStore } from './editorStore';
import { FakeStorage } from './persistence/testStorage';
import { createSettingsStore, DEFAULT_SETTINGS, type SettingsData } from './settingsStore';

const DEFAULT_TEXT =
  '{"state":{"workspaceDir":null,"darkMode":false,"showGrid":false,"snapToGrid":false,"snapToObjects":false,"showSidebar":true,"exportImageOptions":{"scale":1,"dark":false,"fillBackground":true,"format":"image/png","margin":4}},"version":0}';

const stored = (state: object, version = 0) => JSON.stringify({ state, version });

async function settingsFrom(text?: string) {
  const storage = new FakeStorage(text === undefined ? {} : { 'settings.json': text });
  const store = createSettingsStore(storage);
  await store.persistence.loaded;
  return { store, storage };
}

function settingsData(store: Awaited<ReturnType<typeof settingsFrom>>['store']): SettingsData {
  const s = store.getState();
  return {
    workspaceDir: s.workspaceDir,
    darkMode: s.darkMode,
    showGrid: s.showGrid,
    snapToGrid: s.snapToGrid,
    snapToObjects: s.snapToObjects,
    showSidebar: s.showSidebar,
    exportImageOptions: s.exportImageOptions,
  };
}

beforeEach(() => {
  vi.spyOn(console, 'warn').mockImplementation(() => {});
  vi.spyOn(console, 'error').mockImplementation(() => {});
});
afterEach(() => vi.restoreAllMocks());

describe('SettingsStore', () => {
  it('writes the defaults as one exact line after the first change', async () => {
    const { store, storage } = await settingsFrom();
    store.getState().setDarkMode(true);
    store.getState().setDarkMode(false);
    await store.persistence.flush();
    expect(storage.items.get('settings.json')).toBe(DEFAULT_TEXT);
  });

  it('toggles snapping to the grid and the grid together, writing each time', async () => {
    const { store, storage } = await settingsFrom();
    store.getState().toggleSnapToGrid();
    await store.persistence.flush();
    expect(store.getState()).toMatchObject({ snapToGrid: true, showGrid: true });
    store.getState().toggleSnapToGrid();
    await store.persistence.flush();
    expect(store.getState()).toMatchObject({ snapToGrid: false, showGrid: false });
    expect(storage.writes).toHaveLength(2);
    expect(storage.items.get('settings.json')).toBe(DEFAULT_TEXT);
  });

  it.each([
    ['setWorkspaceDir', ['/home/u/Documents/Velmo'], { workspaceDir: '/home/u/Documents/Velmo' }],
    ['setDarkMode', [true], { darkMode: true }],
    ['toggleSnapToObjects', [], { snapToObjects: true }],
    ['setShowSidebar', [false], { showSidebar: false }],
    [
      'setExportImageOptions',
      [{ scale: 2 }],
      { exportImageOptions: { ...DEFAULT_SETTINGS.exportImageOptions, scale: 2 } },
    ],
    [
      'setExportImageOptions',
      [{ format: 'image/svg+xml', margin: 0 }],
      { exportImageOptions: { ...DEFAULT_SETTINGS.exportImageOptions, format: 'image/svg+xml', margin: 0 } },
    ],
  ] as const)('%s(%j)', async (action, args, change) => {
    const { store } = await settingsFrom();
    (store.getState()[action] as (...a: unknown[]) => void)(...args);
    expect(settingsData(store)).toEqual({ ...DEFAULT_SETTINGS, ...change });
  });

  const dflt = DEFAULT_SETTINGS;
  const opts = DEFAULT_SETTINGS.exportImageOptions;
  it.each([
    ['one valid field', stored({ darkMode: true }), { ...dflt, darkMode: true }],
    ['another version', stored({ darkMode: true }, 1), dflt],
    [
      'an absolute workspace folder',
      stored({ workspaceDir: '/srv/work' }),
      { ...dflt, workspaceDir: '/srv/work' },
    ],
    [
      'a relative workspace folder',
      stored({ workspaceDir: 'work', darkMode: true }),
      { ...dflt, darkMode: true },
    ],
    ['a workspace folder that is not text', stored({ workspaceDir: 5 }), dflt],
    [
      'a scale out of range',
      stored({ exportImageOptions: { ...opts, scale: 1e6, margin: 8 } }),
      { ...dflt, exportImageOptions: { ...opts, margin: 8 } },
    ],
    [
      'a margin out of range',
      stored({ exportImageOptions: { ...opts, margin: -4, scale: 2 } }),
      { ...dflt, exportImageOptions: { ...opts, scale: 2 } },
    ],
    ['an unknown format', stored({ exportImageOptions: { ...opts, format: 'image/gif' } }), dflt],
    [
      'export options missing fields',
      stored({ exportImageOptions: { scale: 2 } }),
      { ...dflt, exportImageOptions: { ...opts, scale: 2 } },
    ],
    ['export options that are not a record', stored({ exportImageOptions: 'big' }), dflt],
    [
      'a key named like an action',
      stored({ toggleSnapToGrid: true, snapToGrid: true, showGrid: true }),
      { ...dflt, snapToGrid: true, showGrid: true },
    ],
  ])('loading %s', async (_case, text, expected) => {
    const { store } = await settingsFrom(text);
    expect(settingsData(store)).toEqual(expected);
    expect(typeof store.getState().toggleSnapToGrid).toBe('function');
  });

  it('keeps stored fields it does not know', async () => {
    const { store, storage } = await settingsFrom(stored({ language: 'fr', darkMode: true }));
    store.getState().setShowSidebar(false);
    await store.persistence.flush();
    expect(JSON.parse(storage.items.get('settings.json')!).state).toMatchObject({
      language: 'fr',
      darkMode: true,
      showSidebar: false,
    });
  });
});

describe('EditorStore', () => {
  const entry = {
    name: 'Plan',
    fullPath: '/home/u/Velmo/Plan.velmo',
    readonly: false,
    modifiedAt: '2026-12-17T09:00:00.000Z',
  };

  function editorFrom(text?: string) {
    const storage = new FakeStorage(text === undefined ? {} : { editor: text });
    return { store: createEditorStore(storage), storage };
  }

  it('writes only the working file', async () => {
    const { store, storage } = editorFrom();
    await store.persistence.loaded;
    store.getState().setWorkingFile({ ...entry, modifiedAt: new Date('2026-12-17T09:00:00Z') }, 'doc');
    store.getState().setModified(true);
    store.getState().setSelection([{ id: 's1' }]);
    await store.persistence.flush();
    expect(storage.items.get('editor')).toBe(
      '{"state":{"workingFile":{"name":"Plan","fullPath":"/home/u/Velmo/Plan.velmo","readonly":false,"modifiedAt":"2026-12-17T09:00:00.000Z"}},"version":0}',
    );
  });

  it.each([
    ['a stored working file', { workingFile: entry }, entry],
    ['no working file', { workingFile: null }, null],
    ['a relative path', { workingFile: { ...entry, fullPath: 'Plan.velmo' } }, null],
    ['a path that is not text', { workingFile: { ...entry, fullPath: 42 } }, null],
    ['a record without a name', { workingFile: { fullPath: '/a.velmo' } }, null],
  ])('restores %s', async (_case, state, expected) => {
    const { store } = editorFrom(stored({ ...state, doc: { evil: true }, modified: true }));
    await store.persistence.loaded;
    expect(store.getState().workingFile).toEqual(expected);
    expect(store.getState()).toMatchObject({ doc: null, modified: false });
  });
});

describe('AppStateStore', () => {
  it.each([
    ['setPlatform', 'linux', 'platform'],
    ['setAppReady', true, 'appReady'],
    ['setShowSettings', true, 'showSettings'],
  ] as const)('%s sets %s', (action, value, field) => {
    const before = useAppStateStore.getState()[field];
    (useAppStateStore.getState()[action] as (v: unknown) => void)(value);
    expect(useAppStateStore.getState()[field]).toBe(value);
    expect(before).not.toBe(value);
  });
});
