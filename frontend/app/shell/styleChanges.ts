// Style changes from the inspector. A change made in one go (a click) is one undoable edit; a
// change dragged out (a slider, a colour picker) previews every step on the canvas and commits
// once at the end, so the drag leaves one undo entry, one write of the remembered styles and one
// menu refresh. With a shape-making tool active, a change sets that tool's defaults and touches
// no shape.
import type { ShapeValues } from '../../engine/web/editor';
import type { ShapeSnapshot } from '../../engine/web/engine';
import type { SelectedStyle } from './selectedStyles';
import { commonValue } from '../../ui/lib';

export const SHAPE_TOOLS: ReadonlySet<string> = new Set([
  'Rectangle',
  'Ellipse',
  'Text',
  'Frame',
  'Line',
  'Connector',
  'Freehand',
  'Highlighter',
]);

export const isShapeTool = (tool: string | null | undefined): tool is string =>
  tool !== null && tool !== undefined && SHAPE_TOOLS.has(tool);

// What a style change needs of the editor (the canvas editor facade).
export interface StyleEditor {
  getEnabled(): boolean;
  readonly actions: {
    update(values: ShapeValues, ids?: readonly string[]): string[];
    previewUpdate(values: ShapeValues, ids?: readonly string[]): boolean;
    commitUpdate(): boolean;
    cancelUpdate(): boolean;
    previewing(): boolean;
  };
  readonly selection: { getShapes(): readonly string[] };
  shape(id: string): ShapeSnapshot | null;
}

export interface StyleChangeDeps {
  editor(): StyleEditor | null;
  activeHandler(): string | null;
  setStyleProps(type: string | undefined, props: Record<string, unknown>): void;
  /** Hands the changed shapes to the editor store, so the inspector shows their new values. */
  setSelection(shapes: readonly SelectedStyle[]): void;
  /**
   * The selected shapes' style records, read in one call (the same list while they are unchanged);
   * snapshots from the editor when absent.
   */
  selectedStyles?(): readonly SelectedStyle[] | null;
  log(message: string, error: unknown): void;
}

export interface StyleChanges {
  /** One step of a drag: shown on the canvas at once; nothing is remembered yet. */
  preview(props: ShapeValues): void;
  /** A change made in one go, or the last value of a drag: one undo entry. */
  commit(props: ShapeValues): void;
  /** The drag was abandoned: the shapes go back as they were. */
  cancel(): void;
  /** The inspector's form: a preview step, or (final) the change to keep. */
  change(props: ShapeValues, final: boolean): void;
}

const FAILURE = 'Error handling props change:';

export function createStyleChanges(deps: StyleChangeDeps): StyleChanges {
  const guarded = (run: () => void) => {
    try {
      run();
    } catch (error) {
      deps.log(FAILURE, error);
    }
  };
  const selected = (editor: StyleEditor) =>
    deps.selectedStyles?.() ??
    editor.selection
      .getShapes()
      .map((id) => editor.shape(id))
      .filter((shape): shape is ShapeSnapshot => shape !== null);

  const changes: StyleChanges = {
    preview: (props) =>
      guarded(() => {
        const editor = deps.editor();
        if (!editor || isShapeTool(deps.activeHandler())) return;
        editor.actions.previewUpdate(props);
      }),
    commit: (props) =>
      guarded(() => {
        const editor = deps.editor();
        if (!editor) return;
        const tool = deps.activeHandler();
        if (isShapeTool(tool)) {
          deps.setStyleProps(tool, props);
          return;
        }
        // A read-only document: neither the shapes nor the remembered styles change.
        if (!editor.getEnabled()) return;
        if (editor.actions.previewing()) {
          editor.actions.previewUpdate(props);
          editor.actions.commitUpdate();
        } else {
          editor.actions.update(props);
        }
        // A style change leaves every type as it was: one reading after it gives the type the
        // style is remembered for and the records the inspector shows.
        const shapes = selected(editor);
        deps.setStyleProps(commonValue(shapes.map((shape) => shape.type)), props);
        deps.setSelection(shapes);
      }),
    cancel: () =>
      guarded(() => {
        deps.editor()?.actions.cancelUpdate();
      }),
    change: (props, final) => (final ? changes.commit(props) : changes.preview(props)),
  };
  return changes;
}

/** What the inspector shows: the active shape tool's defaults, or the selected shapes. */
export function inspectorSelection(
  tool: string | null,
  getStyleProps: (type: string) => Record<string, unknown>,
  selection: readonly object[],
): readonly object[] {
  return isShapeTool(tool) ? [{ ...getStyleProps(tool), type: tool }] : selection;
}
