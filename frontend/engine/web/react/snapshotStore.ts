// Read-only snapshots of engine objects for React: one frozen record per id, handed out again and
// again (the same object, so React sees no change) until the object's version moves.

import type { VersionSource } from './versionSource';

interface CachedSnapshot<Snapshot> {
  version: number;
  snapshot: Readonly<Snapshot>;
}

function deepFreeze<T>(value: T): Readonly<T> {
  if (value !== null && typeof value === 'object' && !Object.isFrozen(value)) {
    Object.freeze(value);
    for (const key of Object.keys(value)) deepFreeze((value as Record<string, unknown>)[key]);
  }
  return value;
}

export class SnapshotStore<Snapshot> {
  private readonly cache = new Map<string, CachedSnapshot<Snapshot>>();

  constructor(private readonly source: VersionSource<Snapshot>) {}

  /** For useSyncExternalStore: the same function object each time, returns the unsubscribe. */
  readonly subscribe = (onStoreChange: () => void): (() => void) => {
    const registration = this.source.onChange(onStoreChange);
    return () => registration.dispose();
  };

  /** Forgets every snapshot (the source's objects were replaced). */
  clear(): void {
    this.cache.clear();
  }

  /** The object's snapshot, undefined when it does not exist; stable while its version holds. */
  get(id: string): Readonly<Snapshot> | undefined {
    const version = this.source.versionOf(id);
    if (version === undefined) {
      this.cache.delete(id);
      return undefined;
    }
    const cached = this.cache.get(id);
    if (cached && cached.version === version) return cached.snapshot;
    const snapshot = deepFreeze(this.source.read(id));
    this.cache.set(id, { version, snapshot });
    return snapshot;
  }
}
