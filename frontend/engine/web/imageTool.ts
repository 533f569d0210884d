// The image tool's page side: when the editor's "Image" tool becomes active, the file picker is
// shown; the picture read from the chosen file goes to the tool, which inserts it in the middle of
// the view. A cancelled picker or a file that cannot be read only ends the tool.
import type { Disposable } from './events';
import { loadImageFile, type ImageResizeOptions, type LoadedImage } from './imageLoading';
import { pickImageFile } from './imagePicker';

export const IMAGE_TOOL = 'Image';

/** The part of the editor facade the image tool uses. */
export interface ImageToolEditor {
  readonly onActiveHandlerChange: { addListener(listener: (id: string) => void): Disposable };
  readonly imageTool: {
    insert(image: LoadedImage): string | null;
    abandon(): void;
  };
}

export interface ImageToolOptions {
  pick?: () => Promise<Blob | null>;
  load?: (file: Blob, resize: ImageResizeOptions) => Promise<LoadedImage>;
  resize?: ImageResizeOptions;
  /** Called with the new shape's id, or null when nothing was inserted. */
  onDone?: (shapeId: string | null) => void;
}

export function attachImageTool(editor: ImageToolEditor, options: ImageToolOptions = {}): Disposable {
  const pick = options.pick ?? (() => pickImageFile());
  const load = options.load ?? loadImageFile;
  let running = false;
  const run = async () => {
    running = true;
    let inserted: string | null = null;
    try {
      const file = await pick();
      if (file) {
        const image = await load(file, options.resize ?? {});
        inserted = editor.imageTool.insert(image);
      } else {
        editor.imageTool.abandon();
      }
    } catch (error) {
      console.warn('The image tool could not use the file:', error);
      editor.imageTool.abandon();
    } finally {
      running = false;
    }
    options.onDone?.(inserted);
  };
  return editor.onActiveHandlerChange.addListener((id) => {
    // One picker at a time: activating the tool again while it waits shows no second one.
    if (id === IMAGE_TOOL && !running) void run();
  });
}
