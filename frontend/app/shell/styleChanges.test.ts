import { describe, expect, it, vi } from 'vitest';
import type { ShapeSnapshot } from '../../engine/web/engine';
import { createStyleChanges, inspectorSelection, type StyleEditor } from './styleChanges';

const shape = (id: string, type = 'Rectangle'): ShapeSnapshot =>
  Object.freeze({ id, type, parent: 'p', children: [], isShape: true, isPage: false, isBox: true });

// An editor whose actions act on a field map, with the engine's preview rules: steps join the
// open preview, commit records one entry, a disabled editor refuses.
function styleEditor(selected: ShapeSnapshot[]) {
  const log: string[] = [];
  let previewing = false;
  let enabled = true;
  const editor: StyleEditor = {
    getEnabled: () => enabled,
    selection: { getShapes: () => selected.map((s) => s.id) },
    shape: (id) => selected.find((s) => s.id === id) ?? null,
    actions: {
      update: (values) => {
        if (!enabled) return [];
        log.push(`update ${JSON.stringify(values)}`);
        return selected.map((s) => s.id);
      },
      previewUpdate: (values) => {
        if (!enabled) return false;
        previewing = true;
        log.push(`preview ${JSON.stringify(values)}`);
        return true;
      },
      commitUpdate: () => {
        const was = previewing;
        previewing = false;
        if (was) log.push('commit');
        return was;
      },
      cancelUpdate: () => {
        const was = previewing;
        previewing = false;
        if (was) log.push('cancel');
        return was;
      },
      previewing: () => previewing,
    },
  };
  return { editor, log, disable: () => (enabled = false) };
}

function styleRig(selected: ShapeSnapshot[], tool: string | null = 'Select') {
  const e = styleEditor(selected);
  const deps = {
    editor: () => e.editor,
    activeHandler: () => tool,
    setStyleProps: vi.fn(),
    setSelection: vi.fn(),
    log: vi.fn(),
  };
  return { ...e, deps, changes: createStyleChanges(deps) };
}

describe('style changes', () => {
  it('previews every step of a drag and commits it once, remembering the style once', () => {
    const r = styleRig([shape('a'), shape('b')]);
    for (const width of [3, 4]) r.changes.preview({ strokeWidth: width });
    r.changes.change({ strokeWidth: 5 }, false);
    r.changes.change({ strokeWidth: 6 }, true);
    expect(r.log).toEqual([
      'preview {"strokeWidth":3}',
      'preview {"strokeWidth":4}',
      'preview {"strokeWidth":5}',
      'preview {"strokeWidth":6}',
      'commit',
    ]);
    expect(r.deps.setStyleProps).toHaveBeenCalledTimes(1);
    expect(r.deps.setStyleProps).toHaveBeenCalledWith('Rectangle', { strokeWidth: 6 });
    expect(r.deps.setSelection).toHaveBeenCalledTimes(1);
  });

  it('makes a click one update; mixed types remember the style for no type', () => {
    const r = styleRig([shape('a'), shape('t', 'Text')]);
    r.changes.commit({ strokeWidth: 4 });
    expect(r.log).toEqual(['update {"strokeWidth":4}']);
    expect(r.deps.setStyleProps).toHaveBeenCalledWith(undefined, { strokeWidth: 4 });
  });

  it('reads the selected shapes from the snapshot cache when there is one', () => {
    const cached = [shape('a', 'Text'), shape('b', 'Text')];
    const e = styleEditor([shape('a'), shape('b', 'Ellipse')]);
    const reads = vi.fn(() => {
      e.log.push('read');
      return cached;
    });
    const deps = {
      editor: () => e.editor,
      activeHandler: () => 'Select',
      setStyleProps: vi.fn(),
      setSelection: vi.fn(),
      log: vi.fn(),
      selectedStyles: reads,
    };
    createStyleChanges(deps).commit({ fontSize: 28 });
    // The type comes from the cached records, and they are what the inspector is handed.
    expect(deps.setStyleProps).toHaveBeenCalledWith('Text', { fontSize: 28 });
    expect(deps.setSelection).toHaveBeenCalledWith(cached);
    // Read once, after the change: a thousand records cost milliseconds to read.
    expect(e.log).toEqual(['update {"fontSize":28}', 'read']);
  });

  it('with a shape tool active changes only that tool’s defaults', () => {
    const r = styleRig([shape('a')], 'Ellipse');
    r.changes.preview({ fillColor: '$red9' });
    r.changes.commit({ fillColor: '$red9' });
    expect(r.log).toEqual([]);
    expect(r.deps.setStyleProps).toHaveBeenCalledWith('Ellipse', { fillColor: '$red9' });
    expect(r.deps.setSelection).not.toHaveBeenCalled();
  });

  it('reverts a cancelled drag and remembers nothing', () => {
    const r = styleRig([shape('a')]);
    r.changes.preview({ opacity: 0.5 });
    r.changes.cancel();
    expect(r.log).toEqual(['preview {"opacity":0.5}', 'cancel']);
    expect(r.deps.setStyleProps).not.toHaveBeenCalled();
  });

  it('changes neither shapes nor remembered styles while the editor is disabled', () => {
    const r = styleRig([shape('a')]);
    r.disable();
    r.changes.preview({ opacity: 0.5 });
    r.changes.commit({ opacity: 0.5 });
    expect(r.log).toEqual([]);
    expect(r.deps.setStyleProps).not.toHaveBeenCalled();
  });

  it('logs a failing change and keeps going', () => {
    const r = styleRig([shape('a')]);
    const boom = new Error('Values must be an object');
    r.editor.actions.update = () => {
      throw boom;
    };
    r.changes.commit({ opacity: 0.5 });
    expect(r.deps.log).toHaveBeenCalledWith('Error handling props change:', boom);
    expect(r.deps.setStyleProps).not.toHaveBeenCalled();
  });

  it('shows the active shape tool’s defaults in the inspector, else the selection', () => {
    const selection = [shape('a')];
    const defaults = (type: string) => ({ fillColor: type === 'Text' ? '$transparent' : '$background' });
    expect(inspectorSelection('Text', defaults, selection)).toEqual([
      { type: 'Text', fillColor: '$transparent' },
    ]);
    expect(inspectorSelection('Select', defaults, selection)).toBe(selection);
    expect(inspectorSelection('Image', defaults, selection)).toBe(selection);
    expect(inspectorSelection(null, defaults, selection)).toBe(selection);
  });
});
