// The controller's view of the workspace: the file service and the stores of this page.
import { createFileEntry } from '../../workspace/files/fileEntry';
import { explorer, favorites, recents, workspaceFiles } from '../../workspace/session';
import type { WorkspacePort } from './applicationController';

export const hostWorkspace: WorkspacePort = {
  separator: () => workspaceFiles.getSeparator(),
  async ensureWorkspace(dir) {
    await workspaceFiles.ensureWorkspace(dir);
  },
  async loadWorkspace(dir) {
    await Promise.all([recents.store.getState().rehydrate(), favorites.store.getState().rehydrate()]);
    explorer.store
      .getState()
      .fetchFolders(dir)
      .catch((error: unknown) => console.error('Failed to list folders', error));
  },
  existsFile: (path) => workspaceFiles.existsFile(path),
  folderEntry: (fullPath, tag) => createFileEntry({ fullPath, isDirectory: true, tag }),
};
