// What the React binding needs from the engine's object store: a version per object that moves
// whenever the object changes, a way to read the object, and one signal per finished action.

import type { Disposable } from '../events';

export interface VersionSource<Snapshot> {
  /** The object's version, or undefined when there is no such object. */
  versionOf(id: string): number | undefined;
  /** The object as a plain record; called only when its version moved since the last read. */
  read(id: string): Snapshot;
  /** Calls `listener` once per finished action, undo or redo (never in the middle of one). */
  onChange(listener: () => void): Disposable;
}
