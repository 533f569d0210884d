import { createElement } from 'react';
import { renderToString } from 'react-dom/server';
import { describe, expect, it, vi } from 'vitest';

import { SnapshotStore } from './snapshotStore';
import { useEngineObject } from './useEngineObject';
import type { VersionSource } from './versionSource';

interface Shape {
  id: string;
  label: string;
  points: { x: number; y: number }[];
}

// An object store with versions: `act` changes objects and notifies once when it ends.
function fakeSource() {
  const objects = new Map<string, { version: number; shape: Shape }>();
  const listeners = new Set<() => void>();
  const read = vi.fn((id: string): Shape => structuredClone(objects.get(id)!.shape));
  const source: VersionSource<Shape> = {
    versionOf: (id) => objects.get(id)?.version,
    read,
    onChange(listener) {
      listeners.add(listener);
      return { dispose: () => listeners.delete(listener) };
    },
  };
  const put = (shape: Shape) =>
    objects.set(shape.id, { version: (objects.get(shape.id)?.version ?? 0) + 1, shape });
  const act = (change: () => void) => {
    change();
    for (const listener of [...listeners]) listener();
  };
  return { source, objects, read, put, act, listeners };
}

const box = (label: string): Shape => ({ id: 'box', label, points: [{ x: 0, y: 0 }] });

describe('SnapshotStore', () => {
  it('hands out the same frozen snapshot until the version moves', () => {
    const { source, read, put } = fakeSource();
    put(box('first'));
    const store = new SnapshotStore(source);
    const first = store.get('box');
    expect(store.get('box')).toBe(first);
    expect(read).toHaveBeenCalledTimes(1);
    expect(Object.isFrozen(first)).toBe(true);
    expect(Object.isFrozen(first?.points[0])).toBe(true);

    put(box('second'));
    const second = store.get('box');
    expect(second).not.toBe(first);
    expect(second?.label).toBe('second');
    expect(first?.label).toBe('first');
    expect(read).toHaveBeenCalledTimes(2);
  });

  it('keeps snapshots per id and forgets removed objects', () => {
    const { source, objects, put } = fakeSource();
    put(box('kept'));
    put({ id: 'line', label: 'line', points: [] });
    const store = new SnapshotStore(source);
    const kept = store.get('box');
    expect(store.get('line')?.label).toBe('line');
    objects.delete('line');
    expect(store.get('line')).toBeUndefined();
    expect(store.get('nothing')).toBeUndefined();
    expect(store.get('box')).toBe(kept);
  });

  it('tells subscribers once per finished action until they unsubscribe', () => {
    const { source, put, act, listeners } = fakeSource();
    const store = new SnapshotStore(source);
    const onStoreChange = vi.fn();
    const unsubscribe = store.subscribe(onStoreChange);
    act(() => {
      put(box('a'));
      put(box('b'));
    });
    expect(onStoreChange).toHaveBeenCalledTimes(1);
    unsubscribe();
    expect(listeners.size).toBe(0);
    act(() => put(box('c')));
    expect(onStoreChange).toHaveBeenCalledTimes(1);
  });
});

describe('useEngineObject', () => {
  it('renders the snapshot of its object', () => {
    const { source, put } = fakeSource();
    put(box('drawn'));
    const store = new SnapshotStore(source);
    const Label = ({ id }: { id: string }) =>
      createElement('span', null, useEngineObject(store, id)?.label ?? 'none');
    expect(renderToString(createElement(Label, { id: 'box' }))).toBe('<span>drawn</span>');
    expect(renderToString(createElement(Label, { id: 'gone' }))).toBe('<span>none</span>');
  });
});
