// The workspace screens and commands over an in-memory workspace, for component tests.
import { vi } from 'vitest';
import { CommandManager } from '../../../app/commands/commandManager';
import { FakeStorage } from '../../../app/stores/persistence/testStorage';
import { registerWorkspaceCommands } from '../../commands/workspaceCommands';
import { MemoryHost } from '../../files/testing/memoryHost';
import { createWorkspaceFiles } from '../../files/workspaceFiles';
import { createExplorerStore } from '../../stores/explorerStore';
import { createFavoritesStore, createRecentsStore } from '../../stores/pathListStores';
import { placeholderThumbnails } from '../thumbnails';
import type { WorkspaceScreensDeps } from '../workspaceContext';

export const W = '/home/u/Documents/Velmo';

export function workspaceHarness(build: (host: MemoryHost) => void = () => {}) {
  const host = new MemoryHost();
  host.folder(`${W}/Drafts`).folder(`${W}/.velmo`).folder(`${W}/.trash`);
  build(host);
  const files = createWorkspaceFiles(host, { workspaceRoot: () => W, log: { warn: () => {} } });
  const storage = new FakeStorage();
  const recents = createRecentsStore({ storage, separator: () => '/' });
  const favorites = createFavoritesStore({ storage, separator: () => '/' });
  const explorer = createExplorerStore({
    files,
    recents: () => recents.store.getState().files,
    favorites: () => favorites.store.getState().files,
    storage,
  });
  const errors: string[] = [];
  const successes: string[] = [];
  const commands = new CommandManager();
  registerWorkspaceCommands(commands, {
    files,
    explorer: explorer.store,
    recents: recents.store,
    favorites: favorites.store,
    workspaceDir: () => W,
    notifyError: (text) => errors.push(text),
    settle: () => Promise.resolve(),
  });
  const executed: { id: string; args: unknown }[] = [];
  const confirm = vi.fn(async (_message: string, _title: string) => true);
  const entry = (path: string, tag: 'drafts' | 'trash' | 'recents' | 'favorites') =>
    files.createFileEntry({ isDirectory: true, fullPath: path, name: path.split('/').pop() ?? '', tag });
  const deps: WorkspaceScreensDeps = {
    files,
    explorer: explorer.store,
    recents: recents.store,
    favorites: favorites.store,
    workspaceDir: () => W,
    execute: (id, args) => {
      executed.push({ id, args });
      return commands.execute(id, args);
    },
    confirm,
    notify: { success: (text) => successes.push(text), error: (text) => errors.push(text) },
    thumbnails: placeholderThumbnails((path) => files.readFile(path)),
    specialFolders: () => ({
      drafts: entry(`${W}/Drafts`, 'drafts'),
      trash: entry(`${W}/.trash`, 'trash'),
      recents: entry(`${W}/.velmo/recents.json`, 'recents'),
      favorites: entry(`${W}/.velmo/favorites.json`, 'favorites'),
    }),
  };
  return {
    host,
    files,
    explorer: explorer.store,
    recents: recents.store,
    favorites: favorites.store,
    commands,
    deps,
    errors,
    successes,
    executed,
    confirm,
  };
}
