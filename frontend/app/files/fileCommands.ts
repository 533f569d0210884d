// The document commands: new, open, save and emptying the trash. All of them reach the open
// document's file through the save session.
import { z } from 'zod';
import type { StoreApi } from 'zustand/vanilla';
import type { CommandManager } from '../commands/commandManager';
import type { ExplorerState } from '../../workspace/stores/explorerStore';
import type { RecentsState } from '../../workspace/stores/pathListStores';
import { SaveDeclinedError, type SaveSession } from './saveSession';

export interface FileCommandDeps {
  session: SaveSession;
  files: {
    createDocument(folder: string, text: string, name?: string): Promise<string>;
    getFiles(dir: string): Promise<{ fullPath: string }[]>;
    removeFile(path: string): Promise<void>;
  };
  explorer: StoreApi<ExplorerState>;
  recents: StoreApi<RecentsState>;
  draftsDir: () => string | null;
  trashFolder: () => Parameters<ExplorerState['setCurrentFolder']>[0];
  // The file text of a new document: one page named "Page".
  newDocumentText: () => Promise<string>;
  notifyError: (text: string) => void;
  log?: (message: string, error?: unknown) => void;
  // Waits before re-listing a folder the operation changed.
  settle?: () => Promise<void>;
}

// A background step whose failure only needs logging.
const logged = (log: (message: string, error?: unknown) => void, promise: Promise<unknown>) =>
  void promise.catch((error: unknown) => log('Failed to refresh the file list', error));

export function registerFileCommands(commands: CommandManager, deps: FileCommandDeps): void {
  const { session, explorer } = deps;
  const log = deps.log ?? ((message, error) => console.error(message, error));
  const settle = deps.settle ?? (() => new Promise<void>((resolve) => setTimeout(resolve, 100)));

  async function open(filePath: string): Promise<void> {
    await session.open(filePath);
    logged(log, explorer.getState().updateFile(filePath));
    explorer.getState().setView('editor');
  }

  commands.register(
    'file:new',
    'Create a new file',
    { basePath: z.string().optional() },
    async ({ basePath }) => {
      try {
        if (!(await session.saveBeforeSwitch())) return;
        const folder = basePath || deps.draftsDir();
        if (!folder) throw new Error('No workspace folder is set');
        const path = await deps.files.createDocument(folder, await deps.newDocumentText());
        logged(log, explorer.getState().addFile(path));
        await open(path);
      } catch (error) {
        if (error instanceof SaveDeclinedError) return;
        deps.notifyError('Failed to create file: ');
        log('Failed to create file: ', error);
      }
    },
  );

  commands.register('file:open', 'Open a file.', { filePath: z.string() }, async ({ filePath }) => {
    try {
      await open(filePath);
    } catch (error) {
      if (error instanceof SaveDeclinedError) return;
      deps.notifyError(`Failed to open file: ${filePath}`);
      log(`[] Failed to open file: ${filePath}`, error);
    }
  });

  commands.register('file:save', 'Save the working file', {}, async () => {
    if ((await session.save()) === 'failed') deps.notifyError('Failed to save file');
  });

  commands.register('file:empty-trash', 'Empty the trash folder.', {}, async () => {
    try {
      const trash = deps.trashFolder();
      if (!trash) throw new Error('No workspace folder is set');
      await session.exclusive(async () => {
        for (const entry of await deps.files.getFiles(trash.fullPath)) {
          await deps.files.removeFile(entry.fullPath);
          session.detach(entry.fullPath);
        }
      });
      await settle();
      await explorer.getState().setCurrentFolder(trash, true);
    } catch (error) {
      deps.notifyError('Failed to empty trash.');
      log('Failed to empty trash:', error);
    }
  });
}
