// The one place the front end touches the workspace on disk. Stateless over the host's commands:
// nothing is cached, every call asks the host.
//
// Users' documents are never lost or moved out: every operation that changes files first checks
// that its paths lie inside the workspace, the special folders are never renamed or removed,
// renames never replace an existing file, and a name that is taken makes the service try the next
// numbered name through the host's no-replace rename or create-new write instead of checking first.
import { createFileEntry, type FileEntry, type ParsedPath, type SortBy } from './fileEntry';
import {
  CONFIG_FOLDER_NAME,
  DOCUMENT_EXTENSION,
  DRAFTS_FOLDER_NAME,
  LISTING_CONCURRENCY,
  MAX_FREE_NAME_ATTEMPTS,
  MAX_WALK_DEPTH,
  MAX_WALK_ENTRIES,
  TRASH_FOLDER_NAME,
} from './layout';
import { childPath, validateName } from './names';
import { basename, dirname, extname, isAbsolute, isInside, join, normalize, relativePath } from './posixPath';
import { compareNames, sortFiles } from './sortFiles';
import {
  isAlreadyExists,
  type FileContent,
  type FileInfo,
  type StatEntry,
  type WorkspaceHost,
} from './workspaceHost';

export interface WorkspaceLog {
  warn(message: string, cause?: unknown): void;
}

export interface WorkspaceFilesOptions {
  // The workspace folder that file-changing operations must stay inside; null refuses them.
  workspaceRoot: () => string | null;
  log?: WorkspaceLog;
  // Today's date for default document names.
  now?: () => Date;
  maxWalkDepth?: number;
  maxWalkEntries?: number;
}

// A walk's result: `complete` is false when it stopped at its depth or entry bound; `skipped`
// counts the entries left out because they could not be read.
export interface Listing {
  entries: FileEntry[];
  complete: boolean;
  skipped: number;
}

export type WorkspaceFiles = ReturnType<typeof createWorkspaceFiles>;

// A document is a name ending in the extension (case-sensitive) with something before it.
export const isDocumentName = (name: string) =>
  name.endsWith(DOCUMENT_EXTENSION) && name.length > DOCUMENT_EXTENSION.length;

// Runs `work` over `items` with at most `limit` in flight; results keep the items' order.
async function mapConcurrently<T, R>(
  items: readonly T[],
  limit: number,
  work: (item: T) => Promise<R>,
): Promise<R[]> {
  const results = new Array<R>(items.length);
  let next = 0;
  const worker = async () => {
    while (next < items.length) {
      const index = next++;
      results[index] = await work(items[index] as T);
    }
  };
  await Promise.all(Array.from({ length: Math.min(limit, items.length) }, worker));
  return results;
}

// At most `limit` calls of the returned runner are in flight at once; the others wait their turn.
// Walks list sibling folders at once through one of these: a tree of a thousand folders is a
// thousand listings, and one after the other each pays a whole bridge round trip.
export function createLimiter(limit: number) {
  let active = 0;
  const waiting: (() => void)[] = [];
  return async <R>(work: () => Promise<R>): Promise<R> => {
    if (active >= limit) await new Promise<void>((resolve) => waiting.push(resolve));
    else active++;
    try {
      return await work();
    } finally {
      const wake = waiting.shift();
      if (wake) wake();
      else active--;
    }
  };
}

const pad2 = (n: number) => String(n).padStart(2, '0');

export function createWorkspaceFiles(host: WorkspaceHost, options: WorkspaceFilesOptions) {
  const log = options.log ?? { warn: (message: string, cause?: unknown) => console.warn(message, cause) };
  const now = options.now ?? (() => new Date());
  const maxDepth = options.maxWalkDepth ?? MAX_WALK_DEPTH;
  const maxEntries = options.maxWalkEntries ?? MAX_WALK_ENTRIES;

  // Each unreadable entry is reported once per page, not on every re-listing.
  const reported = new Set<string>();
  const warnOnce = (message: string, path: string, cause?: unknown) => {
    const key = `${message}\u0000${path}`;
    if (reported.has(key)) return;
    reported.add(key);
    log.warn(`${message}: ${path}`, cause);
  };

  // ---- guards -------------------------------------------------------------------------------

  function requireRoot(): string {
    const root = options.workspaceRoot();
    if (!root || !isAbsolute(root)) throw new Error('No workspace folder is set');
    return normalize(root);
  }

  function requireInside(root: string, path: string): string {
    if (!isAbsolute(path) || !isInside(root, path))
      throw new Error(`Refused: "${path}" is outside the workspace`);
    return normalize(path);
  }

  function specialFolders(root: string): string[] {
    return [
      root,
      join(root, DRAFTS_FOLDER_NAME),
      join(root, CONFIG_FOLDER_NAME),
      join(root, TRASH_FOLDER_NAME),
    ];
  }

  function requireNotSpecial(root: string, path: string): void {
    if (specialFolders(root).includes(normalize(path)))
      throw new Error(`Refused: "${basename(path) || path}" is a workspace folder and cannot be changed`);
  }

  // Moves carry documents only: a regular file (not a link, not a folder) named like a document.
  async function requireDocument(path: string): Promise<void> {
    const info = await host.lstat(path);
    if (!info.isFile || info.isSymlink || !isDocumentName(basename(path)))
      throw new Error(`Refused: "${basename(path)}" is not a document`);
  }

  // ---- entries ------------------------------------------------------------------------------

  function parsePath(path: string, isDirectory = false): ParsedPath {
    const dir = dirname(path);
    const ext = isDirectory ? '' : '.' + extname(path);
    const base = basename(path);
    const name = !isDirectory && base.endsWith(ext) ? base.slice(0, base.length - ext.length) : base;
    return { dir, base, name, ext };
  }

  function entryFrom(path: string, info: FileInfo): FileEntry {
    const parsed = parsePath(path, info.isDirectory);
    const entry: FileEntry = {
      isDirectory: info.isDirectory,
      fullPath: path,
      dirname: parsed.dir,
      basename: parsed.base,
      name: parsed.name,
      extname: parsed.ext,
      mode: typeof info.mode === 'number' ? info.mode : 0,
      size: info.size,
      readonly: info.readonly,
    };
    if (info.atime != null) entry.atime = info.atime;
    if (info.mtime != null) entry.mtime = info.mtime;
    if (info.birthtime != null) entry.birthtime = info.birthtime;
    return entry;
  }

  async function getFileEntry(path: string): Promise<FileEntry> {
    return entryFrom(path, await host.stat(path));
  }

  // Entries of the listed `items` of `dir`, in order; those that cannot be read are left out and
  // reported.
  function entriesFrom(dir: string, items: StatEntry[]): { entries: FileEntry[]; skipped: number } {
    const entries: FileEntry[] = [];
    for (const item of items) {
      const path = join(dir, item.name);
      try {
        if (!item.stat) throw new Error('no file information');
        entries.push(entryFrom(path, item.stat));
      } catch (error) {
        warnOnce('Skipped an unreadable entry', path, error);
      }
    }
    return { entries, skipped: items.length - entries.length };
  }

  // ---- listings -----------------------------------------------------------------------------

  function putDraftsFirst(list: FileEntry[]): FileEntry[] {
    const index = list.findIndex((entry) => entry.name === DRAFTS_FOLDER_NAME);
    if (index < 0) return list;
    const [drafts] = list.splice(index, 1);
    if (drafts) list.unshift({ ...drafts, tag: 'drafts' });
    return list;
  }

  // A folder's items during a walk: the folder the walk starts from must be readable; below it, an
  // unreadable folder is skipped (counted, warned about once) and gives null.
  async function readWalkedFolder(
    limit: ReturnType<typeof createLimiter>,
    folder: string,
    top: boolean,
    counts: { skipped: number },
  ): Promise<StatEntry[] | null> {
    try {
      return await limit(() => host.readDirWithStats(folder));
    } catch (error) {
      if (top) throw error;
      warnOnce('Skipped an unreadable folder', folder, error);
      counts.skipped++;
      return null;
    }
  }

  async function listFolders(dir: string, recursive = false): Promise<Listing> {
    const budget = { left: maxEntries, complete: true, skipped: 0 };
    const limit = createLimiter(LISTING_CONCURRENCY);

    const level = async (folder: string, depth: number, top: boolean): Promise<FileEntry[]> => {
      const listed = await readWalkedFolder(limit, folder, top, budget);
      if (!listed) return [];
      let items = listed.filter((item) => item.isDirectory && !item.name.startsWith('.'));
      if (items.length > budget.left) {
        items = items.slice(0, budget.left);
        budget.complete = false;
      }
      budget.left -= items.length;
      const { entries, skipped } = entriesFrom(folder, items);
      budget.skipped += skipped;
      entries.sort((a, b) => compareNames(a.name, b.name));
      putDraftsFirst(entries);
      if (recursive) {
        // Siblings are listed at once; each keeps its place in the order above.
        await Promise.all(
          entries.map(async (entry) => {
            if (depth + 1 >= maxDepth) {
              entry.children = [];
              budget.complete = false;
            } else {
              entry.children = await level(entry.fullPath, depth + 1, false);
            }
          }),
        );
      }
      return entries;
    };

    const entries = await level(dir, 0, true);
    if (!budget.complete) log.warn(`Folder listing stopped early: ${dir}`);
    return { entries, complete: budget.complete, skipped: budget.skipped };
  }

  async function getFiles(dir: string): Promise<FileEntry[]> {
    const listed = await host.readDirWithStats(dir);
    const items = listed.filter((item) => !item.isDirectory && isDocumentName(item.name));
    // A link named like a document may lead to a folder.
    return entriesFrom(dir, items).entries.filter((entry) => !entry.isDirectory);
  }

  async function getFileEntries(paths: string[]): Promise<FileEntry[]> {
    const found = await mapConcurrently(paths, LISTING_CONCURRENCY, (path) =>
      getFileEntry(path).catch(() => null),
    );
    return found.filter((entry): entry is FileEntry => entry !== null);
  }

  // Documents anywhere under `dir` (hidden folders included, so the trash is searched) whose file
  // name contains `text`, ignoring case; in walk order.
  async function search(dir: string, text: string): Promise<Listing> {
    const needle = text.toLowerCase();
    const state = { left: maxEntries, complete: true, skipped: 0 };
    const limit = createLimiter(LISTING_CONCURRENCY);

    // The matches under `folder` in walk order: sub-folders are searched at once and their matches
    // put back in place of the folder.
    const walk = async (folder: string, depth: number, top: boolean): Promise<FileEntry[]> => {
      const listed = await readWalkedFolder(limit, folder, top, state);
      if (!listed) return [];
      const parts: (FileEntry[] | Promise<FileEntry[]>)[] = [];
      for (const item of listed) {
        if (state.left <= 0) {
          state.complete = false;
          break;
        }
        state.left--;
        if (item.isDirectory) {
          if (depth + 1 >= maxDepth) state.complete = false;
          else parts.push(walk(join(folder, item.name), depth + 1, false));
        } else if (isDocumentName(item.name) && item.name.toLowerCase().includes(needle)) {
          const { entries, skipped } = entriesFrom(folder, [item]);
          state.skipped += skipped;
          parts.push(entries.filter((entry) => !entry.isDirectory));
        }
      }
      return (await Promise.all(parts)).flat();
    };

    const entries = await walk(dir, 0, true);
    if (!state.complete) log.warn(`Search stopped early: ${dir}`);
    return { entries, complete: state.complete, skipped: state.skipped };
  }

  // ---- names --------------------------------------------------------------------------------

  function candidateName(name: string, ext: string, n: number): string {
    return n === 0 ? name + ext : `${name} (${n})${ext}`;
  }

  function todayName(): string {
    const date = now();
    return `${date.getFullYear()}-${pad2(date.getMonth() + 1)}-${pad2(date.getDate())}`;
  }

  // The first name in `dir` that nothing uses yet; not reserved, so a caller that creates files
  // should prefer `createDocument` or `moveDocument`, which claim the name in one host step.
  async function generateUniqueFileName(
    dir: string,
    name?: string,
    ext = DOCUMENT_EXTENSION,
  ): Promise<string> {
    const stem = name ? name : todayName();
    for (let n = 0; n <= MAX_FREE_NAME_ATTEMPTS; n++) {
      const candidate = join(dir, candidateName(stem, ext, n));
      if (!(await host.exists(candidate))) return candidate;
    }
    throw new Error(`No free name for "${stem}" in ${dir}`);
  }

  // Tries `claim` on "name.ext", "name (1).ext", … until one is not taken; returns the path used.
  async function claimFreeName(
    dir: string,
    name: string,
    ext: string,
    claim: (path: string) => Promise<void>,
  ): Promise<string> {
    for (let n = 0; n <= MAX_FREE_NAME_ATTEMPTS; n++) {
      const candidate = join(dir, candidateName(name, ext, n));
      try {
        await claim(candidate);
        return candidate;
      } catch (error) {
        if (!isAlreadyExists(error)) throw error;
      }
    }
    throw new Error(`No free name for "${name}" in ${dir}`);
  }

  // ---- operations ---------------------------------------------------------------------------

  async function ensureDirectory(path: string): Promise<string> {
    if (!(await host.exists(path))) await host.mkdir(path);
    return path;
  }

  async function ensureWorkspace(dir: string): Promise<string> {
    if (!isAbsolute(dir)) throw new Error(`The workspace folder must be an absolute path: "${dir}"`);
    await ensureDirectory(dir);
    await Promise.all(
      [DRAFTS_FOLDER_NAME, CONFIG_FOLDER_NAME, TRASH_FOLDER_NAME].map((name) =>
        ensureDirectory(join(dir, name)),
      ),
    );
    return dir;
  }

  async function getFolders(dir: string, recursive = false): Promise<FileEntry[]> {
    return (await listFolders(dir, recursive)).entries;
  }

  async function makeDir(path: string): Promise<void> {
    await host.mkdir(requireInside(requireRoot(), path));
  }

  // A new folder named by the user inside `parent`; refused names change nothing. Returns its path.
  async function createFolder(parent: string, typed: string): Promise<string> {
    const root = requireRoot();
    const target = childPath(requireInside(root, parent), typed);
    if (!target.ok) throw new Error(target.reason);
    if (await host.exists(target.path)) throw new Error(`"${basename(target.path)}" already exists`);
    await host.mkdir(target.path);
    return target.path;
  }

  // Never replaces: a taken `newPath` fails and both files stay as they were.
  async function renameFile(oldPath: string, newPath: string): Promise<void> {
    const root = requireRoot();
    const from = requireInside(root, oldPath);
    const to = requireInside(root, newPath);
    requireNotSpecial(root, from);
    requireNotSpecial(root, to);
    try {
      await host.renameNoReplace(from, to);
    } catch (error) {
      if (isAlreadyExists(error)) throw new Error(`"${basename(to)}" already exists`, { cause: error });
      throw error;
    }
  }

  // Renames a document or folder to a name the user typed, in the same folder. Returns the new path.
  async function renameEntry(path: string, typed: string, isDirectory: boolean): Promise<string> {
    const target = childPath(dirname(path), typed, isDirectory ? '' : DOCUMENT_EXTENSION);
    if (!target.ok) throw new Error(target.reason);
    await renameFile(path, target.path);
    return target.path;
  }

  // Moves a document into `folder` (inside the workspace) under a free name; returns the new path.
  async function moveDocument(path: string, folder: string): Promise<string> {
    const root = requireRoot();
    const from = requireInside(root, path);
    const into = requireInside(root, folder);
    await requireDocument(from);
    const { name, ext } = parsePath(from);
    return claimFreeName(into, name, ext, (candidate) => host.renameNoReplace(from, candidate));
  }

  async function readFile(path: string): Promise<string> {
    return host.readTextFile(path);
  }

  async function readBytes(path: string): Promise<Uint8Array> {
    return host.readBytes(path);
  }

  async function writeFile(path: string, content: FileContent): Promise<void> {
    await host.writeTextFile(requireInside(requireRoot(), path), content);
  }

  // Writes a new document in `folder` under the first free name from `name`; returns its path.
  async function createDocument(folder: string, content: FileContent, name?: string): Promise<string> {
    const into = requireInside(requireRoot(), folder);
    return claimFreeName(into, name ? name : todayName(), DOCUMENT_EXTENSION, (candidate) =>
      host.writeTextFile(candidate, content, { createNew: true }),
    );
  }

  async function removeFile(path: string): Promise<void> {
    const root = requireRoot();
    const target = requireInside(root, path);
    requireNotSpecial(root, target);
    await host.remove(target);
  }

  // Into root/.trash under a free name; the trash is flat.
  async function moveToTrash(root: string, path: string): Promise<string> {
    const base = normalize(root);
    const from = requireInside(base, path);
    requireNotSpecial(base, from);
    await requireDocument(from);
    const trash = join(base, TRASH_FOLDER_NAME);
    return claimFreeName(trash, parsePath(from).name, DOCUMENT_EXTENSION, (candidate) =>
      host.renameNoReplace(from, candidate),
    );
  }

  async function searchFiles(dir: string, text: string): Promise<FileEntry[]> {
    return (await search(dir, text)).entries;
  }

  function configPath(root: string, name: string): string {
    const check = validateName(name);
    if (!check.ok || check.name !== name)
      throw new Error(`Refused: "${name}" is not a configuration file name`);
    return join(root, CONFIG_FOLDER_NAME, name);
  }

  const readConfigFile = async (root: string, name: string) => readFile(configPath(root, name));
  const writeConfigFile = async (root: string, name: string, text: string) => {
    await host.writeTextFile(configPath(root, name), text);
  };
  const deleteConfigFile = async (root: string, name: string) => {
    await host.remove(configPath(root, name));
  };
  // Moves a configuration file that cannot be used out of the way (never over another file);
  // returns its new path.
  const keepConfigFileAside = async (root: string, name: string, suffix: string) => {
    const from = configPath(root, name);
    const to = configPath(root, name + suffix);
    await host.renameNoReplace(from, to);
    return to;
  };

  return {
    ensureWorkspace,
    getFolders,
    getFiles,
    getFileEntry,
    getFileEntries,
    createFileEntry,
    makeDir,
    existsFile: (path: string) => host.exists(path),
    renameFile,
    readFile,
    readBytes,
    writeFile,
    removeFile,
    moveToTrash,
    searchFiles,
    readConfigFile,
    writeConfigFile,
    deleteConfigFile,
    keepConfigFileAside,
    sortFiles: (list: FileEntry[], sortBy: SortBy) => sortFiles(list, sortBy),
    parsePath,
    generateUniqueFileName,
    getSeparator: () => host.separator(),
    getRelPath: (root: string | null | undefined, path: string) => relativePath(root, path),
    // Beyond the basic record: the same walks with their completeness, and the operations that
    // take user-typed names or claim a free name in one host step.
    listFolders,
    search,
    createFolder,
    renameEntry,
    moveDocument,
    createDocument,
    isDocumentName,
  };
}
