// The style inspector over the canvas: the selected shapes, or the active shape tool's defaults,
// changed through the one style-change path (previews while dragging, one undoable edit per change).
import { useMemo } from 'react';
import { useStore } from 'zustand';
import type { ShapeValues } from '../../engine/web/editor';
import { StyleInspector } from '../inspector/StyleInspector';
import type { StyleChange, StyleRecord } from '../inspector/inspectorModel';
import { useEditorStore, useSettingsStore } from '../stores';
import { styleStore } from '../styles';
import { inspectorSelection, isShapeTool } from './styleChanges';
import { styleChanges } from './windowEditor';

// The inspector's controls send plain JSON values (tokens, numbers, lists).
const change: StyleChange = (props, final) => styleChanges.change(props as ShapeValues, final);

export function EditorInspector() {
  const tool = useEditorStore((s) => s.activeHandler);
  const selected = useEditorStore((s) => s.selection);
  const darkMode = useSettingsStore((s) => s.darkMode);
  const styles = useStore(styleStore);
  const selection = useMemo(
    () => inspectorSelection(tool, styles.getStyleProps, selected) as readonly StyleRecord[],
    [tool, styles, selected],
  );
  return (
    <StyleInspector
      selection={selection}
      onChange={change}
      activeTool={tool}
      toolDefaults={isShapeTool(tool)}
      darkMode={darkMode}
    />
  );
}
