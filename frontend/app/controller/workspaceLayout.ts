// Where the workspace keeps its folders and lists, derived from the folder in the settings.
import {
  CONFIG_FOLDER_NAME,
  DRAFTS_FOLDER_NAME,
  FAVORITES_FILE_NAME,
  RECENTS_FILE_NAME,
  TRASH_FOLDER_NAME,
} from '../constants';

export type SpecialFolderTag = 'drafts' | 'trash' | 'recents' | 'favorites';

export function workspacePaths(dir: string, separator: string) {
  const at = (...parts: string[]) => [dir, ...parts].join(separator);
  return {
    drafts: at(DRAFTS_FOLDER_NAME),
    trash: at(TRASH_FOLDER_NAME),
    config: at(CONFIG_FOLDER_NAME),
    recents: at(CONFIG_FOLDER_NAME, RECENTS_FILE_NAME),
    favorites: at(CONFIG_FOLDER_NAME, FAVORITES_FILE_NAME),
  };
}

const trimEnd = (path: string) => (path.length > 1 ? path.replace(/\/+$/, '') : path);

// A workspace at the file-system root or directly in the home folder would scatter the program's
// folders among the user's own; the user confirms that first.
export function needsWorkspaceConfirmation(dir: string, home: string | null): boolean {
  const normalized = trimEnd(dir);
  if (/^\/+$/.test(dir)) return true;
  return home !== null && home !== '' && normalized === trimEnd(home);
}
