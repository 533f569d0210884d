// The workspace of this page: the file service over the host and the three stores, created once
// when the front end loads, and the set-up that lays out the workspace folder named in the
// settings and loads the lists from it.
import { documentDir } from '../app/host/path';
import { useSettingsStore } from '../app/stores';
import { webStateStorage, type StateStorage } from '../app/stores/persistence';
import { WORKSPACE_FOLDER_NAME } from './files/layout';
import { join } from './files/posixPath';
import { createWorkspaceFiles } from './files/workspaceFiles';
import { bridgeHost } from './files/workspaceHost';
import { createExplorerStore } from './stores/explorerStore';
import { createFavoritesStore, createRecentsStore } from './stores/pathListStores';
import { createWorkspaceConfigStorage } from './stores/workspaceConfigStorage';

// The default folder chosen at set-up while the settings name none. Choosing it does not write
// the settings: that is left to the application controller's set-up.
let defaultDir: string | null = null;

// The folder that file-changing operations must stay inside.
export const getWorkspaceDir = () => useSettingsStore.getState().workspaceDir ?? defaultDir;

export const workspaceFiles = createWorkspaceFiles(bridgeHost, { workspaceRoot: getWorkspaceDir });

// Local storage can be refused; the sort order then lives in memory for the run.
function explorerStorage(): StateStorage {
  try {
    return webStateStorage(window.localStorage);
  } catch {
    const memory = new Map<string, string>();
    return {
      getItem: (name) => memory.get(name) ?? null,
      setItem: (name, value) => void memory.set(name, value),
      removeItem: (name) => void memory.delete(name),
    };
  }
}

const configStorage = createWorkspaceConfigStorage({ files: workspaceFiles, workspaceDir: getWorkspaceDir });
export const recents = createRecentsStore({ storage: configStorage, separator: workspaceFiles.getSeparator });
export const favorites = createFavoritesStore({
  storage: configStorage,
  separator: workspaceFiles.getSeparator,
});
export const explorer = createExplorerStore({
  files: workspaceFiles,
  recents: () => recents.store.getState().files,
  favorites: () => favorites.store.getState().files,
  storage: explorerStorage(),
});

// Lays out the workspace folder: `dir`, else the one in the settings, else "Velmo" in the user's
// Documents folder. Returns the folder.
export async function setupWorkspace(dir?: string | null): Promise<string> {
  await useSettingsStore.persistence.loaded;
  const target =
    dir || useSettingsStore.getState().workspaceDir || join(await documentDir(), WORKSPACE_FOLDER_NAME);
  await workspaceFiles.ensureWorkspace(target);
  if (!useSettingsStore.getState().workspaceDir) defaultDir = target;
  await Promise.all([recents.store.getState().rehydrate(), favorites.store.getState().rehydrate()]);
  explorer.store
    .getState()
    .fetchFolders(target)
    .catch((error: unknown) => console.error('Failed to list folders', error));
  return target;
}

declare global {
  interface Window {
    api?: { workspace?: typeof workspaceFiles; [member: string]: unknown };
    // The workspace stores and set-up, for use from outside the components (the end-to-end suite) until the
    // application controller holds it.
    workspaceStores?: {
      recents: typeof recents;
      favorites: typeof favorites;
      explorer: typeof explorer;
      setupWorkspace: typeof setupWorkspace;
    };
  }
}

// Publishes the file service as `window.api.workspace` and sets the workspace up once the
// settings have loaded.
export function startWorkspace(): Promise<string | null> {
  window.api = { ...window.api, workspace: workspaceFiles };
  window.workspaceStores = { recents, favorites, explorer, setupWorkspace };
  return setupWorkspace().catch((error: unknown) => {
    console.error('Failed to load workspace', error);
    return null;
  });
}
