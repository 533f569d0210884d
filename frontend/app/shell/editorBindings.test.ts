import { afterEach, describe, expect, it, vi } from 'vitest';
import type { ShapeSnapshot } from '../../engine/web/engine';
import type { Disposable, EventSource } from '../../engine/web/events';
import { createEditorStore } from '../stores/editorStore';
import { FakeStorage } from '../stores/persistence/testStorage';
import { createSettingsStore } from '../stores/settingsStore';
import { bindEditor, type BoundEditor } from './editorBindings';

// An event source whose listeners the test calls.
function source<T>() {
  const listeners = new Set<(payload: T) => void>();
  const events: EventSource<T> & { emit(payload: T): void; count(): number } = {
    addListener(listener): Disposable {
      listeners.add(listener);
      return { dispose: () => void listeners.delete(listener) };
    },
    emit: (payload) => [...listeners].forEach((listener) => listener(payload)),
    count: () => listeners.size,
  };
  return events;
}

function fakeEditor() {
  const calls: string[] = [];
  const editor = {
    setDarkMode: (on: boolean) => void calls.push(`dark ${on}`),
    setShowGrid: (on: boolean) => void calls.push(`grid ${on}`),
    setSnapToGrid: (on: boolean) => void calls.push(`snapGrid ${on}`),
    setSnapToObjects: (on: boolean) => void calls.push(`snapObjects ${on}`),
    setEnabled: (on: boolean) => void calls.push(`enabled ${on}`),
    onAction: source<string>(),
    onUndo: source<string>(),
    onRedo: source<string>(),
    onZoom: source<number>(),
    onScroll: source<[number, number]>(),
    selection: { onChange: source<string[]>() },
    factory: {
      onShapeInitialize: source<{ id: string; type: string }>(),
      applyStyle: (id: string, values: Record<string, unknown>) =>
        void calls.push(`style ${id} ${JSON.stringify(values)}`),
    },
  };
  return { editor, calls };
}

const shape = (id: string, type = 'Rectangle'): ShapeSnapshot =>
  Object.freeze({ id, type, parent: 'p', children: [], isShape: true, isPage: false, isBox: true });

async function rig() {
  const settings = createSettingsStore(new FakeStorage({}));
  await settings.persistence.loaded;
  const editorStore = createEditorStore(new FakeStorage({}));
  const { editor, calls } = fakeEditor();
  const deferred: (() => void)[] = [];
  const order: string[] = [];
  const deps = {
    settings,
    editorStore,
    selectedStyles: () => [shape('a')],
    updateMenu: vi.fn(() => void order.push('menu')),
    tick: vi.fn(() => void order.push('tick')),
    enabledChanged: vi.fn(),
    styleProps: (type: string) =>
      type === 'Broken' ? { strokeWidth: 1n } : { strokeWidth: 3, fillColor: undefined, type: undefined },
    defer: (run: () => void) => void deferred.push(run),
  };
  editorStore.subscribe((now, before) => {
    if (now.modified !== before.modified) order.push(`modified ${now.modified}`);
  });
  const binding = bindEditor(editor as unknown as BoundEditor, deps);
  const runDeferred = () => deferred.splice(0).forEach((run) => run());
  return { settings, editorStore, editor, calls, deps, binding, runDeferred, order };
}

afterEach(() => vi.restoreAllMocks());

describe('bindEditor', () => {
  it('applies the settings at once and again when they change; the grid follows snapping to it', async () => {
    const r = await rig();
    expect(r.calls).toEqual(['dark false', 'grid false', 'snapGrid false', 'snapObjects false']);
    r.calls.length = 0;
    r.settings.getState().toggleSnapToGrid();
    expect(r.calls).toEqual(['dark false', 'grid true', 'snapGrid true', 'snapObjects false']);
    r.calls.length = 0;
    r.settings.getState().setDarkMode(true);
    r.settings.getState().toggleSnapToObjects();
    expect(r.calls.filter((c) => c.startsWith('dark') || c.startsWith('snapObjects'))).toEqual([
      'dark true',
      'snapObjects false',
      'dark true',
      'snapObjects true',
    ]);
    r.calls.length = 0;
    r.settings.getState().setShowSidebar(false); // not a display setting of the editor
    expect(r.calls).toEqual([]);
  });

  it('enables the editor exactly when the working file is writable, and leaves it alone without one', async () => {
    const r = await rig();
    const enabled = () => r.calls.filter((c) => c.startsWith('enabled'));
    const setFile = (file: object | null) => r.editorStore.getState().setWorkingFile(file as never, null);
    const cases: [object | null, string[]][] = [
      [{ fullPath: '/w/a.velmo', name: 'a', readonly: true }, ['enabled false']],
      [{ fullPath: '/w/b.velmo', name: 'b' }, ['enabled true']],
      [{ fullPath: '/w/c.velmo', name: 'c', readonly: false }, ['enabled true']],
      [null, []],
    ];
    for (const [file, expected] of cases) {
      r.calls.length = 0;
      setFile(file);
      expect(enabled(), JSON.stringify(file)).toEqual(expected);
    }
    expect(r.deps.enabledChanged).toHaveBeenCalledTimes(3);
  });

  it('marks the document modified and ticks at once on every action, undo and redo; the menus after', async () => {
    const r = await rig();
    for (const event of [r.editor.onAction, r.editor.onUndo, r.editor.onRedo]) {
      r.order.length = 0;
      r.editorStore.getState().setModified(false);
      r.order.length = 0;
      r.editorStore.getState().setSelection([]);
      event.emit('update');
      expect(r.order).toEqual(['modified true', 'tick']);
      r.runDeferred();
      expect(r.order).toEqual(['modified true', 'tick', 'menu']);
      // The inspector sees the selected shapes as the edit left them.
      expect(r.editorStore.getState().selection.map((s) => (s as ShapeSnapshot).id)).toEqual(['a']);
    }
  });

  it('hands over an empty selection only when something was selected before', async () => {
    const r = await rig();
    r.deps.selectedStyles = () => [];
    const seen: (readonly object[])[] = [];
    r.editorStore.subscribe((now, before) => {
      if (now.selection !== before.selection) seen.push(now.selection);
    });
    r.editor.onUndo.emit('update');
    r.runDeferred();
    expect(seen).toEqual([]);
    r.editorStore.getState().setSelection([shape('b')]);
    r.editor.selection.onChange.emit([]);
    r.runDeferred();
    expect(seen).toEqual([[shape('b')], []]);
  });

  it('hands over nothing when the store holds the same records already', async () => {
    const r = await rig();
    const records = [shape('a'), shape('b')];
    r.deps.selectedStyles = () => records;
    r.editorStore.getState().setSelection([...records]);
    const changes = vi.fn();
    r.editorStore.subscribe((now, before) => {
      if (now.selection !== before.selection) changes();
    });
    r.editor.onAction.emit('update');
    r.runDeferred();
    expect(changes).not.toHaveBeenCalled();
    r.deps.selectedStyles = () => [records[0]!, shape('b')];
    r.editor.onUndo.emit('update');
    r.runDeferred();
    expect(changes).toHaveBeenCalledTimes(1);
  });

  it('follows zoom and scroll, and hands the selected shapes over once the editor has finished', async () => {
    const r = await rig();
    r.editor.onZoom.emit(2.5);
    r.editor.onScroll.emit([10, -4]);
    expect(r.editorStore.getState().scale).toBe(2.5);
    expect(r.editorStore.getState().origin).toEqual([10, -4]);
    r.editor.selection.onChange.emit(['a']);
    expect(r.editorStore.getState().selection).toEqual([]);
    r.runDeferred();
    expect(r.editorStore.getState().selection.map((s) => (s as ShapeSnapshot).id)).toEqual(['a']);
    expect(r.deps.updateMenu).toHaveBeenCalledTimes(1);
  });

  it('gives each new shape the remembered style of its type, logging a failure', async () => {
    const r = await rig();
    r.calls.length = 0;
    r.editor.factory.onShapeInitialize.emit({ id: 's1', type: 'Rectangle' });
    expect(r.calls).toEqual(['style s1 {"strokeWidth":3}']);
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    r.editor.factory.onShapeInitialize.emit({ id: 's2', type: 'Broken' });
    expect(error).toHaveBeenCalledWith('Error handling shape initialization:', expect.anything());
    r.binding.dispose();
    expect(r.editor.factory.onShapeInitialize.count()).toBe(0);
  });

  it('lets go of the editor and the stores when disposed', async () => {
    const r = await rig();
    r.binding.dispose();
    expect(r.editor.onAction.count() + r.editor.onZoom.count() + r.editor.selection.onChange.count()).toBe(0);
    r.calls.length = 0;
    r.settings.getState().setDarkMode(true);
    r.editorStore.getState().setWorkingFile({ fullPath: '/w/a', name: 'a', readonly: true }, null);
    expect(r.calls).toEqual([]);
  });
});
