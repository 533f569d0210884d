// A picture file dropped on the canvas becomes an image shape centred where it was dropped, read
// and downscaled by the editor's image options and inserted as one undoable action. What the file
// holds is told by its bytes, not its name: one that is no PNG, JPEG, WebP or SVG picture is
// refused with an error naming it, and nothing is inserted. Several files or none are ignored.
import type { CanvasEditor } from '../../engine/web/editor';
import { readPictureType } from '../../engine/web/imageSniffing';
import type { FileDrop } from '../../engine/web/input';

export const notAPictureMessage = (name: string) =>
  `"${name}" is not a picture that can be placed: only PNG, JPEG, WebP and SVG files can.`;

export type DropEditor = Pick<CanvasEditor, 'globalCoordTransformRev' | 'factory' | 'actions'>;

/** The new shape's id, or null when nothing was inserted. */
export async function insertDroppedImage(editor: DropEditor, drop: Pick<FileDrop, 'event' | 'dataTransfer'>) {
  const files = drop.dataTransfer?.files;
  const file = files?.length === 1 ? files[0] : undefined;
  if (!file) return null;
  const type = await readPictureType(file);
  if (!type) throw new Error(notAPictureMessage(file.name));
  const center = editor.globalCoordTransformRev([drop.event.x, drop.event.y]);
  // Read as what the bytes are, whatever type the name suggested.
  const id = await editor.factory.createImage(
    file.type === type ? file : file.slice(0, file.size, type),
    center,
  );
  const inserted = editor.actions.insert(id);
  if (inserted === null) editor.factory.release(id);
  return inserted;
}
