// The one way the open document reaches its file. Every save (the save command, the autosaver,
// the saves before open, new, quit, close and restart) and every file operation that may touch the
// working file goes through this queue, so that:
// - a save writes only the document the working file was opened or created with (the editor's
//   document id is bound to the file), so a document that failed to open, or the blank document
//   shown before the reopen after a restart, is never written over the last file;
// - one write is in flight and at most one more waits; what a save writes (path, document id, edit
//   generation, text) is taken in one turn, and `modified` clears only when no edit came since;
// - renames, moves and trashing wait for the queue and then retarget or detach the working file;
// - a read-only file or folder is never written: the save fails instead.
import { DOCUMENT_EXTENSION } from '../constants';
import type { EditorState, WorkingFileEntry } from '../stores/editorStore';

export type SaveOutcome = 'saved' | 'nothing' | 'failed';

// What the session needs of the editor: its document as the file's bytes (UTF-8 JSON), which go
// to and from the host as they are.
export interface SessionEditor {
  // The id of the document shown, or null when there is none.
  getDoc(): string | null;
  saveToBytes(): Uint8Array;
  // Replaces the document; throws and keeps the one shown when the bytes do not load.
  loadFromBytes(bytes: Uint8Array): void;
}

export interface SessionFileInfo {
  isFile: boolean;
  isDirectory: boolean;
  size: number;
  readonly: boolean;
}

export interface SessionFiles {
  stat(path: string): Promise<SessionFileInfo>;
  entry(path: string): Promise<WorkingFileEntry>;
  readFile(path: string): Promise<Uint8Array>;
  // Replaces the file atomically.
  writeFile(path: string, bytes: Uint8Array): Promise<void>;
  // A new document in `folder` under the first free name (today's date without `name`), created
  // exclusively; answers its path.
  createDocument(folder: string, bytes: Uint8Array, name?: string): Promise<string>;
  dirname(path: string): string;
  separator(): string;
}

interface EditorStoreHandle {
  getState(): EditorState;
}

export interface SaveSessionOptions {
  files: SessionFiles;
  editor: () => SessionEditor | null;
  store: EditorStoreHandle;
  // Where a document without a file is saved on its first save.
  draftsDir: () => string | null;
  // The native yes/no question; true when the user chose yes.
  confirm: (message: string) => Promise<boolean>;
  // After each successful write of a document to `path`.
  onSaved?: (path: string) => void;
  // Before a read document is shown: fetches what drawing it needs (its text's faces), so it is
  // never first drawn without them. A failure is logged and the document is shown all the same.
  beforeLoad?: (bytes: Uint8Array) => Promise<unknown>;
  log?: (message: string, error?: unknown) => void;
}

export const DISCARD_MESSAGE = 'Changes could not be saved. Discard them?';
// Opening a document reads it whole into memory: larger files are refused.
export const MAX_DOCUMENT_BYTES = 256 * 1024 * 1024;
// Edits keep coming while the final save before a load writes: after this many rounds the load
// goes on only if the user agrees to drop the latest ones.
const MAX_FINAL_SAVES = 3;

// A load or switch the user declined after a failed save.
export class SaveDeclinedError extends Error {
  constructor() {
    super('Changes could not be saved');
  }
}

const isUnder = (folder: string, path: string, separator: string) =>
  path === folder || path.startsWith(folder.endsWith(separator) ? folder : folder + separator);

export class SaveSession {
  private readonly options: SaveSessionOptions;
  private readonly log: (message: string, error?: unknown) => void;
  // The document the working file belongs to; null until an open, a new document or a first
  // save binds one.
  private boundDoc: string | null = null;
  private generation = 0;
  private tail: Promise<unknown> = Promise.resolve();
  private waitingSave: Promise<SaveOutcome> | null = null;
  private lastFailed = false;

  constructor(options: SaveSessionOptions) {
    this.options = options;
    this.log = options.log ?? ((message, error) => console.error(message, error));
  }

  private get state(): EditorState {
    return this.options.store.getState();
  }

  // The editor host reports every edit, undo and redo here (through the autosaver's tick).
  noteEdit(): void {
    this.generation++;
    this.state.setModified(true);
  }

  get lastSaveFailed(): boolean {
    return this.lastFailed;
  }

  get boundDocument(): string | null {
    return this.boundDoc;
  }

  // Runs `work` after every save and operation queued before it; later saves wait for it.
  exclusive<T>(work: () => Promise<T>): Promise<T> {
    const run = this.tail.then(work, work);
    this.tail = run.catch(() => undefined);
    return run;
  }

  // Saves the document when it has changes. A save already waiting to start takes this one's
  // place: it reads the document when it starts.
  save(): Promise<SaveOutcome> {
    if (this.waitingSave) return this.waitingSave;
    const queued = this.exclusive(async () => {
      this.waitingSave = null;
      return this.writeOnce();
    });
    this.waitingSave = queued;
    return queued;
  }

  // Saves before the document is switched or the program ends. True when that may go on: the
  // save did not fail, or the user agreed to drop the changes.
  async saveBeforeSwitch(): Promise<boolean> {
    if ((await this.save()) !== 'failed') return true;
    return this.options.confirm(DISCARD_MESSAGE);
  }

  private bind(entry: WorkingFileEntry | null, doc: string | null): void {
    this.boundDoc = entry ? doc : null;
    this.state.setWorkingFile(entry, doc);
  }

  // One write, with everything it writes taken in one turn. Runs inside the queue.
  private async writeOnce(): Promise<SaveOutcome> {
    const outcome = await this.attemptWrite().catch((error: unknown) => {
      this.log('Failed to save file', error);
      return 'failed' as const;
    });
    if (outcome === 'saved') this.lastFailed = false;
    if (outcome === 'failed') this.lastFailed = true;
    return outcome;
  }

  private async attemptWrite(): Promise<SaveOutcome> {
    if (!this.state.modified) return 'nothing';
    const editor = this.options.editor();
    if (!editor) throw new Error('No editor to save from');
    const { files } = this.options;
    const working = this.state.workingFile;
    if (!working) return this.saveAsDraft(editor);

    // The file and its folder must both take writes (the write replaces the file from a new file
    // in the folder, which would go round a read-only file).
    const path = working.fullPath;
    // Both asked at once: each is a round trip to the host.
    const [folder, existing] = await Promise.all([
      files.stat(files.dirname(path)),
      files.stat(path).catch(() => null),
    ]);
    if (folder.readonly) throw new Error(`The folder of "${path}" is read-only`);
    if (existing?.readonly) throw new Error(`"${path}" is read-only`);
    if (existing && !existing.isFile) throw new Error(`"${path}" is not a file`);

    // Taken together, after the last wait.
    const current = this.state.workingFile;
    const doc = editor.getDoc();
    if (current?.fullPath !== path) throw new Error('The working file changed during the save');
    if (doc === null || doc !== this.boundDoc)
      throw new Error(`The document shown is not the one of "${path}"`);
    const generation = this.generation;
    const bytes = editor.saveToBytes();
    await files.writeFile(path, bytes);
    this.finish(generation, path);
    return 'saved';
  }

  // A document with no file yet becomes a new draft, bound to it.
  private async saveAsDraft(editor: SessionEditor): Promise<SaveOutcome> {
    const drafts = this.options.draftsDir();
    if (!drafts) throw new Error('No workspace folder is set');
    const doc = editor.getDoc();
    if (doc === null) return 'nothing';
    const generation = this.generation;
    const bytes = editor.saveToBytes();
    const path = await this.options.files.createDocument(drafts, bytes);
    const entry = await this.options.files.entry(path);
    // The document may have been replaced while the file was made: the file keeps what was
    // written and the one shown stays without a file.
    if (editor.getDoc() !== doc || this.state.workingFile) return 'saved';
    this.bind(entry, doc);
    this.finish(generation, path);
    return 'saved';
  }

  private finish(generation: number, path: string): void {
    if (this.generation === generation) this.state.setModified(false);
    this.options.onSaved?.(path);
  }

  // Opens the document at `path`: checks and reads it, saves the one shown once more just before
  // the load, then loads and binds it. A failure changes nothing. Throws SaveDeclinedError when
  // the user keeps the unsaved changes.
  async open(path: string): Promise<WorkingFileEntry> {
    // Once the user has let the changes go, a failing final save does not ask again.
    let discarded = false;
    if ((await this.save()) === 'failed') {
      if (!(await this.options.confirm(DISCARD_MESSAGE))) throw new SaveDeclinedError();
      discarded = true;
    }
    const bytes = await this.readDocument(path);
    const entry = await this.options.files.entry(path);
    try {
      await this.options.beforeLoad?.(bytes);
    } catch (error) {
      this.log('Failed to prepare the document', error);
    }
    return this.exclusive(async () => {
      await this.finalSave(discarded);
      const editor = this.options.editor();
      if (!editor) throw new Error('No editor to load into');
      // From here to the end in one turn: no edit can come between the load and the binding.
      editor.loadFromBytes(bytes);
      this.generation++;
      this.bind(entry, editor.getDoc());
      this.state.setModified(false);
      this.lastFailed = false;
      return entry;
    });
  }

  // Only regular document files under the size cap are read.
  private async readDocument(path: string): Promise<Uint8Array> {
    const { files } = this.options;
    if (!path.endsWith(DOCUMENT_EXTENSION) || path.length <= DOCUMENT_EXTENSION.length)
      throw new Error(`"${path}" is not a document`);
    const info = await files.stat(path);
    if (!info.isFile) throw new Error(`"${path}" is not a regular file`);
    if (info.size > MAX_DOCUMENT_BYTES) throw new Error(`"${path}" is too large to open`);
    const bytes = await files.readFile(path);
    if (bytes.length > MAX_DOCUMENT_BYTES) throw new Error(`"${path}" is too large to open`);
    return bytes;
  }

  // The last saves before the document is replaced, inside the queue: again while edits came
  // during the write; a failure asks the user.
  private async finalSave(discarded: boolean): Promise<void> {
    for (let round = 0; round < MAX_FINAL_SAVES; round++) {
      const outcome = await this.writeOnce();
      if (outcome === 'failed') {
        if (discarded || (await this.options.confirm(DISCARD_MESSAGE))) return;
        throw new SaveDeclinedError();
      }
      if (!this.state.modified) return;
    }
    if (!(await this.options.confirm(DISCARD_MESSAGE))) throw new SaveDeclinedError();
  }

  // ---- file operations on the working file (call inside `exclusive`) ----

  workingPath(): string | null {
    return this.state.workingFile?.fullPath ?? null;
  }

  // Writes pending changes before an operation that will detach `paths` from the editor.
  async flushIfAffected(paths: readonly string[]): Promise<void> {
    const working = this.workingPath();
    const sep = this.options.files.separator();
    if (working && paths.some((path) => isUnder(path, working, sep))) await this.writeOnce();
  }

  // `oldPath` (a file or a folder) now lives at `newPath`: the working file follows.
  async retarget(oldPath: string, newPath: string): Promise<void> {
    const working = this.workingPath();
    const sep = this.options.files.separator();
    if (!working || !isUnder(oldPath, working, sep)) return;
    const moved = newPath + working.slice(oldPath.length);
    const entry = await this.options.files.entry(moved).catch(() => ({
      ...this.state.workingFile,
      fullPath: moved,
      name: moved.slice(moved.lastIndexOf(sep) + 1).replace(/\.velmo$/, ''),
    }));
    this.state.setWorkingFile(entry, this.state.doc);
  }

  // `path` (a file or a folder) is gone: the document shown no longer has a file. Its changes
  // were written before; new edits make a new draft.
  detach(path: string): void {
    const working = this.workingPath();
    if (!working || !isUnder(path, working, this.options.files.separator())) return;
    this.bind(null, null);
    this.generation++;
    this.state.setModified(false);
  }
}
