import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { create } from 'zustand';
import { createMenuStore, type EditorMenuFacts } from '../menus';
import type { AppState } from '../stores/appStateStore';
import { createEditorStore } from '../stores/editorStore';
import { useKeyHintStore } from '../stores/keyHintStore';
import { FakeStorage } from '../stores/persistence/testStorage';
import { createSettingsStore } from '../stores/settingsStore';
import { createFileEntry } from '../../workspace/files/fileEntry';
import { MemoryHost } from '../../workspace/files/testing/memoryHost';
import { createWorkspaceFiles } from '../../workspace/files/workspaceFiles';
import { sessionFiles } from '../files/sessionFiles';
import { TextEditor, docText, settle } from '../files/testing/sessionHarness';
import {
  ApplicationController,
  type ControllerEditor,
  type ControllerHost,
  type ControllerOptions,
  type ViewState,
  type WorkspacePort,
} from './applicationController';
import { registerShellCommands } from './shellCommands';

const HOME = '/home/ada';
const DOCUMENTS = '/home/ada/Documents';

interface Rig {
  app: ApplicationController;
  calls: string[];
  host: ControllerHost & { closeHandler?: () => void };
  workspace: WorkspacePort & { existing: Set<string> };
  settingsStorage: FakeStorage;
  stores: ReturnType<typeof makeStores>;
  log: ReturnType<typeof vi.fn>;
  notices: string[];
}

function makeStores(settingsStorage: FakeStorage) {
  const appState = create<AppState>()((set) => ({
    platform: 'unknown',
    appReady: false,
    showSettings: false,
    setPlatform: (platform) => set({ platform }),
    setAppReady: (appReady) => set({ appReady }),
    setShowSettings: (showSettings) => set({ showSettings }),
  }));
  const view = create<ViewState>()((set) => ({
    view: 'editor',
    currentFolder: null,
    sortBy: { field: 'name', direction: 'asc' },
    setView: (v) => set({ view: v }),
    setCurrentFolder: async (currentFolder) => set({ currentFolder }),
  }));
  return {
    appState,
    settings: createSettingsStore(settingsStorage),
    editor: createEditorStore(new FakeStorage()),
    menus: createMenuStore(),
    keyHints: useKeyHintStore,
    view,
  };
}

// A page window reduced to its listeners.
function fakeWindow() {
  const listeners = new Map<string, ((event: Event) => void)[]>();
  return {
    addEventListener: (type: string, listener: (event: Event) => void) =>
      listeners.set(type, [...(listeners.get(type) ?? []), listener]),
    dispatch: (type: string) => {
      const event = { type, defaultPrevented: false, preventDefault: () => (event.defaultPrevented = true) };
      for (const l of listeners.get(type) ?? []) l(event as unknown as Event);
      return event.defaultPrevented;
    },
  };
}

function fakeDocument() {
  return {
    activeElement: null,
    querySelector: () => null,
    body: { addEventListener: vi.fn(), removeEventListener: vi.fn() },
  } as unknown as Document;
}

function rig(
  settingsText?: string,
  options: { holdSettings?: boolean; extra?: Partial<ControllerOptions> } = {},
) {
  const calls: string[] = [];
  const notices: string[] = [];
  const settingsStorage = new FakeStorage(
    settingsText === undefined ? {} : { 'settings.json': settingsText },
  );
  settingsStorage.holdReads = options.holdSettings ?? false;
  const stores = makeStores(settingsStorage);
  const host: Rig['host'] = {
    onCloseRequested: async (handler) => {
      calls.push('listen close');
      host.closeHandler = handler;
    },
    destroyWindow: async () => calls.push('destroy'),
    setTheme: async (theme) => calls.push(`theme ${theme}`),
    documentDir: async () => DOCUMENTS,
    homeDir: async () => HOME,
    confirm: vi.fn(async () => true),
    exit: async () => calls.push('exit'),
    openDevtools: async () => calls.push('devtools'),
    notifyError: (text) => notices.push(text),
  };
  const workspace: Rig['workspace'] = {
    existing: new Set(),
    separator: () => '/',
    ensureWorkspace: async (dir) => void calls.push(`ensure ${dir}`),
    loadWorkspace: async (dir) => void calls.push(`load ${dir}`),
    existsFile: async (path) => workspace.existing.has(path),
    folderEntry: (fullPath, tag) => createFileEntry({ fullPath, isDirectory: true, tag }),
  };
  const log = vi.fn();
  const win = fakeWindow();
  const disk = new MemoryHost().folder('/w/Drafts');
  const app = new ApplicationController({
    platform: 'linux',
    host,
    workspace,
    stores,
    files: sessionFiles(createWorkspaceFiles(disk, { workspaceRoot: () => '/w' }), disk),
    autoSaverClock: { now: () => 0, setInterval: () => 0 },
    setupFonts: async () => void calls.push('fonts'),
    workspaceFolderName: 'Velmo',
    registerCommands: (a) => {
      calls.push('register');
      registerShellCommands(a);
    },
    log,
    win,
    doc: fakeDocument(),
    ...options.extra,
  });
  return { app, calls, host, workspace, settingsStorage, stores, log, notices, win, disk };
}

// An editor whose document has the given menu facts (pages p0, p1, …; shapes s0, s1, …).
function fakeEditor(facts: Partial<EditorMenuFacts> = {}, calls: string[] = []): ControllerEditor {
  const doc = new TextEditor();
  const f: EditorMenuFacts = {
    pageCount: 1,
    pageIndex: 0,
    canUndo: false,
    canRedo: false,
    selection: { count: 0, anyGroup: false, allLocked: false, allHidden: false, allContainable: false },
    ...facts,
  };
  const pages = Array.from({ length: f.pageCount }, (_, i) => `p${i}`);
  return {
    getDoc: () => doc.getDoc(),
    saveToBytes: () => doc.saveToBytes(),
    loadFromBytes: (bytes) => doc.loadFromBytes(bytes),
    newDoc: () => calls.push('newDoc'),
    fitToScreen: () => calls.push('fitToScreen'),
    fit: () => calls.push('fit'),
    getPages: () => pages,
    getCurrentPage: () => pages[f.pageIndex] ?? null,
    canUndo: () => f.canUndo,
    canRedo: () => f.canRedo,
    selection: { facts: () => f.selection },
  };
}

const settingsWith = (state: object) => JSON.stringify({ state, version: 0 });

beforeEach(() => {
  vi.spyOn(console, 'warn').mockImplementation(() => {});
  vi.spyOn(console, 'error').mockImplementation(() => {});
  vi.spyOn(console, 'log').mockImplementation(() => {});
});
afterEach(() => vi.restoreAllMocks());

describe('ApplicationController set-up', () => {
  it('runs its steps in order and reads the settings only after they have loaded', async () => {
    const r = rig(settingsWith({ darkMode: true, workspaceDir: '/data/work' }), { holdSettings: true });
    const done = r.app.setup();
    await new Promise((resolve) => setTimeout(resolve, 5));
    // Still waiting for settings.json: the interface's faces are loading, nothing that reads the
    // settings has run.
    expect(r.calls).toEqual(['listen close', 'fonts']);
    expect(r.stores.settings.getState().workspaceDir).toBeNull();
    r.settingsStorage.items.set(
      'settings.json',
      settingsWith({ darkMode: true, workspaceDir: '/data/work' }),
    );
    r.settingsStorage.finishRead();
    await done;
    expect(r.calls).toEqual([
      'listen close',
      'fonts',
      'theme dark',
      'ensure /data/work',
      'load /data/work',
      'register',
    ]);
    expect(r.stores.appState.getState().platform).toBe('linux');
    // The user's folder was honoured, not replaced by the default.
    expect(r.stores.settings.getState().workspaceDir).toBe('/data/work');
    expect(r.app.keymaps.getKeymap().get('ctrl-n')).toBe('file:new');
    expect(r.stores.keyHints.getState().formattedKeys.get('tool:ellipse')).toBe('O');
    const context = r.stores.menus.getState().menus.context ?? [];
    expect(context.find((item) => item.id === 'edit.copy')).toMatchObject({
      enabled: true,
      checked: false,
      subtext: 'Ctrl+C',
    });
    expect(r.app.startupProblems).toEqual([]);
  });

  it.each([
    [
      'fonts',
      ['listen close', 'fonts', 'theme light', `ensure ${DOCUMENTS}/Velmo`, `load ${DOCUMENTS}/Velmo`],
    ],
    [
      'theme',
      ['listen close', 'fonts', 'theme light', `ensure ${DOCUMENTS}/Velmo`, `load ${DOCUMENTS}/Velmo`],
    ],
    ['workspace', ['listen close', 'fonts', 'theme light', `ensure ${DOCUMENTS}/Velmo`]],
  ])('a slow %s step holds back no step that does not need it, only the commands', async (which, before) => {
    const r = rig();
    let release = () => {};
    const held = new Promise<void>((resolve) => (release = resolve));
    const holding = (call: string) => async () => {
      r.calls.push(call);
      await held;
    };
    const options = (r.app as unknown as { options: { setupFonts: () => Promise<void> } }).options;
    if (which === 'fonts') options.setupFonts = holding('fonts');
    if (which === 'theme') r.host.setTheme = (theme) => holding(`theme ${theme}`)();
    if (which === 'workspace') r.workspace.ensureWorkspace = (dir) => holding(`ensure ${dir}`)();
    const done = r.app.setup();
    await new Promise((resolve) => setTimeout(resolve, 5));
    expect(r.calls).toEqual(before);
    release();
    await done;
    expect(r.calls.at(-1)).toBe('register');
    expect(r.app.startupProblems).toEqual([]);
  });

  it.each([
    ['fonts', 'Failed to load fonts'],
    ['theme', 'Failed to set the window theme'],
    ['workspace', 'Failed to load workspace'],
  ])('a failing %s step is logged and set-up goes on', async (which, text) => {
    const r = rig();
    const boom = new Error(which);
    if (which === 'fonts')
      (r.app as unknown as { options: { setupFonts: () => Promise<void> } }).options.setupFonts = () =>
        Promise.reject(boom);
    if (which === 'theme') r.host.setTheme = () => Promise.reject(boom);
    if (which === 'workspace') r.workspace.ensureWorkspace = () => Promise.reject(boom);
    await r.app.setup();
    expect(r.log).toHaveBeenCalledWith(text, boom);
    expect(r.app.startupProblems).toEqual([text]);
    expect(r.calls.at(-1)).toBe('register');
    expect(r.app.commands.commandEntries.has('file:quit')).toBe(true);
  });

  it.each([
    ['no folder stored: Velmo in Documents', null, true, `${DOCUMENTS}/Velmo`, false],
    ['a stored folder is kept', '/data/work', true, '/data/work', false],
    ['a folder inside home needs no question', `${HOME}/notes`, true, `${HOME}/notes`, false],
    ['the root folder, confirmed', '/', true, '/', true],
    ['the root folder, refused: the default instead', '/', false, `${DOCUMENTS}/Velmo`, true],
    ['the home folder, confirmed', HOME, true, HOME, true],
    ['the home folder with a slash, refused', `${HOME}/`, false, `${DOCUMENTS}/Velmo`, true],
  ])('workspace: %s', async (_name, stored, agree, expected, asked) => {
    const r = rig(stored === null ? undefined : settingsWith({ workspaceDir: stored }));
    vi.mocked(r.host.confirm).mockResolvedValue(agree);
    await r.app.setup();
    expect(r.host.confirm).toHaveBeenCalledTimes(asked ? 1 : 0);
    expect(r.calls.filter((c) => c.startsWith('ensure'))).toEqual([`ensure ${expected}`]);
    expect(r.stores.settings.getState().workspaceDir).toBe(expected);
    expect(r.app.getDraftsDir()).toBe(`${expected}/Drafts`);
  });

  it.each([
    {
      name: 'saved first, then set up and stored',
      saved: true,
      ensure: 'ok',
      agree: true,
      dir: '/data/next',
      stored: '/data/next',
      calls: ['save', 'ensure /data/next', 'load /data/next'],
      result: true,
    },
    {
      name: 'changes that could not be saved and were kept stop the switch',
      saved: false,
      ensure: 'ok',
      agree: true,
      dir: '/data/next',
      stored: '/w',
      calls: ['save'],
      result: false,
    },
    {
      name: 'a folder that cannot be set up is not stored',
      saved: true,
      ensure: 'fail',
      agree: true,
      dir: '/data/next',
      stored: '/w',
      calls: ['save'],
      result: 'read-only',
    },
    {
      name: 'a declined root folder changes nothing',
      saved: true,
      ensure: 'ok',
      agree: false,
      dir: '/',
      stored: '/w',
      calls: ['save'],
      result: false,
    },
  ])('switching the workspace: $name', async ({ saved, ensure, agree, dir, stored, calls, result }) => {
    const r = rig(settingsWith({ workspaceDir: '/w' }));
    await r.app.setup();
    r.calls.length = 0;
    vi.spyOn(r.app.saves, 'saveBeforeSwitch').mockImplementation(async () => {
      r.calls.push('save');
      return saved;
    });
    if (ensure === 'fail') r.workspace.ensureWorkspace = () => Promise.reject(new Error('read-only'));
    vi.mocked(r.host.confirm).mockResolvedValue(agree);
    const outcome = await r.app.switchWorkspace(dir).catch((error: Error) => error.message);
    expect(outcome).toBe(result);
    expect(r.calls).toEqual(calls);
    expect(r.stores.settings.getState().workspaceDir).toBe(stored);
  });

  it('derives the workspace paths and special folders from the setting', async () => {
    const r = rig(settingsWith({ workspaceDir: '/w' }));
    await r.app.setup();
    expect([
      r.app.getDraftsDir(),
      r.app.getTrashDir(),
      r.app.getRecentsPath(),
      r.app.getFavoritesPath(),
    ]).toEqual(['/w/Drafts', '/w/.trash', '/w/.velmo/recents.json', '/w/.velmo/favorites.json']);
    expect(r.app.getRecentsFolder()).toMatchObject({
      fullPath: '/w/.velmo/recents.json',
      isDirectory: true,
      tag: 'recents',
    });
  });

  it('prevents the page defaults for drops and the context menu, and fits the editor on resize', async () => {
    const r = rig();
    await r.app.setup();
    const editorCalls: string[] = [];
    r.app.editor = fakeEditor({}, editorCalls);
    expect(['dragover', 'drop', 'contextmenu'].map((t) => r.win.dispatch(t))).toEqual([true, true, true]);
    r.win.dispatch('resize');
    expect(editorCalls).toEqual(['fit']);
  });
});

describe('ApplicationController close request', () => {
  it.each([
    ['with nothing to save', false, false, true],
    ['after a failed save, the user keeps the changes: the window stays', true, false, false],
    ['after a failed save, the user lets the changes go', true, true, true],
  ])('%s', async (_name, failing, discard, destroyed) => {
    const r = rig();
    await r.app.wiring();
    r.app.editor = fakeEditor();
    if (failing) {
      // A remembered file the document shown was not opened from: never written.
      r.stores.editor.getState().setWorkingFile({ fullPath: '/w/Drafts/P.velmo', name: 'P' }, null);
      r.app.saves.noteEdit();
    }
    vi.mocked(r.host.confirm).mockResolvedValue(discard);
    r.host.closeHandler?.();
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(r.calls.includes('destroy')).toBe(destroyed);
    expect(vi.mocked(r.host.confirm).mock.calls.map((c) => c[0])).toEqual(
      failing ? ['Changes could not be saved. Discard them?'] : [],
    );
    expect(r.disk.text('/w/Drafts/P.velmo')).toBeUndefined();
  });
});

describe('ApplicationController.appReady', () => {
  async function ready(
    workingFile: string | null,
    options: { exists?: boolean; open?: 'ok' | 'fails' | 'missing'; extra?: Partial<ControllerOptions> } = {},
  ) {
    const r = rig(settingsWith({ workspaceDir: '/w' }), { extra: options.extra });
    await r.app.setup();
    if (workingFile) r.stores.editor.getState().setWorkingFile({ fullPath: workingFile, name: 'Plan' }, null);
    if (options.exists) r.workspace.existing.add(workingFile ?? '');
    const opened: unknown[] = [];
    if (workingFile && options.open === 'ok') r.disk.file(workingFile, docText('plan'));
    if (options.open !== 'missing')
      r.app.commands.register('file:open', 'Open a file.', {}, async (args) => {
        opened.push(args);
        if (options.open === 'fails') throw new Error('bad file');
        if (workingFile) await r.app.saves.open(workingFile);
      });
    return { r, opened };
  }

  it('starts a blank fitted document, refreshes the menus, then reopens, then is ready', async () => {
    const { r } = await ready(null);
    const order: string[] = [];
    r.stores.menus.subscribe(() => order.push('menus'));
    r.stores.view.subscribe((s) => order.push(`view ${s.view}`));
    r.stores.appState.subscribe((s) => order.push(`ready ${s.appReady}`));
    await r.app.appReady(fakeEditor({}, order));
    expect(order).toEqual(['newDoc', 'fitToScreen', 'menus', 'view editor', 'view folder', 'ready true']);
    expect(r.stores.view.getState().currentFolder).toMatchObject({
      fullPath: '/w/Drafts',
      isDirectory: true,
      tag: 'drafts',
    });
  });

  it("shows the reopened document only after its faces, takes input after the new shapes' faces, then hands over", async () => {
    const order: string[] = [];
    let releaseStyleFaces = () => {};
    const { r } = await ready('/w/Plan.velmo', {
      exists: true,
      open: 'ok',
      extra: {
        loadDocumentFaces: async (bytes) => {
          order.push(`document faces for ${new TextDecoder().decode(bytes)}`);
          await settle();
          order.push('document faces in');
        },
        loadStyleFaces: () => new Promise<void>((resolve) => (releaseStyleFaces = resolve)),
        onReady: () => order.push('on ready'),
      },
    });
    r.stores.appState.subscribe((s) => order.push(`ready ${s.appReady}`));
    const editor = fakeEditor();
    const load = editor.loadFromBytes;
    editor.loadFromBytes = (bytes) => {
      order.push('load');
      load(bytes);
    };
    const readyDone = r.app.appReady(editor);
    await vi.waitFor(() => expect(order).toContain('load'));
    await settle();
    // The document is shown; the editor waits for the new shapes' faces.
    expect(r.stores.appState.getState().appReady).toBe(false);
    releaseStyleFaces();
    await readyDone;
    expect(order).toEqual([
      `document faces for ${docText('plan')}`,
      'document faces in',
      'load',
      'ready true',
      'on ready',
    ]);
    expect(editor.getDoc()).toBe('plan');
  });

  it.each(['arrives', 'fails'])(
    'takes input only once the text editing chunk has settled: it %s',
    async (outcome) => {
      let settleChunk = () => {};
      const { r } = await ready(null, {
        extra: {
          loadTextEditing: () =>
            new Promise<void>((resolve, reject) => {
              settleChunk = () => (outcome === 'arrives' ? resolve() : reject(new Error('no chunk')));
            }),
        },
      });
      const readyDone = r.app.appReady(fakeEditor());
      await settle();
      expect(r.stores.appState.getState().appReady).toBe(false);
      settleChunk();
      await readyDone;
      expect(r.stores.appState.getState().appReady).toBe(true);
      expect(r.log.mock.calls.map(([message]) => message)).toEqual(
        outcome === 'arrives' ? [] : ['Failed to load the text editor'],
      );
    },
  );

  it('runs once when mounted twice, keeping the latest editor', async () => {
    const { r } = await ready(null);
    const first: string[] = [];
    const second: string[] = [];
    const a = r.app.appReady(fakeEditor({}, first));
    const secondEditor = fakeEditor({}, second);
    const b = r.app.appReady(secondEditor);
    await Promise.all([a, b]);
    expect(first).toEqual(['newDoc', 'fitToScreen']);
    expect(second).toEqual([]);
    expect(r.app.editor).toBe(secondEditor);
  });

  it.each([
    ['no working file: Drafts', null, { exists: false, open: 'ok' }, 'folder', null, []],
    [
      'an existing file is opened and the editor view stays',
      '/w/Plan.velmo',
      { exists: true, open: 'ok' },
      'editor',
      '/w/Plan.velmo',
      [],
    ],
    [
      'a missing file: Drafts, no message, record cleared',
      '/w/Gone.velmo',
      { exists: false, open: 'ok' },
      'folder',
      null,
      [],
    ],
    [
      'a file that fails to open: message, record cleared, Drafts',
      '/w/Bad.velmo',
      { exists: true, open: 'fails' },
      'folder',
      null,
      ['Failed to open file: /w/Bad.velmo'],
    ],
    [
      'no open command yet: the record is kept for later',
      '/w/Plan.velmo',
      { exists: true, open: 'missing' },
      'folder',
      '/w/Plan.velmo',
      [],
    ],
  ] as const)('reopen: %s', async (_name, file, options, view, kept, notices) => {
    const { r, opened } = await ready(file, options);
    await r.app.appReady(fakeEditor());
    expect(r.stores.view.getState().view).toBe(view);
    expect(r.stores.editor.getState().workingFile?.fullPath ?? null).toBe(kept);
    expect(r.notices).toEqual(notices);
    expect(opened).toEqual(options.exists && options.open !== 'missing' ? [{}] : []);
    expect(r.stores.appState.getState().appReady).toBe(true);
  });
});

describe('ApplicationController.updateMenu', () => {
  it('is silent before an editor exists', async () => {
    const r = rig();
    await r.app.setup();
    const writes = vi.fn();
    r.stores.menus.subscribe(writes);
    r.stores.settings.getState().toggleSnapToGrid();
    expect(writes).not.toHaveBeenCalled();
    expect(r.log).not.toHaveBeenCalled();
  });

  it('applies all item states in one store write after a command', async () => {
    const r = rig();
    await r.app.setup();
    r.app.editor = fakeEditor({
      selection: { count: 1, anyGroup: true, allLocked: true, allHidden: false, allContainable: false },
    });
    const writes = vi.fn();
    r.stores.menus.subscribe(writes);
    await r.app.commands.execute('view:snap-to-grid');
    // One write from the settings change; the refresh after the command finds every state shown
    // already and writes nothing.
    expect(writes).toHaveBeenCalledTimes(1);
    r.app.updateMenu();
    expect(writes).toHaveBeenCalledTimes(1);
    const context = r.stores.menus.getState().menus.context ?? [];
    const state = (id: string) => context.find((item) => item.id === id);
    expect(state('view.snap-to-grid')?.checked).toBe(true);
    expect(state('shape.lock')).toMatchObject({ enabled: true, checked: true });
    expect(state('shape.ungroup')?.enabled).toBe(true);
    expect(state('shape.group')?.enabled).toBe(false);
  });

  it('logs a failing editor read and leaves the states alone', async () => {
    const r = rig();
    await r.app.setup();
    const boom = new Error('no history');
    r.app.editor = {
      ...fakeEditor(),
      canUndo: () => {
        throw boom;
      },
    };
    const before = r.stores.menus.getState().menus;
    r.app.updateMenu();
    expect(r.stores.menus.getState().menus).toBe(before);
    expect(r.log).toHaveBeenCalledWith('Failed to update UI state:', boom);
  });
});

describe('shell commands', () => {
  it('dark mode sets the window theme first, then the setting', async () => {
    const r = rig();
    await r.app.setup();
    await r.app.commands.execute('view:dark-mode');
    expect(r.calls.slice(-1)).toEqual(['theme dark']);
    expect(r.stores.settings.getState().darkMode).toBe(true);
  });

  it('toggling the sidebar fits the editor', async () => {
    const r = rig();
    await r.app.setup();
    const calls: string[] = [];
    r.app.editor = fakeEditor({}, calls);
    await r.app.commands.execute('view:toggle-sidebar');
    expect([r.stores.settings.getState().showSidebar, calls]).toEqual([false, ['fit']]);
  });

  it.each([
    ['with nothing to save: exits after the delay', false, true],
    ['after a failed save the user keeps the changes: no exit', true, false],
  ])('quit %s', async (_name, failing, exits) => {
    vi.useFakeTimers();
    try {
      const r = rig(settingsWith({ workspaceDir: '/w' }));
      await r.app.setup();
      r.app.editor = fakeEditor();
      r.stores.editor.getState().setWorkingFile({ fullPath: '/w/Drafts/P.velmo', name: 'P' }, null);
      vi.mocked(r.host.confirm).mockResolvedValue(false);
      if (failing) r.app.saves.noteEdit();
      await r.app.commands.execute('file:quit');
      expect(r.calls.includes('exit')).toBe(false);
      await vi.advanceTimersByTimeAsync(100);
      expect(r.calls.includes('exit')).toBe(exits);
    } finally {
      vi.useRealTimers();
    }
  });
});
