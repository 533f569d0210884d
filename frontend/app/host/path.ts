// Path commands: the host joins and splits paths, and knows the user's folders.
import { invoke } from './bridge';
import { BaseDirectory } from './fs';

export const join = (...paths: string[]) => invoke('plugin:path|join', { paths });
export const dirname = (path: string) => invoke('plugin:path|dirname', { path });
// Fails with "path does not have an extension" when there is none.
export const extname = (path: string) => invoke('plugin:path|extname', { path });
export const basename = (path: string, ext?: string) =>
  invoke('plugin:path|basename', ext === undefined ? { path } : { path, ext });
export const resolveDirectory = (directory: BaseDirectory, path?: string) =>
  invoke('plugin:path|resolve_directory', path === undefined ? { directory } : { directory, path });
export const documentDir = () => resolveDirectory(BaseDirectory.Document);
export const downloadDir = () => resolveDirectory(BaseDirectory.Download);
export const appDataDir = () => resolveDirectory(BaseDirectory.AppData);
