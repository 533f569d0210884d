// The workspace screens and commands over this page's workspace session: what the window's root
// layout hands to WorkspaceScreensProvider, and the commands it registers.
import type { CommandManager } from '../app/commands/commandManager';
import { notify } from '../ui/kit/notify';
import {
  CONFIG_FOLDER_NAME,
  DRAFTS_FOLDER_NAME,
  FAVORITES_FILE_NAME,
  RECENTS_FILE_NAME,
  TRASH_FOLDER_NAME,
} from './files/layout';
import { join } from './files/posixPath';
import { registerWorkspaceCommands, type WorkingFileHooks } from './commands/workspaceCommands';
import { createConfirmController, type ConfirmController } from './screens/ConfirmHost';
import { loadEngine } from '../engine/web/loadEngine';
import { engineThumbnails } from './screens/engineThumbnails';
import { keepPictures } from './screens/keptPictures';
import type { WorkspaceScreensDeps } from './screens/workspaceContext';
import { explorer, favorites, getWorkspaceDir, recents, workspaceFiles } from './session';

// The entries of the special views, made over the current workspace folder.
export function specialFolders() {
  const dir = getWorkspaceDir();
  if (!dir) return null;
  const entry = (fullPath: string, tag: 'drafts' | 'trash' | 'recents' | 'favorites') => {
    const parsed = workspaceFiles.parsePath(fullPath, true);
    return workspaceFiles.createFileEntry({
      isDirectory: true,
      fullPath,
      dirname: parsed.dir,
      basename: parsed.base,
      name: parsed.name,
      tag,
    });
  };
  return {
    drafts: entry(join(dir, DRAFTS_FOLDER_NAME), 'drafts'),
    trash: entry(join(dir, TRASH_FOLDER_NAME), 'trash'),
    recents: entry(join(dir, CONFIG_FOLDER_NAME, RECENTS_FILE_NAME), 'recents'),
    favorites: entry(join(dir, CONFIG_FOLDER_NAME, FAVORITES_FILE_NAME), 'favorites'),
  };
}

export function registerSessionWorkspaceCommands(
  commands: CommandManager,
  workingFile?: WorkingFileHooks,
): void {
  registerWorkspaceCommands(commands, {
    workingFile,
    files: workspaceFiles,
    explorer: explorer.store,
    recents: recents.store,
    favorites: favorites.store,
    workspaceDir: getWorkspaceDir,
    notifyError: (text) => notify.error(text),
  });
}

// `execute` runs the application's commands (window.app.commands.execute).
export function sessionScreensDeps(
  execute: WorkspaceScreensDeps['execute'],
  confirm: ConfirmController = createConfirmController(),
): WorkspaceScreensDeps & { ConfirmHost: ConfirmController['Host'] } {
  return {
    files: workspaceFiles,
    explorer: explorer.store,
    recents: recents.store,
    favorites: favorites.store,
    workspaceDir: getWorkspaceDir,
    execute,
    confirm: confirm.confirm,
    ConfirmHost: confirm.Host,
    notify: { success: (text) => notify.success(text), error: (text) => notify.error(text) },
    thumbnails: keepPictures(
      engineThumbnails({ readFile: (path) => workspaceFiles.readFile(path), engine: loadEngine }),
    ),
    specialFolders,
  };
}
