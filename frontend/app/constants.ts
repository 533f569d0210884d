// Product constants shared by the application, the workspace and the interface.

export const PRODUCT_NAME = 'Velmo';
export const WORKSPACE_FOLDER_NAME = PRODUCT_NAME;
// The product web site, fixed at build time (VELMO_SITE_URL, checked to be https in vite.config.mts).
export const PRODUCT_SITE_URL: string = __VELMO_SITE_URL__;
export const CONFIG_FOLDER_NAME = '.velmo';
// Same text as CONFIG_FOLDER_NAME, another role: the extension of document files.
export const DOCUMENT_EXTENSION = '.velmo';
export const DRAFTS_FOLDER_NAME = 'Drafts';
export const TRASH_FOLDER_NAME = '.trash';
export const RECENTS_FILE_NAME = 'recents.json';
export const FAVORITES_FILE_NAME = 'favorites.json';
export const SETTINGS_FILE_NAME = 'settings.json';

export const FOLDER_TAGS = ['search', 'recents', 'favorites', 'trash', 'drafts'] as const;
export type FolderTag = (typeof FOLDER_TAGS)[number];

export const FONT_FAMILY_SANS = 'Inter';
export const FONT_FAMILY_SERIF = 'Newsreader';
export const FONT_FAMILY_MONO = 'JetBrains Mono';
export const FONT_FAMILY_HAND = 'Quillaine';
export const DEFAULT_FONT_SIZE = 20;

export const ZOOM_LEVELS: readonly number[] = Object.freeze([0.1, 0.25, 0.5, 0.75, 1, 1.5, 2, 2.5, 3]);
