// The style inspector over the canvas: the selected shapes, or the active shape tool's defaults,
// changed through the one style-change path (previews while dragging, one undoable edit per change).
import { useMemo } from 'react';
import { useStore } from 'zustand';
import type { ShapeValues } from '../../engine/web/editor';
import { builtinFonts } from '../fonts/builtinFonts';
import { facesOfFamily } from '../fonts/faceNeeds';
import { loadFacesInTime } from '../fonts/setupFonts';
import { StyleInspector } from '../inspector/StyleInspector';
import type { StyleChange, StyleRecord } from '../inspector/inspectorModel';
import { useEditorStore, useSettingsStore } from '../stores';
import { styleStore } from '../styles';
import { inspectorSelection, isShapeTool } from './styleChanges';
import { styleChanges } from './windowEditor';

// The inspector's controls send plain JSON values (tokens, numbers, lists). A new font family is
// applied once its faces have arrived, so the changed text is measured with them; family changes
// wait in line, so the last one clicked is the one that stays.
let familyChanges: Promise<unknown> = Promise.resolve();
const change: StyleChange = (props, final) => {
  const apply = () => styleChanges.change(props as ShapeValues, final);
  const family = props.fontFamily;
  if (typeof family !== 'string') return apply();
  familyChanges = familyChanges
    .then(() => loadFacesInTime(facesOfFamily(family, builtinFonts)))
    .then(apply)
    .catch((error: unknown) => console.error('Failed to change the font family', error));
};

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
