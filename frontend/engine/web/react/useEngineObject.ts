// React's view of one engine object: re-renders when, and only when, that object changed in a
// finished action.

import { useCallback, useSyncExternalStore } from 'react';

import type { SnapshotStore } from './snapshotStore';

export function useEngineObject<Snapshot>(
  store: SnapshotStore<Snapshot>,
  id: string,
): Readonly<Snapshot> | undefined {
  const getSnapshot = useCallback(() => store.get(id), [store, id]);
  return useSyncExternalStore(store.subscribe, getSnapshot, getSnapshot);
}
