// File-system commands. Contents travel as raw bytes: writes send the body with the path and
// options in headers; reads answer the file's bytes.
import { invoke } from './bridge';

// Folders the host resolves by number ("baseDir", "directory").
export enum BaseDirectory {
  Document = 6,
  Download = 7,
  AppConfig = 13,
  AppData = 14,
  Home = 21,
}

export interface FsOptions {
  baseDir?: BaseDirectory;
}

export interface DirEntry {
  name: string;
  isDirectory: boolean;
  isFile: boolean;
  isSymlink: boolean;
  // Only when listed with `stat`: what "stat" answers for the entry, or null when it cannot.
  stat?: FileInfo | null;
}

export interface FileInfo {
  isFile: boolean;
  isDirectory: boolean;
  isSymlink: boolean;
  size: number;
  mtime: number | null;
  atime: number | null;
  birthtime: number | null;
  readonly: boolean;
  mode: number;
}

export interface WriteFileOptions extends FsOptions {
  append?: boolean;
  create?: boolean;
  createNew?: boolean;
}

export const exists = (path: string, options: FsOptions = {}) =>
  invoke('plugin:fs|exists', { path, options });

export const mkdir = (path: string, options: FsOptions & { recursive?: boolean } = {}) =>
  invoke('plugin:fs|mkdir', { path, options });

export const readDir = (path: string, options: FsOptions = {}) =>
  invoke('plugin:fs|read_dir', { path, options });

export const stat = (path: string, options: FsOptions = {}) => invoke('plugin:fs|stat', { path, options });

export const rename = (oldPath: string, newPath: string) => invoke('plugin:fs|rename', { oldPath, newPath });

// Removes a file or an empty folder (`recursive` for a folder with contents).
export const remove = (path: string, options: FsOptions & { recursive?: boolean } = {}) =>
  invoke('plugin:fs|remove', { path, options });

export const readFile = (path: string, options: FsOptions = {}) =>
  invoke('plugin:fs|read_file', { path, options });

// The file's bytes, decoded as UTF-8.
export async function readTextFile(path: string, options: FsOptions = {}): Promise<string> {
  const bytes = await invoke('plugin:fs|read_text_file', { path, options });
  return new TextDecoder().decode(bytes);
}

function bodyHeaders(path: string, options: WriteFileOptions) {
  return { headers: { path: encodeURIComponent(path), options: JSON.stringify(options) } };
}

// Replaces the file atomically; the parent folder must exist.
export const writeFile = (path: string, data: Uint8Array, options: WriteFileOptions = {}) =>
  invoke('plugin:fs|write_file', data, bodyHeaders(path, options));

export const writeTextFile = (path: string, text: string, options: WriteFileOptions = {}) =>
  invoke('plugin:fs|write_text_file', new TextEncoder().encode(text), bodyHeaders(path, options));
