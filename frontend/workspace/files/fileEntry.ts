// The records the workspace service hands out.
import type { FolderTag } from '../../app/constants';

export type { FolderTag };

export interface FileEntry {
  isDirectory: boolean;
  // The absolute path as given to the service; identifies the entry everywhere.
  fullPath: string;
  dirname: string;
  basename: string;
  // A file's basename without its extension; a folder's basename whole.
  name: string;
  // A file's extension with its dot; empty for a folder.
  extname: string;
  mode: number;
  size: number;
  // Milliseconds since the Unix epoch; absent when the host cannot tell.
  atime?: number;
  mtime?: number;
  birthtime?: number;
  readonly: boolean;
  tag?: FolderTag;
  children?: FileEntry[];
}

export interface ParsedPath {
  dir: string;
  base: string;
  name: string;
  ext: string;
}

export type SortField = 'name' | 'mtime' | 'birthtime';
export type SortDirection = 'asc' | 'desc';

export interface SortBy {
  field: SortField;
  direction: SortDirection;
}

// A record without touching the disk: defaults overlaid by the given fields.
export function createFileEntry(partial: Partial<FileEntry> = {}): FileEntry {
  return {
    isDirectory: false,
    fullPath: '',
    dirname: '',
    basename: '',
    name: '',
    extname: '',
    mode: 0,
    size: 0,
    atime: 0,
    mtime: 0,
    birthtime: 0,
    readonly: false,
    ...partial,
  };
}
