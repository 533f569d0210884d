// The application object: owns the commands and the keymap, runs start-up in a fixed order and
// keeps the menus' item states in step with the settings and the editor.
import { CommandManager } from '../commands/commandManager';
import { defaultKeymap } from '../keys/defaultKeymap';
import { KeymapManager } from '../keys/keymapManager';
import {
  computeMenuStates,
  defaultMenus,
  editorMenuFacts,
  type MenuFactsSource,
  type MenuState,
} from '../menus';
import type { AppState } from '../stores/appStateStore';
import type { EditorState } from '../stores/editorStore';
import type { KeyHintState } from '../stores/keyHintStore';
import type { SettingsState } from '../stores/settingsStore';
import type { ExplorerState } from '../../workspace/stores/explorerStore';
import type { FileEntry } from '../../workspace/files/fileEntry';
import { AutoSaver } from '../files/autoSaver';
import { SaveSession, type SessionEditor, type SessionFiles } from '../files/saveSession';
import type { Platform } from './platform';
import { needsWorkspaceConfirmation, workspacePaths, type SpecialFolderTag } from './workspaceLayout';

// What the controller needs of the mounted editor (the canvas editor facade).
// Marked on the page's timeline when the start-up sequence has finished (the launch figure's end).
export const APP_READY_MARK = 'velmo:app-ready';

export interface ControllerEditor extends SessionEditor, MenuFactsSource {
  newDoc(): void;
  fitToScreen(): void;
  fit(): void;
}

export interface ControllerHost {
  // Resolves once the subscription stands.
  onCloseRequested(handler: () => void): Promise<unknown>;
  destroyWindow(): Promise<unknown>;
  setTheme(theme: 'dark' | 'light'): Promise<unknown>;
  documentDir(): Promise<string>;
  homeDir(): Promise<string>;
  confirm(
    message: string,
    options: { title?: string; okButtonLabel?: string; cancelButtonLabel?: string; defaultCancel?: boolean },
  ): Promise<boolean>;
  exit(): Promise<unknown>;
  openDevtools(): Promise<unknown>;
  notifyError(text: string): void;
}

// The workspace on disk: lays out its folders and reloads what lives in them.
export interface WorkspacePort {
  separator(): string;
  ensureWorkspace(dir: string): Promise<void>;
  // Reloads the lists kept in the workspace and starts listing its folders.
  loadWorkspace(dir: string): Promise<void>;
  existsFile(path: string): Promise<boolean>;
  // A folder record for a path, without touching the disk.
  folderEntry(fullPath: string, tag: SpecialFolderTag): FileEntry;
}

// The part of the explorer the controller drives: which view is shown and the folder listed.
export type ViewState = Pick<
  ExplorerState,
  'view' | 'currentFolder' | 'sortBy' | 'setView' | 'setCurrentFolder'
>;

interface StoreHandle<S> {
  getState(): S;
  subscribe(listener: (state: S, previous: S) => void): () => void;
}

export interface ControllerStores {
  appState: StoreHandle<AppState>;
  settings: StoreHandle<SettingsState> & { persistence: { loaded: Promise<unknown> } };
  editor: StoreHandle<EditorState>;
  menus: StoreHandle<MenuState>;
  keyHints: StoreHandle<KeyHintState>;
  view: StoreHandle<ViewState>;
}

export interface ControllerOptions {
  platform: Platform;
  host: ControllerHost;
  workspace: WorkspacePort;
  stores: ControllerStores;
  setupFonts(): Promise<unknown>;
  // The faces a document's text is drawn in, fetched before it is shown (see SaveSession).
  loadDocumentFaces?: (bytes: Uint8Array) => Promise<unknown>;
  // The faces new shapes start with, fetched before the editor takes input.
  loadStyleFaces?: () => Promise<unknown>;
  // What editing text needs, loaded apart from the window's script; there before the editor takes input.
  loadTextEditing?: () => Promise<unknown>;
  // Once the ready sequence has ended (the remaining faces load from here).
  onReady?: () => void;
  workspaceFolderName: string;
  // The open document's file on disk.
  files: SessionFiles;
  // After each write of the open document.
  onSaved?: (path: string) => void;
  // Replaces the autosaver's clock and timer (tests).
  autoSaverClock?: { now: () => number; setInterval: (run: () => void, ms: number) => unknown };
  // Fills the command table; the last step of set-up (keys and menus name commands by id only).
  registerCommands(app: ApplicationController): void;
  log?: (message: string, error?: unknown) => void;
  win?: Pick<Window, 'addEventListener'>;
  doc?: Document;
}

export const WORKSPACE_CONFIRM_MESSAGE = (dir: string) =>
  `Velmo keeps its Drafts, .velmo and .trash folders in the workspace folder. Create them in ${dir}?`;

export class ApplicationController {
  readonly platform: Platform;
  readonly commands = new CommandManager();
  readonly keymaps: KeymapManager;
  editor: ControllerEditor | null = null;
  // Start-up problems shown as notices once the window has been drawn.
  readonly startupProblems: string[] = [];
  readonly saves: SaveSession;
  readonly autoSaver: AutoSaver;
  private readonly options: ControllerOptions;
  private readonly log: (message: string, error?: unknown) => void;
  private ready: Promise<void> | null = null;

  constructor(options: ControllerOptions) {
    this.options = options;
    this.platform = options.platform;
    this.log = options.log ?? ((message, error) => console.error(message, error));
    this.keymaps = new KeymapManager({
      platform: options.platform,
      commandManager: this.commands,
      inEditorView: () => options.stores.view.getState().view === 'editor',
      document: options.doc,
      log: this.log,
    });
    this.saves = new SaveSession({
      files: options.files,
      editor: () => this.editor,
      store: options.stores.editor,
      draftsDir: () => (this.getWorkspaceDir() ? this.getDraftsDir() : null),
      confirm: (message) =>
        options.host.confirm(message, {
          title: 'Unsaved changes',
          okButtonLabel: 'Discard',
          cancelButtonLabel: 'Keep',
          defaultCancel: true,
        }),
      onSaved: options.onSaved,
      beforeLoad: options.loadDocumentFaces,
      log: this.log,
    });
    this.autoSaver = new AutoSaver({
      save: () => this.saves.save(),
      onTick: () => this.saves.noteEdit(),
      onFailure: () => options.host.notifyError('Failed to save file'),
      ...options.autoSaverClock,
    });
  }

  private get deps() {
    return this.options.stores;
  }

  get host(): ControllerHost {
    return this.options.host;
  }

  get settingsStore(): ControllerStores['settings'] {
    return this.options.stores.settings;
  }

  // A failing step is logged and noted for the user; the window is drawn all the same. Steps that
  // need nothing of each other wait on the host together: the interface's faces read no setting,
  // the theme and the workspace need the settings but not each other, and the commands come last.
  async setup(): Promise<void> {
    this.deps.appState.getState().setPlatform(this.platform);
    const wired = this.step('Failed to wire the window', () => this.wiring());
    const fonts = this.step('Failed to load fonts', () => this.options.setupFonts());
    await wired;
    // The theme and the workspace read the user's settings: never before they have loaded.
    await this.deps.settings.persistence.loaded;
    await this.step('Failed to load keymaps', async () => this.setupKeymap());
    await this.step('Failed to load menus', async () => this.setupMenus());
    await Promise.all([
      this.step('Failed to set the window theme', () => this.applyTheme()),
      this.step('Failed to load workspace', () => this.setupWorkspace()),
      fonts,
    ]);
    await this.step('Failed to register commands', async () => this.options.registerCommands(this));
  }

  private async step(failure: string, run: () => Promise<unknown>): Promise<void> {
    try {
      await run();
    } catch (error) {
      this.log(failure, error);
      this.startupProblems.push(failure);
    }
  }

  async wiring(): Promise<void> {
    const win = this.options.win ?? window;
    await this.options.host.onCloseRequested(() => void this.closeRequested());
    win.addEventListener('resize', () => this.editor?.fit());
    // A file dropped outside a drop target must not replace the page.
    for (const type of ['dragover', 'drop'] as const)
      win.addEventListener(type, (event) => event.preventDefault());
    win.addEventListener('contextmenu', (event) => event.preventDefault());
    this.commands.onCommandExecuted.addListener(() => this.updateMenu());
    this.deps.settings.subscribe(() => this.updateMenu());
  }

  private async closeRequested(): Promise<void> {
    // The window stays open unless the changes were saved or the user let them go.
    if (await this.ensureSave()) await this.options.host.destroyWindow();
  }

  // Writes the open document when it has changes, before the document is switched or the
  // program ends. True when that may go on: saved, nothing to save, or the user agreed to discard
  // changes that could not be saved.
  async ensureSave(): Promise<boolean> {
    try {
      return await this.saves.saveBeforeSwitch();
    } catch (error) {
      this.log('Failed to save file', error);
      return false;
    }
  }

  applyTheme(): Promise<unknown> {
    return this.options.host.setTheme(this.deps.settings.getState().darkMode ? 'dark' : 'light');
  }

  setupKeymap(): void {
    this.keymaps.add(defaultKeymap);
    this.keymaps.htmlReady();
    this.deps.keyHints.getState().setFormattedKeys(this.keymaps.getAllFormattedKeyByCommand());
  }

  setupMenus(): void {
    this.deps.menus.getState().setMenus(defaultMenus, this.keymaps.getAllFormattedKeyByCommand());
  }

  // Lays out the workspace named in the settings, or the default one in the user's Documents.
  // Also run when the user picks another folder.
  async setupWorkspace(chosen?: string): Promise<void> {
    const { host, workspace } = this.options;
    let dir = chosen ?? this.deps.settings.getState().workspaceDir;
    if (dir && !(await this.confirmWorkspace(dir))) dir = null;
    if (!dir) dir = [await host.documentDir(), this.options.workspaceFolderName].join(workspace.separator());
    await this.enterWorkspace(dir);
  }

  // The user picked another workspace folder: the open document is saved first (a failed save
  // the user did not let go of stops the switch), and a declined confirmation changes nothing.
  // False when nothing changed.
  async switchWorkspace(dir: string): Promise<boolean> {
    if (!(await this.ensureSave())) return false;
    if (!(await this.confirmWorkspace(dir))) return false;
    await this.enterWorkspace(dir);
    return true;
  }

  private async confirmWorkspace(dir: string): Promise<boolean> {
    const { host } = this.options;
    if (!needsWorkspaceConfirmation(dir, await host.homeDir().catch(() => null))) return true;
    return host.confirm(WORKSPACE_CONFIRM_MESSAGE(dir), {
      title: 'Workspace folder',
      okButtonLabel: 'Create',
      cancelButtonLabel: 'Cancel',
    });
  }

  // The folder is stored only once its layout stands, so a folder that cannot be set up is never
  // remembered; the lists are reloaded from the stored folder.
  private async enterWorkspace(dir: string): Promise<void> {
    const { workspace } = this.options;
    const settings = this.deps.settings;
    await workspace.ensureWorkspace(dir);
    if (settings.getState().workspaceDir !== dir) settings.getState().setWorkspaceDir(dir);
    await workspace.loadWorkspace(dir);
  }

  getWorkspaceDir(): string {
    return this.deps.settings.getState().workspaceDir ?? '';
  }

  private paths() {
    return workspacePaths(this.getWorkspaceDir(), this.options.workspace.separator());
  }

  getDraftsDir = () => this.paths().drafts;
  getTrashDir = () => this.paths().trash;
  getRecentsPath = () => this.paths().recents;
  getFavoritesPath = () => this.paths().favorites;

  private folder(tag: SpecialFolderTag, fullPath: string): FileEntry {
    return this.options.workspace.folderEntry(fullPath, tag);
  }

  getDraftsFolder = () => this.folder('drafts', this.getDraftsDir());
  getTrashFolder = () => this.folder('trash', this.getTrashDir());
  getRecentsFolder = () => this.folder('recents', this.getRecentsPath());
  getFavoritesFolder = () => this.folder('favorites', this.getFavoritesPath());

  // Called by the editor host with each editor it mounts. The sequence runs once per page (a
  // development remount hands in a new editor, which only replaces the reference).
  appReady(editor: ControllerEditor): Promise<void> {
    this.editor = editor;
    this.ready ??= this.readySequence(editor);
    return this.ready;
  }

  private async readySequence(editor: ControllerEditor): Promise<void> {
    editor.newDoc();
    editor.fitToScreen();
    this.updateMenu();
    await Promise.all([
      this.loadWorkingState(),
      this.options.loadStyleFaces?.().catch((error: unknown) => this.log('Failed to load fonts', error)),
      this.options
        .loadTextEditing?.()
        .catch((error: unknown) => this.log('Failed to load the text editor', error)),
    ]);
    this.deps.appState.getState().setAppReady(true);
    performance.mark(APP_READY_MARK);
    this.options.onReady?.();
  }

  // Reopens the document of the last run, or shows the Drafts folder. A document that cannot be
  // opened is forgotten, so nothing ever saves the blank document over it.
  async loadWorkingState(): Promise<void> {
    const editorState = this.deps.editor.getState();
    const path = editorState.workingFile?.fullPath;
    if (path) {
      let opened = false;
      try {
        if (await this.options.workspace.existsFile(path)) {
          if (this.commands.commandEntries.has('file:open')) {
            await this.commands.execute('file:open', { filePath: path });
            // The open command shows its own notice; a failed open binds no document.
            opened = this.saves.boundDocument !== null;
            if (!opened) this.deps.editor.getState().setWorkingFile(null, null);
          } else {
            this.log('Failed to load working state', new Error('Command not found: file:open'));
          }
        } else {
          this.deps.editor.getState().setWorkingFile(null, null);
        }
      } catch (error) {
        this.log('Failed to load working state', error);
        this.options.host.notifyError(`Failed to open file: ${path}`);
        this.deps.editor.getState().setWorkingFile(null, null);
      }
      if (opened) return;
    }
    await this.showFolder(this.getDraftsFolder());
  }

  private async showFolder(folder: FileEntry): Promise<void> {
    try {
      await this.deps.view.getState().setCurrentFolder(folder);
    } catch (error) {
      this.log('Failed to list the folder', error);
    }
    this.deps.view.getState().setView('folder');
  }

  // Pushes the item states into the menus in one write. Silent until an editor exists.
  updateMenu(): void {
    const editor = this.editor;
    if (!editor) return;
    try {
      const settings = this.deps.settings.getState();
      const states = computeMenuStates({
        snapToGrid: settings.snapToGrid,
        snapToObjects: settings.snapToObjects,
        darkMode: settings.darkMode,
        sortBy: this.deps.view.getState().sortBy,
        editor: editorMenuFacts(editor),
      });
      this.deps.menus.getState().applyStates(states);
    } catch (error) {
      this.log('Failed to update UI state:', error);
    }
  }

  quit(): Promise<unknown> {
    return this.options.host.exit();
  }
}
