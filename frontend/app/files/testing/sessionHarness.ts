// The save session, the document commands and the workspace commands over an in-memory
// workspace, with an editor whose document is a small JSON text: {"id", "n"} where `edit` counts
// up `n`.
import { vi } from 'vitest';
import { CommandManager } from '../../commands/commandManager';
import { FakeStorage } from '../../stores/persistence/testStorage';
import { createEditorStore } from '../../stores/editorStore';
import { registerWorkspaceCommands } from '../../../workspace/commands/workspaceCommands';
import { MemoryHost } from '../../../workspace/files/testing/memoryHost';
import { createWorkspaceFiles } from '../../../workspace/files/workspaceFiles';
import { createExplorerStore } from '../../../workspace/stores/explorerStore';
import { createFavoritesStore, createRecentsStore } from '../../../workspace/stores/pathListStores';
import { registerFileCommands } from '../fileCommands';
import { SaveSession, type SessionEditor } from '../saveSession';
import { sessionFiles } from '../sessionFiles';

export const W = '/home/u/Documents/Velmo';
export const DRAFTS = `${W}/Drafts`;
export const TRASH = `${W}/.trash`;

export const docText = (id: string, n = 0) => JSON.stringify({ id, n });

export class TextEditor implements SessionEditor {
  text: string;
  loads = 0;
  constructor(id = 'blank') {
    this.text = docText(id);
  }
  getDoc(): string | null {
    return (JSON.parse(this.text) as { id: string }).id;
  }
  saveToBytes(): Uint8Array {
    return new TextEncoder().encode(this.text);
  }
  loadFromBytes(bytes: Uint8Array): void {
    const text = new TextDecoder().decode(bytes);
    const record = JSON.parse(text) as { id?: unknown };
    if (typeof record.id !== 'string') throw new Error('Cannot load document: no id');
    this.text = text;
    this.loads++;
  }
  get n(): number {
    return (JSON.parse(this.text) as { n: number }).n;
  }
}

export function sessionHarness(
  build: (host: MemoryHost) => void = () => {},
  beforeLoad?: (bytes: Uint8Array) => Promise<unknown>,
) {
  const host = new MemoryHost();
  host.folder(DRAFTS).folder(`${W}/.velmo`).folder(TRASH);
  build(host);
  const files = createWorkspaceFiles(host, {
    workspaceRoot: () => W,
    log: { warn: () => {} },
    now: () => new Date(2026, 11, 17, 10),
  });
  const storage = new FakeStorage();
  const store = createEditorStore(new FakeStorage());
  const recents = createRecentsStore({ storage, separator: () => '/' });
  const favorites = createFavoritesStore({ storage, separator: () => '/' });
  const explorer = createExplorerStore({
    files,
    recents: () => recents.store.getState().files,
    favorites: () => favorites.store.getState().files,
    storage,
  });
  const editor = new TextEditor();
  const confirm = vi.fn(async (_message: string) => false);
  const saved: string[] = [];
  const logged: string[] = [];
  const session = new SaveSession({
    files: sessionFiles(files, host),
    editor: () => editor,
    store,
    draftsDir: () => DRAFTS,
    confirm,
    onSaved: (path) => saved.push(path),
    beforeLoad,
    log: (message) => logged.push(message),
  });
  const errors: string[] = [];
  const commands = new CommandManager();
  let newIds = 0;
  registerFileCommands(commands, {
    session,
    files,
    explorer: explorer.store,
    recents: recents.store,
    draftsDir: () => DRAFTS,
    trashFolder: () => files.createFileEntry({ isDirectory: true, fullPath: TRASH, tag: 'trash' }),
    newDocumentText: async () => docText(`new${++newIds}`),
    notifyError: (text) => errors.push(text),
    log: (message) => logged.push(message),
    settle: () => Promise.resolve(),
  });
  registerWorkspaceCommands(commands, {
    files,
    explorer: explorer.store,
    recents: recents.store,
    favorites: favorites.store,
    workspaceDir: () => W,
    notifyError: (text) => errors.push(text),
    workingFile: session,
    settle: () => Promise.resolve(),
  });
  // An edit as the editor host reports it.
  const edit = () => {
    const record = JSON.parse(editor.text) as { id: string; n: number };
    editor.text = docText(record.id, record.n + 1);
    session.noteEdit();
  };
  const working = () => store.getState().workingFile?.fullPath ?? null;
  return { host, files, store, editor, session, commands, confirm, saved, errors, logged, edit, working };
}

// Holds every call of `method` on `host` until released; the call then runs as usual.
export function holdCalls<K extends 'writeTextFile' | 'readBytes'>(host: MemoryHost, method: K) {
  const original = host[method].bind(host) as (...args: unknown[]) => Promise<unknown>;
  const waiting: (() => void)[] = [];
  let held = true;
  host[method] = (async (...args: unknown[]) => {
    if (held) await new Promise<void>((resolve) => waiting.push(resolve));
    return original(...args);
  }) as MemoryHost[K];
  return {
    get waiting() {
      return waiting.length;
    },
    releaseOne() {
      waiting.shift()?.();
    },
    releaseAll() {
      held = false;
      for (const resolve of waiting.splice(0)) resolve();
    },
  };
}

// Lets queued promise steps run.
export const settle = () => new Promise((resolve) => setTimeout(resolve, 0));
