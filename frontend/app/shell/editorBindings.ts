// Ties the mounted canvas editor to the application: its display follows the settings (the grid
// shows exactly while snapping to it is on), a read-only working file disables it, and its events
// become application state (the modified flag, the autosave tick, zoom and origin, the selection
// and the menu refresh).
import type { CanvasEditor, ShapeValues } from '../../engine/web/editor';
import type { Disposable } from '../../engine/web/events';
import type { SelectedStyle } from './selectedStyles';
import type { EditorState } from '../stores/editorStore';
import type { SettingsState } from '../stores/settingsStore';

interface Store<State> {
  getState(): State;
  subscribe(listener: (state: State, previous: State) => void): () => void;
}

export type BoundEditor = Pick<
  CanvasEditor,
  | 'setDarkMode'
  | 'setShowGrid'
  | 'setSnapToGrid'
  | 'setSnapToObjects'
  | 'setEnabled'
  | 'onAction'
  | 'onUndo'
  | 'onRedo'
  | 'onZoom'
  | 'onScroll'
  | 'selection'
  | 'factory'
>;

export interface EditorBindingDeps {
  settings: Store<SettingsState>;
  editorStore: Store<EditorState>;
  /**
   * The selected shapes' style records, in selection order; the same list while none of them
   * changed.
   */
  selectedStyles(): readonly SelectedStyle[];
  /** Refreshes the menus' item states. */
  updateMenu(): void;
  /** Tells the autosaver the document changed (absent until there is one). */
  tick?(): void;
  /** The editor's enabled state changed (React re-reads it). */
  enabledChanged?(): void;
  /** The remembered style for a new shape of a type (absent: new shapes keep their defaults). */
  styleProps?(type: string): Record<string, unknown>;
  /** Defers work until the editor has finished the current event. */
  defer?(run: () => void): void;
}

export function bindEditor(editor: BoundEditor, deps: EditorBindingDeps): Disposable {
  const defer = deps.defer ?? ((run: () => void) => void setTimeout(run, 0));
  const registrations: (() => void)[] = [];

  const applySettings = (settings: SettingsState) => {
    editor.setDarkMode(settings.darkMode);
    editor.setShowGrid(settings.snapToGrid);
    editor.setSnapToGrid(settings.snapToGrid);
    editor.setSnapToObjects(settings.snapToObjects);
  };
  applySettings(deps.settings.getState());
  registrations.push(
    deps.settings.subscribe((now, before) => {
      if (
        now.darkMode !== before.darkMode ||
        now.snapToGrid !== before.snapToGrid ||
        now.snapToObjects !== before.snapToObjects
      ) {
        applySettings(now);
      }
    }),
  );

  // With no working file nothing changes; otherwise the editor takes edits exactly when the file
  // is writable.
  const applyWorkingFile = (state: EditorState) => {
    if (!state.workingFile) return;
    editor.setEnabled(state.workingFile.readonly !== true);
    deps.enabledChanged?.();
  };
  applyWorkingFile(deps.editorStore.getState());
  registrations.push(
    deps.editorStore.subscribe((now, before) => {
      if (now.workingFile !== before.workingFile) applyWorkingFile(now);
    }),
  );

  // The selected shapes' current records, so the inspector shows the values an edit, undo or
  // redo left behind (none to hand over when nothing is or was selected).
  const handOverSelection = () => {
    const shapes = deps.selectedStyles();
    const store = deps.editorStore.getState();
    const held = store.selection;
    // The same records (a style change has handed them over already) re-render nothing.
    if (shapes.length === held.length && shapes.every((shape, i) => shape === held[i])) return;
    store.setSelection(shapes);
  };
  // Modified and the autosave tick at once; the selection and the menus once the editor has
  // finished.
  const edited = () => {
    deps.editorStore.getState().setModified(true);
    deps.tick?.();
    defer(() => {
      handOverSelection();
      deps.updateMenu();
    });
  };
  const listeners: Disposable[] = [
    editor.onAction.addListener(edited),
    editor.onUndo.addListener(edited),
    editor.onRedo.addListener(edited),
    editor.onZoom.addListener((scale) => deps.editorStore.getState().setScale(scale)),
    editor.onScroll.addListener((origin) => deps.editorStore.getState().setOrigin([origin[0], origin[1]])),
    editor.selection.onChange.addListener(() =>
      defer(() => {
        handOverSelection();
        deps.updateMenu();
      }),
    ),
  ];

  // A new shape takes the user's remembered style for its type over the factory's defaults.
  const styleProps = deps.styleProps;
  if (styleProps) {
    listeners.push(
      editor.factory.onShapeInitialize.addListener((shape) => {
        try {
          const values = Object.fromEntries(
            Object.entries(structuredClone(styleProps(shape.type))).filter(
              ([, value]) => value !== undefined,
            ),
          ) as ShapeValues;
          editor.factory.applyStyle(shape.id, values);
        } catch (error) {
          console.error('Error handling shape initialization:', error);
        }
      }),
    );
  }

  return {
    dispose: () => {
      for (const listener of listeners) listener.dispose();
      for (const unsubscribe of registrations) unsubscribe();
    },
  };
}
