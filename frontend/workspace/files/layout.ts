// Names and limits of the workspace folder on disk.

export {
  CONFIG_FOLDER_NAME,
  DOCUMENT_EXTENSION,
  DRAFTS_FOLDER_NAME,
  FAVORITES_FILE_NAME,
  RECENTS_FILE_NAME,
  TRASH_FOLDER_NAME,
  WORKSPACE_FOLDER_NAME,
} from '../../app/constants';

// Walks over user folders stop here instead of running away on a deep or huge tree (or a loop
// made of folder links); the caller is told that the result is incomplete.
export const MAX_WALK_DEPTH = 32;
export const MAX_WALK_ENTRIES = 100_000;

// How many numbered names ("A (1)", "A (2)", …) are tried before giving up.
export const MAX_FREE_NAME_ATTEMPTS = 1000;

// Host calls a listing keeps in flight at once.
export const LISTING_CONCURRENCY = 16;
