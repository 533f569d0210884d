// An in-memory file system behind the WorkspaceHost interface, failing the way the host does
// ("<what> '<path>': <reason> (os error N)"). Tests build trees with `file`, `folder`, `link` and
// mark entries unreadable; `calls` records every command for tests that count round trips.
import { dirname, isAbsolute, normalize } from '../posixPath';
import type { DirEntry, FileInfo, StatEntry, WorkspaceHost } from '../workspaceHost';

type Node =
  | { kind: 'file'; text: string; mtime: number; birthtime: number | null; mode: number }
  | { kind: 'folder'; mtime: number; mode: number }
  | { kind: 'link'; target: string };

const ERRORS = {
  ENOENT: [2, 'No such file or directory'],
  EACCES: [13, 'Permission denied'],
  EEXIST: [17, 'File exists'],
  ENOTDIR: [20, 'Not a directory'],
  EISDIR: [21, 'Is a directory'],
  ENOTEMPTY: [39, 'Directory not empty'],
  ELOOP: [40, 'Too many levels of symbolic links'],
} as const;

function fail(what: string, path: string, code: keyof typeof ERRORS): never {
  const [number, reason] = ERRORS[code];
  throw new Error(`${what} '${path}': ${reason} (os error ${number})`);
}

export class MemoryHost implements WorkspaceHost {
  readonly nodes = new Map<string, Node>();
  readonly unreadable = new Set<string>();
  // Names a listing shows but that cannot be opened by that name, as a name that is not valid
  // UTF-8 comes through the bridge with replacement characters.
  readonly phantoms = new Map<string, DirEntry>();
  readonly calls: string[] = [];
  clock = 1_000;

  constructor(readonly sep = '/') {
    this.nodes.set('/', { kind: 'folder', mtime: 0, mode: 0o40755 });
  }

  // ---- building trees -----------------------------------------------------------------------

  folder(path: string): this {
    const parts = normalize(path).split('/').filter(Boolean);
    let at = '';
    for (const part of parts) {
      at += '/' + part;
      if (!this.nodes.has(at)) this.nodes.set(at, { kind: 'folder', mtime: this.clock++, mode: 0o40755 });
    }
    return this;
  }

  file(path: string, text = '{}', times: { mtime?: number; birthtime?: number | null } = {}): this {
    this.folder(dirname(path));
    const mtime = times.mtime ?? this.clock++;
    this.nodes.set(normalize(path), {
      kind: 'file',
      text,
      mtime,
      birthtime: times.birthtime === undefined ? mtime : times.birthtime,
      mode: 0o100644,
    });
    return this;
  }

  // Sets the permission bits of a file or folder (the kind bits stay).
  chmod(path: string, permissions: number): this {
    const node = this.nodes.get(normalize(path));
    if (!node || node.kind === 'link') throw new Error(`No file or folder at ${path}`);
    node.mode = (node.mode & ~0o7777) | permissions;
    return this;
  }

  link(path: string, target: string): this {
    this.folder(dirname(path));
    this.nodes.set(normalize(path), { kind: 'link', target });
    return this;
  }

  // Reads of this entry (listing it as a folder, stat, read) fail with "Permission denied".
  deny(path: string): this {
    this.unreadable.add(normalize(path));
    return this;
  }

  phantom(folder: string, entry: DirEntry): this {
    this.folder(folder);
    this.phantoms.set(normalize(folder) + '/' + entry.name, entry);
    return this;
  }

  text(path: string): string | undefined {
    const node = this.nodes.get(normalize(path));
    return node?.kind === 'file' ? node.text : undefined;
  }

  // Every path under `folder` (itself excluded), sorted; for asserting whole trees.
  tree(folder = '/'): string[] {
    const base = normalize(folder);
    const prefix = base === '/' ? '/' : base + '/';
    return [...this.nodes.keys()].filter((p) => p !== base && p.startsWith(prefix)).sort();
  }

  // ---- WorkspaceHost ------------------------------------------------------------------------

  private check(path: string, what: string): string {
    if (!isAbsolute(path)) throw new Error('path must be absolute: ' + path);
    const key = normalize(path);
    // A missing parent on the way is ENOENT; a file on the way is ENOTDIR.
    const parent = key === '/' ? null : this.nodes.get(dirname(key));
    if (key !== '/' && parent === undefined) return key;
    if (parent && parent.kind === 'file') fail(what, path, 'ENOTDIR');
    return key;
  }

  private resolve(key: string, what: string, path: string, depth = 0): { key: string; node: Node } {
    const node = this.nodes.get(key);
    if (!node) fail(what, path, 'ENOENT');
    if (node.kind !== 'link') return { key, node };
    if (depth > 8) fail(what, path, 'ELOOP');
    return this.resolve(normalize(node.target), what, path, depth + 1);
  }

  private infoOf(node: Node): FileInfo {
    const isFile = node.kind === 'file';
    return {
      isFile,
      isDirectory: node.kind === 'folder',
      isSymlink: node.kind === 'link',
      size: isFile ? new TextEncoder().encode(node.text).length : node.kind === 'folder' ? 4096 : 8,
      mtime: node.kind === 'link' ? 0 : node.mtime,
      atime: node.kind === 'link' ? 0 : node.mtime,
      birthtime: node.kind === 'file' ? node.birthtime : null,
      readonly: node.kind !== 'link' && (node.mode & 0o222) === 0,
      mode: node.kind === 'link' ? 0o120777 : node.mode,
    };
  }

  async exists(path: string): Promise<boolean> {
    this.calls.push('exists');
    return this.nodes.has(normalize(path));
  }

  async mkdir(path: string): Promise<void> {
    this.calls.push('mkdir');
    const key = normalize(path);
    const node = this.nodes.get(key);
    if (node && node.kind !== 'folder') fail('failed to create directory', path, 'EEXIST');
    this.folder(key);
  }

  async readDir(path: string): Promise<DirEntry[]> {
    this.calls.push('readDir');
    const key = this.check(path, 'failed to read directory');
    if (this.unreadable.has(key)) fail('failed to read directory', path, 'EACCES');
    const { key: real, node } = this.resolve(key, 'failed to read directory', path);
    if (node.kind !== 'folder') fail('failed to read directory', path, 'ENOTDIR');
    const prefix = real === '/' ? '/' : real + '/';
    const out: DirEntry[] = [];
    for (const [childPath, child] of this.nodes) {
      if (!childPath.startsWith(prefix) || childPath === real) continue;
      const name = childPath.slice(prefix.length);
      if (name.includes('/')) continue;
      out.push({
        name,
        isDirectory: child.kind === 'folder',
        isFile: child.kind === 'file',
        isSymlink: child.kind === 'link',
      });
    }
    for (const [phantomPath, entry] of this.phantoms) if (dirname(phantomPath) === real) out.push(entry);
    return out;
  }

  async readDirWithStats(path: string): Promise<StatEntry[]> {
    const listed = await this.readDir(path);
    this.calls[this.calls.length - 1] = 'readDirWithStats';
    const base = normalize(path);
    return listed.map((entry) => {
      const child = (base === '/' ? '' : base) + '/' + entry.name;
      let stat: FileInfo | null = null;
      try {
        if (!this.unreadable.has(child)) stat = this.infoOf(this.resolve(child, '', child).node);
      } catch {
        stat = null;
      }
      return { ...entry, stat };
    });
  }

  async stat(path: string): Promise<FileInfo> {
    this.calls.push('stat');
    const key = this.check(path, 'failed to stat');
    if (this.unreadable.has(key)) fail('failed to stat', path, 'EACCES');
    return this.infoOf(this.resolve(key, 'failed to stat', path).node);
  }

  async lstat(path: string): Promise<FileInfo> {
    this.calls.push('lstat');
    const key = this.check(path, 'failed to lstat');
    const node = this.nodes.get(key);
    if (!node) fail('failed to lstat', path, 'ENOENT');
    return this.infoOf(node);
  }

  async renameNoReplace(oldPath: string, newPath: string): Promise<void> {
    this.calls.push('rename');
    const from = this.check(oldPath, 'failed to rename');
    const to = this.check(newPath, 'failed to rename');
    if (!this.nodes.has(from)) fail('failed to rename', oldPath, 'ENOENT');
    if (this.nodes.has(to)) fail('failed to rename', oldPath, 'EEXIST');
    if (!this.nodes.has(dirname(to))) fail('failed to rename', oldPath, 'ENOENT');
    const moved: [string, Node][] = [];
    for (const [key, node] of this.nodes) {
      if (key === from || key.startsWith(from + '/')) moved.push([key, node]);
    }
    for (const [key] of moved) this.nodes.delete(key);
    for (const [key, node] of moved) this.nodes.set(to + key.slice(from.length), node);
  }

  async readTextFile(path: string): Promise<string> {
    this.calls.push('readTextFile');
    return this.read(path);
  }

  async readBytes(path: string): Promise<Uint8Array> {
    this.calls.push('readBytes');
    return new TextEncoder().encode(this.read(path));
  }

  private read(path: string): string {
    const key = this.check(path, 'failed to open file');
    if (this.unreadable.has(key)) fail('failed to open file', path, 'EACCES');
    const { node } = this.resolve(key, 'failed to open file', path);
    if (node.kind !== 'file') fail('failed to read file', path, 'EISDIR');
    return node.text;
  }

  async writeTextFile(
    path: string,
    content: string | Uint8Array,
    options: { createNew?: boolean } = {},
  ): Promise<void> {
    const text = typeof content === 'string' ? content : new TextDecoder().decode(content);
    this.calls.push('writeTextFile');
    const key = this.check(path, 'failed to write file');
    if (!this.nodes.has(dirname(key))) fail('failed to write file', path, 'ENOENT');
    const existing = this.nodes.get(key);
    if (existing && options.createNew) fail('failed to write file', path, 'EEXIST');
    if (existing?.kind === 'folder') fail('failed to write file', path, 'EISDIR');
    const mtime = this.clock++;
    this.nodes.set(key, {
      kind: 'file',
      text,
      mtime,
      birthtime: existing?.kind === 'file' ? existing.birthtime : mtime,
      mode: 0o100644,
    });
  }

  async remove(path: string): Promise<void> {
    this.calls.push('remove');
    const key = this.check(path, 'failed to remove');
    const node = this.nodes.get(key);
    if (!node) fail('failed to remove', path, 'ENOENT');
    if (node.kind === 'folder' && this.tree(key).length > 0) fail('failed to remove', path, 'ENOTEMPTY');
    this.nodes.delete(key);
  }

  separator(): string {
    return this.sep;
  }
}
