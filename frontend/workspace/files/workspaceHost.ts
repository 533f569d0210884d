// The host commands the workspace service stands on, as one small interface: the bridge in the
// real window, an in-memory fake in tests.
import * as fs from '../../app/host/fs';
import { invoke, pathSeparator } from '../../app/host/bridge';

export type { DirEntry, FileInfo } from '../../app/host/fs';

// A listed entry with what "stat" says of it; null when it cannot be read (a dangling link, an
// entry that vanished, a name that is not UTF-8).
export interface StatEntry extends fs.DirEntry {
  stat: fs.FileInfo | null;
}

// A file's contents: text, or its UTF-8 bytes as they are (documents from the engine).
export type FileContent = string | Uint8Array;

export interface WorkspaceHost {
  exists(path: string): Promise<boolean>;
  // Creates the folder and any missing parents.
  mkdir(path: string): Promise<void>;
  readDir(path: string): Promise<fs.DirEntry[]>;
  // The listing and every entry's stat in one host call.
  readDirWithStats(path: string): Promise<StatEntry[]>;
  stat(path: string): Promise<fs.FileInfo>;
  // Does not follow a final symbolic link.
  lstat(path: string): Promise<fs.FileInfo>;
  // Never replaces an existing target: fails with the system's "exists" error instead.
  renameNoReplace(oldPath: string, newPath: string): Promise<void>;
  readTextFile(path: string): Promise<string>;
  readBytes(path: string): Promise<Uint8Array>;
  // Replaces the file atomically, or with `createNew` fails when something is already there.
  writeTextFile(path: string, content: FileContent, options?: { createNew?: boolean }): Promise<void>;
  // A file or an empty folder.
  remove(path: string): Promise<void>;
  separator(): string;
}

// The system's "exists" failure (EEXIST) as the host words it.
export function isAlreadyExists(error: unknown): boolean {
  return /\(os error 17\)/.test(String(error instanceof Error ? error.message : error));
}

export const bridgeHost: WorkspaceHost = {
  exists: (path) => fs.exists(path),
  mkdir: async (path) => {
    await fs.mkdir(path, { recursive: true });
  },
  readDir: (path) => fs.readDir(path),
  readDirWithStats: async (path) => {
    const entries = await invoke('plugin:fs|read_dir', { path, options: { stat: true } });
    return entries.map((entry) => ({ ...entry, stat: entry.stat ?? null }));
  },
  stat: (path) => fs.stat(path),
  lstat: (path) => invoke('plugin:fs|lstat', { path }),
  renameNoReplace: async (oldPath, newPath) => {
    await invoke('plugin:fs|rename', { oldPath, newPath, options: { noReplace: true } });
  },
  readTextFile: (path) => fs.readTextFile(path),
  readBytes: (path) => fs.readFile(path),
  writeTextFile: async (path, content, options = {}) => {
    const write = options.createNew ? { createNew: true } : {};
    await (typeof content === 'string'
      ? fs.writeTextFile(path, content, write)
      : fs.writeFile(path, content, write));
  },
  remove: async (path) => {
    await fs.remove(path);
  },
  separator: () => pathSeparator(),
};
