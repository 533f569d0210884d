// @vitest-environment happy-dom
import { act, cleanup, render } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';

import type {
  CanvasEditor,
  DblClickEvent,
  EditorDragEvent,
  EditorKeyEvent,
  MadeShape,
  Vec,
} from '../web/editor';
import { DiagramEditor } from './DiagramEditor';
import { fakeEventSource } from './testing/fakeEventSource';

afterEach(cleanup);

function fakeEngine() {
  const screen = document.createElement('canvas');
  const editor = {
    surface: { screen },
    selection: { onChange: fakeEventSource<string[]>(), getShapes: () => [] },
    onCurrentPageChange: fakeEventSource<string | null>(),
    onAction: fakeEventSource<string>(),
    onUndo: fakeEventSource<string>(),
    onRedo: fakeEventSource<string>(),
    onDblClick: fakeEventSource<DblClickEvent>(),
    onKeyDown: fakeEventSource<EditorKeyEvent>(),
    factory: { onCreate: fakeEventSource<MadeShape>() },
    onZoom: fakeEventSource<number>(),
    onScroll: fakeEventSource<Vec>(),
    onDragStart: fakeEventSource<EditorDragEvent>(),
    onDrag: fakeEventSource<EditorDragEvent>(),
    onDragEnd: fakeEventSource<EditorDragEvent>(),
    getCurrentPage: () => null,
    getScale: () => 1,
    fit: vi.fn(),
    activateDefaultHandler: vi.fn(),
    repaint: vi.fn(),
    setEnabled: vi.fn(),
    setDarkMode: vi.fn(),
    setShowGrid: vi.fn(),
    setSnapToGrid: vi.fn(),
    setSnapToObjects: vi.fn(),
  };
  const createEditor = vi.fn((host: HTMLElement) => {
    host.appendChild(screen);
    return editor as unknown as CanvasEditor;
  });
  return { engine: { createEditor }, editor, createEditor };
}

describe('DiagramEditor', () => {
  it('makes the editor once, hands it over, forwards its events and follows the display properties', () => {
    const f = fakeEngine();
    const onMount = vi.fn();
    const onSelectionChange = vi.fn();
    const onZoom = vi.fn();
    const view = render(
      <DiagramEditor
        engine={f.engine}
        onMount={onMount}
        onSelectionChange={onSelectionChange}
        onZoom={onZoom}
        darkMode
        className="canvas-host"
      />,
    );
    expect(f.createEditor).toHaveBeenCalledTimes(1);
    expect(onMount).toHaveBeenCalledWith(f.editor);
    expect(f.editor.fit).toHaveBeenCalledTimes(1);
    expect(f.editor.activateDefaultHandler).toHaveBeenCalledTimes(1);
    expect(f.editor.setDarkMode).toHaveBeenLastCalledWith(true);
    expect(f.editor.setShowGrid).toHaveBeenLastCalledWith(false);
    const host = view.container.querySelector('.canvas-host');
    expect(host?.contains(f.editor.surface.screen)).toBe(true);
    // The overlays listen once the editor exists.
    expect(f.editor.onKeyDown.listeners()).toBe(2);
    expect(f.editor.onDragStart.listeners()).toBe(1);

    act(() => f.editor.selection.onChange.emit(['a']));
    act(() => f.editor.onZoom.emit(2));
    expect(onSelectionChange).toHaveBeenCalledWith(['a']);
    expect(onZoom).toHaveBeenCalledWith(2);

    view.rerender(<DiagramEditor engine={f.engine} onMount={onMount} showGrid enabled={false} />);
    expect(f.createEditor).toHaveBeenCalledTimes(1);
    expect(f.editor.setShowGrid).toHaveBeenLastCalledWith(true);
    expect(f.editor.setEnabled).toHaveBeenLastCalledWith(false);
    expect(f.editor.setDarkMode).toHaveBeenLastCalledWith(false);

    // Unmounting removes the overlays' listeners; the editor stays with its owner.
    view.unmount();
    expect(f.editor.onKeyDown.listeners()).toBe(0);
    expect(f.editor.onDragStart.listeners()).toBe(0);
  });
});
