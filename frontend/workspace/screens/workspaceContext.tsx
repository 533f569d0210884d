// What the workspace screens stand on, handed down once by whoever mounts them: the file service,
// the three stores, the command runner, the in-page confirmation and the thumbnail renderer.
import { createContext, useContext, type ReactNode } from 'react';
import { useStore } from 'zustand';
import type { StoreApi } from 'zustand/vanilla';
import type { FileEntry } from '../files/fileEntry';
import type { WorkspaceFiles } from '../files/workspaceFiles';
import type { ExplorerState } from '../stores/explorerStore';
import type { FavoritesState, RecentsState } from '../stores/pathListStores';
import type { ThumbnailRenderer } from './thumbnails';

export interface WorkspaceScreensDeps {
  files: WorkspaceFiles;
  explorer: StoreApi<ExplorerState>;
  recents: StoreApi<RecentsState>;
  favorites: StoreApi<FavoritesState>;
  workspaceDir: () => string | null;
  // Runs a named command of the application ("file:move", …); a failure has been shown already.
  execute: (id: string, args?: Record<string, unknown>) => Promise<unknown>;
  // Asks the user a yes/no question; true on yes.
  confirm: (message: string, title: string) => Promise<boolean>;
  notify: { success: (text: string) => void; error: (text: string) => void };
  thumbnails: ThumbnailRenderer;
  // The special views' folders; the application controller makes them.
  specialFolders: () => {
    recents: FileEntry;
    favorites: FileEntry;
    trash: FileEntry;
    drafts: FileEntry;
  } | null;
}

const WorkspaceContext = createContext<WorkspaceScreensDeps | null>(null);

export function WorkspaceScreensProvider({
  value,
  children,
}: {
  value: WorkspaceScreensDeps;
  children: ReactNode;
}) {
  return <WorkspaceContext.Provider value={value}>{children}</WorkspaceContext.Provider>;
}

export function useWorkspace(): WorkspaceScreensDeps {
  const deps = useContext(WorkspaceContext);
  if (!deps) throw new Error('The workspace screens need a WorkspaceScreensProvider');
  return deps;
}

export function useExplorer<T>(pick: (state: ExplorerState) => T): T {
  return useStore(useWorkspace().explorer, pick);
}

export function useFavoritePaths(): readonly string[] {
  return useStore(useWorkspace().favorites, (state) => state.files);
}

// Runs a command and swallows its failure: the command has told the user already.
export function useRunCommand() {
  const { execute } = useWorkspace();
  return (id: string, args: Record<string, unknown> = {}) =>
    execute(id, args).then(
      (result) => ({ ok: true as const, result }),
      (error: unknown) => ({ ok: false as const, error }),
    );
}
