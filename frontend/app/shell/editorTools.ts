// The editor's tools as the window shows them: the active tool and its lock reach the editor
// store (the palette's pressed states follow it, however the tool was chosen), a new tool
// deselects everything, a lock change gives the canvas the focus, and the image tool gets its
// file picker.
import type { CanvasEditor } from '../../engine/web/editor';
import type { Disposable } from '../../engine/web/events';
import type { ImageResizeOptions } from '../../engine/web/imageLoading';
import { attachImageTool, type ImageToolOptions } from '../../engine/web/imageTool';
import type { EditorState } from '../stores/editorStore';

export type ToolsEditor = Pick<
  CanvasEditor,
  | 'getActiveHandler'
  | 'getActiveHandlerLock'
  | 'onActiveHandlerChange'
  | 'onActiveHandlerLockChange'
  | 'imageTool'
  | 'selection'
  | 'focus'
>;

/** Pictures inserted in the window keep up to 1600 pixels a side at full quality. */
export const WINDOW_IMAGE_RESIZE: ImageResizeOptions = { quality: 1, maxWidth: 1600, maxHeight: 1600 };

export function bindEditorTools(
  editor: ToolsEditor,
  store: Pick<EditorState, 'setActiveHandler' | 'setActiveHandlerLock'>,
  image: Omit<ImageToolOptions, 'resize'> = {},
): Disposable {
  store.setActiveHandler(editor.getActiveHandler());
  store.setActiveHandlerLock(editor.getActiveHandlerLock());
  const guard =
    <T>(what: string, run: (value: T) => void) =>
    (value: T) => {
      try {
        run(value);
      } catch (error) {
        console.error(what, error);
      }
    };
  const registrations = [
    editor.onActiveHandlerChange.addListener(
      guard('Error handling active handler change:', (id: string) => {
        store.setActiveHandler(id);
        editor.selection.deselectAll();
      }),
    ),
    editor.onActiveHandlerLockChange.addListener(
      guard('Error handling active handler lock change:', (locked: boolean) => {
        store.setActiveHandlerLock(locked);
        editor.focus();
      }),
    ),
    attachImageTool(editor, { ...image, resize: WINDOW_IMAGE_RESIZE }),
  ];
  return { dispose: () => registrations.forEach((registration) => registration.dispose()) };
}
