// The canvas editor's state as React reads it: one frozen record of the view (page, zoom,
// selection, history) that keeps its identity until something in it changes, and per-object
// snapshots of the shapes keyed by their versions. Both notify after the engine has finished the
// action, undo, redo, zoom or selection change that moved them.

import { useSyncExternalStore } from 'react';

import type { ShapeSnapshot } from '../documents';
import type { CanvasEditor } from '../editor';
import type { Disposable } from '../events';
import { SnapshotStore } from './snapshotStore';

export interface EditorViewState {
  readonly currentPage: string | null;
  readonly pages: readonly string[];
  readonly scale: number;
  readonly selection: readonly string[];
  readonly canUndo: boolean;
  readonly canRedo: boolean;
  readonly enabled: boolean;
}

// The parts of the editor this reads (the facade, or a fake in tests).
export type EditorStateSource = Pick<
  CanvasEditor,
  | 'getCurrentPage'
  | 'getPages'
  | 'getScale'
  | 'canUndo'
  | 'canRedo'
  | 'getEnabled'
  | 'objectVersion'
  | 'shape'
  | 'selection'
  | 'onAction'
  | 'onUndo'
  | 'onRedo'
  | 'onZoom'
  | 'onCurrentPageChange'
>;

const sameList = (a: readonly string[], b: readonly string[]) =>
  a.length === b.length && a.every((item, i) => item === b[i]);

export class EditorStateStore {
  /** The editor's shapes and pages, one frozen record per id and version. */
  readonly shapes: SnapshotStore<ShapeSnapshot>;
  private state: EditorViewState | null = null;
  private readonly listeners = new Set<() => void>();
  private readonly registrations: Disposable[];

  constructor(private readonly editor: EditorStateSource) {
    const changed = () => this.changed();
    this.registrations = [
      editor.onAction.addListener(changed),
      editor.onUndo.addListener(changed),
      editor.onRedo.addListener(changed),
      editor.onZoom.addListener(changed),
      editor.onCurrentPageChange.addListener(changed),
      editor.selection.onChange.addListener(changed),
    ];
    this.shapes = new SnapshotStore<ShapeSnapshot>({
      versionOf: (id) => editor.objectVersion(id) ?? undefined,
      read: (id) => {
        const shape = editor.shape(id);
        if (!shape) throw new Error(`No such object: ${id}`);
        return shape;
      },
      onChange: (listener) => this.listen(listener),
    });
  }

  /** For useSyncExternalStore: the same function each time; returns the unsubscribe. */
  readonly subscribe = (listener: () => void): (() => void) => {
    const registration = this.listen(listener);
    return () => registration.dispose();
  };

  /** The current view state; the same object until one of its values changes. */
  readonly getSnapshot = (): EditorViewState => {
    const e = this.editor;
    const next: EditorViewState = {
      currentPage: e.getCurrentPage(),
      pages: e.getPages(),
      scale: e.getScale(),
      selection: e.selection.getShapes(),
      canUndo: e.canUndo(),
      canRedo: e.canRedo(),
      enabled: e.getEnabled(),
    };
    const last = this.state;
    if (
      last &&
      last.currentPage === next.currentPage &&
      last.scale === next.scale &&
      last.canUndo === next.canUndo &&
      last.canRedo === next.canRedo &&
      last.enabled === next.enabled &&
      sameList(last.pages, next.pages) &&
      sameList(last.selection, next.selection)
    ) {
      return last;
    }
    this.state = Object.freeze({
      ...next,
      pages: Object.freeze(next.pages),
      selection: Object.freeze(next.selection),
    });
    return this.state;
  };

  /** The selected shapes' snapshots, in selection order. */
  selectedShapes(): readonly ShapeSnapshot[] {
    const out: ShapeSnapshot[] = [];
    for (const id of this.editor.selection.getShapes()) {
      const shape = this.shapes.get(id);
      if (shape) out.push(shape);
    }
    return out;
  }

  /** Something the view shows may have changed outside the editor's events (enabled). */
  changed(): void {
    for (const listener of [...this.listeners]) listener();
  }

  dispose(): void {
    for (const registration of this.registrations) registration.dispose();
    this.listeners.clear();
  }

  private listen(listener: () => void): Disposable {
    this.listeners.add(listener);
    return { dispose: () => void this.listeners.delete(listener) };
  }
}

export function useEditorState(store: EditorStateStore): EditorViewState {
  return useSyncExternalStore(store.subscribe, store.getSnapshot, store.getSnapshot);
}
