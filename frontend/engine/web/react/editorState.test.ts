import { describe, expect, it, vi } from 'vitest';

import type { ShapeSnapshot } from '../documents';
import type { Disposable } from '../events';
import { EditorStateStore, type EditorStateSource } from './editorState';

// An editor with a page list, zoom, selection and shapes with versions; events are fired by hand.
function fakeEditor() {
  const listeners = new Map<string, Set<() => void>>();
  const on = (name: string) => ({
    addListener(listener: () => void): Disposable {
      const set = listeners.get(name) ?? new Set();
      set.add(listener);
      listeners.set(name, set);
      return { dispose: () => void set.delete(listener) };
    },
  });
  const emit = (name: string) => [...(listeners.get(name) ?? [])].forEach((listener) => listener());
  const state = { page: 'p1', pages: ['p1'], scale: 1, selection: ['a'], canUndo: false, enabled: true };
  const versions = new Map([
    ['a', 1],
    ['b', 1],
  ]);
  const shape = vi.fn((id: string): ShapeSnapshot | null =>
    versions.has(id)
      ? { id, type: 'Rectangle', parent: 'p1', children: [], isShape: true, isPage: false, isBox: true }
      : null,
  );
  const editor = {
    getCurrentPage: () => state.page,
    getPages: () => [...state.pages],
    getScale: () => state.scale,
    canUndo: () => state.canUndo,
    canRedo: () => false,
    getEnabled: () => state.enabled,
    objectVersion: (id: string) => versions.get(id) ?? null,
    shape,
    selection: { getShapes: () => [...state.selection], onChange: on('selection') },
    onAction: on('action'),
    onUndo: on('undo'),
    onRedo: on('redo'),
    onZoom: on('zoom'),
    onCurrentPageChange: on('page'),
  };
  return { editor: editor as unknown as EditorStateSource, state, versions, shape, emit, listeners };
}

describe('EditorStateStore', () => {
  it('keeps the view record while nothing in it changes and replaces it when something does', () => {
    const f = fakeEditor();
    const store = new EditorStateStore(f.editor);
    const first = store.getSnapshot();
    expect(store.getSnapshot()).toBe(first);
    expect(Object.isFrozen(first.selection)).toBe(true);
    const changes: [string, () => void][] = [
      ['zoom', () => (f.state.scale = 2)],
      ['selection', () => (f.state.selection = ['a', 'b'])],
      ['history', () => (f.state.canUndo = true)],
      ['pages', () => (f.state.pages = ['p1', 'p2'])],
      ['page', () => (f.state.page = 'p2')],
      ['enabled', () => (f.state.enabled = false)],
    ];
    let last = first;
    for (const [what, change] of changes) {
      change();
      const next = store.getSnapshot();
      expect(next, what).not.toBe(last);
      expect(store.getSnapshot(), what).toBe(next);
      last = next;
    }
    expect(last).toMatchObject({ scale: 2, selection: ['a', 'b'], pages: ['p1', 'p2'], currentPage: 'p2' });
  });

  it('tells subscribers after actions, undo, redo, zoom, page and selection changes until disposed', () => {
    const f = fakeEditor();
    const store = new EditorStateStore(f.editor);
    const listener = vi.fn();
    const unsubscribe = store.subscribe(listener);
    for (const name of ['action', 'undo', 'redo', 'zoom', 'page', 'selection']) f.emit(name);
    expect(listener).toHaveBeenCalledTimes(6);
    unsubscribe();
    f.emit('action');
    expect(listener).toHaveBeenCalledTimes(6);
    store.dispose();
    expect([...f.listeners.values()].every((set) => set.size === 0)).toBe(true);
  });

  it('hands out the selected shapes as snapshots read again only when their version moves', () => {
    const f = fakeEditor();
    const store = new EditorStateStore(f.editor);
    f.state.selection = ['a', 'gone', 'b'];
    const first = store.selectedShapes();
    expect(first.map((s) => s.id)).toEqual(['a', 'b']);
    expect(f.shape).toHaveBeenCalledTimes(2);
    f.versions.set('b', 2);
    const second = store.selectedShapes();
    expect(second[0]).toBe(first[0]);
    expect(second[1]).not.toBe(first[1]);
    expect(f.shape).toHaveBeenCalledTimes(3);
  });
});
