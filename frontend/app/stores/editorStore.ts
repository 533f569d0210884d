// The editor's view of the open document. Only the working file survives a restart (local storage).
import { z } from 'zod';
import { create } from 'zustand';
import { persistStore, type FieldSchemas, type StateStorage } from './persistence';
import { absolutePath } from './storedValues';

// The file record of the open document. After a restart its dates are texts, so readers use only
// fullPath, name and readonly.
export interface WorkingFileEntry {
  fullPath: string;
  name: string;
  readonly?: boolean;
  [field: string]: unknown;
}

export type Point = [number, number];

export interface EditorData {
  workingFile: WorkingFileEntry | null;
  // The id of the engine's document the working file belongs to, as the facade hands it out;
  // never stored.
  doc: string | null;
  modified: boolean;
  scale: number;
  origin: Point;
  selection: readonly object[];
  activeHandler: string | null;
  activeHandlerLock: boolean;
  dragging: boolean;
}

export interface EditorState extends EditorData {
  setWorkingFile(entry: WorkingFileEntry | null, doc: string | null): void;
  setModified(on: boolean): void;
  setScale(scale: number): void;
  setOrigin(point: Point): void;
  setSelection(shapes: readonly object[]): void;
  setActiveHandler(id: string | null): void;
  setActiveHandlerLock(on: boolean): void;
  setDragging(on: boolean): void;
}

export const EDITOR_STORAGE_KEY = 'editor';

// A record whose path is not an absolute text counts as no working file.
const workingFileSchema = z
  .looseObject({ fullPath: absolutePath, name: z.string(), readonly: z.boolean().optional() })
  .nullable()
  .catch(null);

export const editorFields: FieldSchemas<EditorState> = {
  workingFile: workingFileSchema as unknown as z.ZodType<WorkingFileEntry | null>,
};

export function createEditorStore(storage: StateStorage) {
  const store = create<EditorState>()((set) => ({
    workingFile: null,
    doc: null,
    modified: false,
    scale: 1,
    origin: [0, 0],
    selection: [],
    activeHandler: null,
    activeHandlerLock: false,
    dragging: false,
    setWorkingFile: (workingFile, doc) => set({ workingFile, doc }),
    setModified: (modified) => set({ modified }),
    setScale: (scale) => set({ scale }),
    setOrigin: (origin) => set({ origin }),
    setSelection: (selection) => set({ selection }),
    setActiveHandler: (activeHandler) => set({ activeHandler }),
    setActiveHandlerLock: (activeHandlerLock) => set({ activeHandlerLock }),
    setDragging: (dragging) => set({ dragging }),
  }));
  const persistence = persistStore(store, { name: EDITOR_STORAGE_KEY, storage, fields: editorFields });
  return Object.assign(store, { persistence });
}
