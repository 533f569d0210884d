// The folder and document commands the sidebar and the file browser run: new, rename and delete
// folder; rename, duplicate, move, trash, delete and star documents. Each keeps the stores in step
// and tells the user when it fails. Names the user typed pass the workspace's name check, changes
// stay inside the workspace, and nothing is ever written over an existing file.
import { z } from 'zod';
import type { CommandManager } from '../../app/commands/commandManager';
import { DRAFTS_FOLDER_NAME } from '../files/layout';
import { validateName } from '../files/names';
import { basename, dirname, join, normalize } from '../files/posixPath';
import type { WorkspaceFiles } from '../files/workspaceFiles';
import type { ExplorerState } from '../stores/explorerStore';
import type { FavoritesState, RecentsState } from '../stores/pathListStores';
import type { StoreApi } from 'zustand/vanilla';

// The open document's file, kept in step with the operations: they run with no save in flight,
// then retarget it (renames, moves) or detach it (trash, delete).
export interface WorkingFileHooks {
  exclusive<T>(work: () => Promise<T>): Promise<T>;
  workingPath(): string | null;
  save(): Promise<unknown>;
  // Writes pending changes first when the working file is one of `paths` or lies under one.
  flushIfAffected(paths: readonly string[]): Promise<void>;
  retarget(oldPath: string, newPath: string): Promise<void>;
  detach(path: string): void;
}

const unguarded: WorkingFileHooks = {
  exclusive: (work) => work(),
  workingPath: () => null,
  save: async () => undefined,
  flushIfAffected: async () => undefined,
  retarget: async () => undefined,
  detach: () => undefined,
};

export interface WorkspaceCommandDeps {
  files: WorkspaceFiles;
  explorer: StoreApi<ExplorerState>;
  recents: StoreApi<RecentsState>;
  favorites: StoreApi<FavoritesState>;
  workspaceDir: () => string | null;
  notifyError: (text: string) => void;
  workingFile?: WorkingFileHooks;
  // Waits before re-selecting a folder after the tree was re-listed.
  settle?: () => Promise<void>;
}

function requireWorkspace(deps: WorkspaceCommandDeps): string {
  const dir = deps.workspaceDir();
  if (!dir) throw new Error('No workspace folder is set');
  return dir;
}

// A failure whose own text is what the user should read.
export class NoticeError extends Error {}

// Texts of the workspace service that say exactly why a change was refused.
function userFacing(error: unknown): string | null {
  if (error instanceof NoticeError) return error.message;
  if (!(error instanceof Error)) return null;
  const { message } = error;
  if (message.startsWith('Refused') || message.startsWith('The name') || message.endsWith('already exists'))
    return message;
  return null;
}

// Runs `work`; on failure shows the refusal's reason or `toast`, logs `log` with the error, and
// passes the error on.
function reporting<A, R>(
  deps: WorkspaceCommandDeps,
  toast: string,
  log: string,
  work: (args: A) => Promise<R>,
) {
  return async (args: A): Promise<R> => {
    try {
      return await work(args);
    } catch (error) {
      deps.notifyError(userFacing(error) ?? toast);
      console.error(log, error);
      throw error;
    }
  };
}

export function registerWorkspaceCommands(commands: CommandManager, deps: WorkspaceCommandDeps): void {
  const { files, explorer, recents, favorites } = deps;
  const working = deps.workingFile ?? unguarded;
  const settle = deps.settle ?? (() => new Promise<void>((resolve) => setTimeout(resolve, 100)));
  const refreshTree = () =>
    explorer
      .getState()
      .fetchFolders(requireWorkspace(deps))
      .catch((error: unknown) => console.error('Failed to list folders', error));

  commands.register(
    'file:new-folder',
    'Create a new folder in the specified base directory.',
    { basePath: z.string().optional(), dirName: z.string() },
    reporting(
      deps,
      'Failed to create new folder.',
      'Failed to create new folder:',
      async ({ basePath, dirName }) => {
        const base = basePath || requireWorkspace(deps);
        // The free name is derived from the typed one: refused names must not reach it.
        const typed = validateName(dirName);
        if (!typed.ok) throw new NoticeError(typed.reason);
        const free = await files.generateUniqueFileName(base, typed.name, '');
        const path = await files.createFolder(base, files.parsePath(free, true).base);
        await refreshTree();
        const entry = await files.getFileEntry(path);
        await explorer.getState().setCurrentFolder(entry);
        explorer.getState().setView('folder');
      },
    ),
  );

  commands.register(
    'file:rename-folder',
    'Rename a folder.',
    { dirPath: z.string(), newName: z.string() },
    reporting(deps, 'Failed to rename folder.', 'Failed to rename folder:', async ({ dirPath, newName }) => {
      const newPath = await working.exclusive(async () => {
        const renamed = await files.renameEntry(dirPath, newName, true);
        await working.retarget(dirPath, renamed);
        return renamed;
      });
      if (newPath === dirPath) return;
      await refreshTree();
      recents.getState().replacePath(dirPath, newPath);
      favorites.getState().replacePath(dirPath, newPath);
      await settle();
      const moved = explorer.getState().findFolder(newPath);
      if (moved) await explorer.getState().setCurrentFolder(moved);
    }),
  );

  commands.register(
    'file:delete-folder',
    'Delete a folder permanently.',
    { dirPath: z.string() },
    reporting(deps, 'Failed to delete folder.', 'Failed to delete folder:', async ({ dirPath }) => {
      if (!(await files.existsFile(dirPath))) throw new NoticeError('Folder does not exist.');
      try {
        await files.removeFile(dirPath);
      } catch (error) {
        if (/\(os error 39\)/.test(String(error)))
          throw new NoticeError('Folder is not empty.', { cause: error });
        throw error;
      }
      await refreshTree();
      await settle();
      const drafts = explorer.getState().findFolder(join(requireWorkspace(deps), DRAFTS_FOLDER_NAME));
      if (drafts) await explorer.getState().setCurrentFolder(drafts);
    }),
  );

  commands.register(
    'file:rename',
    'Rename a file.',
    { filePath: z.string(), newName: z.string() },
    reporting(deps, 'Failed to rename file.', 'Failed to rename file:', async ({ filePath, newName }) => {
      const newPath = await working.exclusive(async () => {
        const renamed = await files.renameEntry(filePath, newName, false);
        await working.retarget(filePath, renamed);
        return renamed;
      });
      await explorer.getState().renameFile(filePath, newPath);
      recents.getState().replaceRecentItem(filePath, newPath);
      favorites.getState().updateFavoriteItem(filePath, newPath);
    }),
  );

  commands.register(
    'file:duplicate',
    'Duplicate a file.',
    { filePath: z.string() },
    reporting(deps, 'Failed to duplicate file.', 'Failed to duplicate file:', async ({ filePath }) => {
      const { dir, name } = files.parsePath(filePath);
      // The copy holds the latest edits of the open document.
      if (working.workingPath() === filePath) await working.save();
      const text = await files.readFile(filePath);
      return files.createDocument(dir, text, `Copy of ${name}`);
    }),
  );

  commands.register(
    'file:move',
    'Move files to a folder.',
    { filePaths: z.array(z.string()), newPath: z.string() },
    reporting(deps, 'Failed to move file.', 'Failed to move file:', async ({ filePaths, newPath }) => {
      for (const path of filePaths) {
        // Already there: nothing to move.
        if (dirname(normalize(path)) === normalize(newPath)) continue;
        const moved = await working.exclusive(async () => {
          const target = await files.moveDocument(path, newPath);
          await working.retarget(path, target);
          return target;
        });
        explorer.getState().removeFile(path);
        recents.getState().replaceRecentItem(path, moved);
        favorites.getState().replaceFavoriteItem(path, moved);
      }
    }),
  );

  commands.register(
    'file:move-to-trash',
    'Move files to trash.',
    { filePaths: z.array(z.string()) },
    reporting(
      deps,
      'Failed to move file to trash.',
      'Failed to move file to trash:',
      async ({ filePaths }) => {
        const root = requireWorkspace(deps);
        for (const path of filePaths) {
          await working.exclusive(async () => {
            await working.flushIfAffected([path]);
            await files.moveToTrash(root, path);
            working.detach(path);
          });
          recents.getState().removeFromRecents(path);
          favorites.getState().removeFromFavorites(path);
          explorer.getState().removeFile(path);
        }
      },
    ),
  );

  commands.register(
    'file:delete',
    'Delete files.',
    { filePaths: z.array(z.string()) },
    reporting(deps, 'Failed to delete files.', 'Failed to delete files:', async ({ filePaths }) => {
      for (const path of filePaths) {
        if (!files.isDocumentName(basename(path)))
          throw new NoticeError(`Refused: "${path}" is not a document`);
        await working.exclusive(async () => {
          await files.removeFile(path);
          working.detach(path);
        });
        explorer.getState().removeFile(path);
      }
    }),
  );

  commands.register(
    'file:add-to-favorites',
    'Add a file to favorites.',
    { filePath: z.string() },
    reporting(
      deps,
      'Failed to add file to favorites.',
      'Failed to add file to favorites:',
      async ({ filePath }) => {
        favorites.getState().addToFavorites(filePath);
      },
    ),
  );

  commands.register(
    'file:remove-from-favorites',
    'Remove a file from favorites.',
    { filePath: z.string() },
    reporting(
      deps,
      'Failed to remove file from favorites.',
      'Failed to remove file from favorites:',
      async ({ filePath }) => {
        favorites.getState().removeFromFavorites(filePath);
      },
    ),
  );
}
