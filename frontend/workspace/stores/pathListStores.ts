// The recently saved and the starred documents, newest first, each kept as a list file in the
// workspace's ".velmo" folder.
import { createStore, type StoreApi } from 'zustand/vanilla';
import { persistStore, type PersistHandle, type StateStorage } from '../../app/stores/persistence';
import { FAVORITES_FILE_NAME, RECENTS_FILE_NAME } from '../files/layout';
import { pathListSchema, putFirst, replaceItem, replacePrefix, without } from './pathList';

export const MAX_RECENTS = 20;
// Favourites have no limit of their own; this only bounds what a damaged file can load.
export const MAX_FAVORITES = 10_000;

export interface RecentsState {
  files: string[];
  addToRecents(path: string): void;
  removeFromRecents(path: string): void;
  replaceRecentItem(oldPath: string, newPath: string): void;
  replacePath(oldPath: string, newPath: string): void;
  rehydrate(): Promise<void>;
}

export interface FavoritesState {
  files: string[];
  addToFavorites(path: string): void;
  removeFromFavorites(path: string): void;
  updateFavoriteItem(oldPath: string, newPath: string): void;
  replaceFavoriteItem(oldPath: string, newPath: string): void;
  replacePath(oldPath: string, newPath: string): void;
  rehydrate(): Promise<void>;
}

export interface PathListStoreOptions {
  storage: StateStorage;
  // The host's path separator, for folder moves.
  separator: () => string;
}

export interface PersistedStore<S> {
  store: StoreApi<S>;
  persist: PersistHandle;
}

export function createRecentsStore({
  storage,
  separator,
}: PathListStoreOptions): PersistedStore<RecentsState> {
  const store = createStore<RecentsState>()((set, get) => ({
    files: [],
    addToRecents: (path) => set({ files: putFirst(get().files, path, MAX_RECENTS) }),
    removeFromRecents: (path) => set({ files: without(get().files, path) }),
    replaceRecentItem: (oldPath, newPath) => set({ files: replaceItem(get().files, oldPath, newPath) }),
    replacePath: (oldPath, newPath) =>
      set({ files: replacePrefix(get().files, oldPath, newPath, separator()) }),
    // Called only after creation, when `persist` is set.
    rehydrate: (): Promise<void> => persist.rehydrate(),
  }));
  const persist: PersistHandle = persistStore(store, {
    name: RECENTS_FILE_NAME,
    storage,
    fields: { files: pathListSchema(MAX_RECENTS) },
  });
  return { store, persist };
}

export function createFavoritesStore({
  storage,
  separator,
}: PathListStoreOptions): PersistedStore<FavoritesState> {
  const store = createStore<FavoritesState>()((set, get) => {
    const replace = (oldPath: string, newPath: string) =>
      set({ files: replaceItem(get().files, oldPath, newPath) });
    return {
      files: [],
      addToFavorites: (path) => set({ files: putFirst(get().files, path, MAX_FAVORITES) }),
      removeFromFavorites: (path) => set({ files: without(get().files, path) }),
      updateFavoriteItem: replace,
      replaceFavoriteItem: replace,
      replacePath: (oldPath, newPath) =>
        set({ files: replacePrefix(get().files, oldPath, newPath, separator()) }),
      // Called only after creation, when `persist` is set.
      rehydrate: (): Promise<void> => persist.rehydrate(),
    };
  });
  const persist: PersistHandle = persistStore(store, {
    name: FAVORITES_FILE_NAME,
    storage,
    fields: { files: pathListSchema(MAX_FAVORITES) },
  });
  return { store, persist };
}
