// What the main area shows: the editor or a folder's documents, the folder tree, the current file
// list with the part handed to the browser so far, and the sort order (the only stored field).
import { z } from 'zod';
import { createStore, type StoreApi } from 'zustand/vanilla';
import { persistStore, type PersistHandle, type StateStorage } from '../../app/stores/persistence';
import type { FileEntry, SortBy } from '../files/fileEntry';
import type { WorkspaceFiles } from '../files/workspaceFiles';

export const FILE_PAGE_SIZE = 50;
export const EXPLORER_STORAGE_KEY = 'explorer';
export const DEFAULT_SORT_BY: SortBy = { field: 'mtime', direction: 'desc' };

export type ExplorerView = 'editor' | 'folder';

export interface ExplorerState {
  view: ExplorerView;
  currentFolder: FileEntry | null;
  folders: FileEntry[];
  files: FileEntry[];
  loadedFiles: FileEntry[];
  sortBy: SortBy;
  setView(view: ExplorerView): void;
  fetchFolders(dir: string): Promise<void>;
  setCurrentFolder(folder: FileEntry | null, force?: boolean): Promise<void>;
  setFiles(files: FileEntry[]): void;
  findFolder(path: string): FileEntry | null;
  fetchMoreFiles(): void;
  setSortBy(sortBy: SortBy): void;
  addFile(path: string): Promise<void>;
  updateFile(path: string): Promise<void>;
  renameFile(oldPath: string, newPath: string): Promise<void>;
  removeFile(path: string): void;
}

export interface ExplorerStoreOptions {
  files: Pick<WorkspaceFiles, 'getFolders' | 'getFiles' | 'getFileEntry' | 'getFileEntries' | 'sortFiles'>;
  recents: () => readonly string[];
  favorites: () => readonly string[];
  storage: StateStorage;
}

const sortBySchema = z.object({
  field: z.enum(['name', 'mtime', 'birthtime']),
  direction: z.enum(['asc', 'desc']),
});

function findIn(list: readonly FileEntry[], path: string): FileEntry | null {
  for (const entry of list) {
    if (entry.fullPath === path) return entry;
    const found = entry.children ? findIn(entry.children, path) : null;
    if (found) return found;
  }
  return null;
}

export function createExplorerStore({ files, recents, favorites, storage }: ExplorerStoreOptions): {
  store: StoreApi<ExplorerState>;
  persist: PersistHandle;
} {
  // Overlapping listings: only the newest started one is applied, so a slow listing of a folder
  // the user already left never replaces the newer one.
  let folderListing = 0;
  let treeListing = 0;

  const store = createStore<ExplorerState>()((set, get) => {
    const replaceEntry = (list: FileEntry[], path: string, entry: FileEntry) =>
      list.some((e) => e.fullPath === path) ? list.map((e) => (e.fullPath === path ? entry : e)) : list;

    return {
      view: 'editor',
      currentFolder: null,
      folders: [],
      files: [],
      loadedFiles: [],
      sortBy: { ...DEFAULT_SORT_BY },

      setView: (view) => set({ view }),

      fetchFolders: async (dir) => {
        const ticket = ++treeListing;
        const folders = await files.getFolders(dir, true);
        if (ticket === treeListing) set({ folders });
      },

      setCurrentFolder: async (folder, force = false) => {
        const ticket = ++folderListing;
        if (!folder) {
          set({
            view: 'editor',
            currentFolder: null,
            files: [],
            sortBy: { ...DEFAULT_SORT_BY },
            loadedFiles: [],
          });
          return;
        }
        if (!force && get().currentFolder?.fullPath === folder.fullPath) return;
        let listed: FileEntry[];
        if (folder.tag === 'favorites') listed = await files.getFileEntries([...favorites()]);
        else if (folder.tag === 'recents') listed = await files.getFileEntries([...recents()]);
        else listed = await files.getFiles(folder.fullPath || '/');
        if (ticket !== folderListing) return;
        // The order in force when the list arrives, in case it changed meanwhile.
        const { sortBy } = get();
        files.sortFiles(listed, sortBy);
        const shown =
          folder.tag === 'favorites' || folder.tag === 'recents' ? {} : { view: 'folder' as const };
        set({ ...shown, currentFolder: folder, files: listed, sortBy, loadedFiles: [] });
      },

      setFiles: (list) => set({ files: list, loadedFiles: [] }),

      findFolder: (path) => findIn(get().folders, path),

      fetchMoreFiles: () => {
        const { files: all, loadedFiles } = get();
        set({ loadedFiles: all.slice(0, loadedFiles.length + FILE_PAGE_SIZE) });
      },

      setSortBy: (sortBy) => {
        const sorted = files.sortFiles([...get().files], sortBy);
        set({ sortBy: { ...sortBy }, files: sorted, loadedFiles: [] });
      },

      addFile: async (path) => {
        const entry = await files.getFileEntry(path);
        set({ files: [entry, ...get().files], loadedFiles: [entry, ...get().loadedFiles] });
      },

      updateFile: async (path) => {
        if (!get().files.some((e) => e.fullPath === path)) return;
        const entry = await files.getFileEntry(path);
        set({
          files: replaceEntry(get().files, path, entry),
          loadedFiles: replaceEntry(get().loadedFiles, path, entry),
        });
      },

      renameFile: async (oldPath, newPath) => {
        const entry = await files.getFileEntry(newPath);
        set({
          files: replaceEntry(get().files, oldPath, entry),
          loadedFiles: replaceEntry(get().loadedFiles, oldPath, entry),
        });
      },

      removeFile: (path) =>
        set({
          files: get().files.filter((e) => e.fullPath !== path),
          loadedFiles: get().loadedFiles.filter((e) => e.fullPath !== path),
        }),
    };
  });

  const persist = persistStore(store, {
    name: EXPLORER_STORAGE_KEY,
    storage,
    fields: { sortBy: sortBySchema },
  });
  return { store, persist };
}
