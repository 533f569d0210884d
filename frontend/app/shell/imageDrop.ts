// A picture file dropped on the canvas becomes an image shape centred where it was dropped, read
// and downscaled by the editor's image options and inserted as one undoable action. Anything
// else dropped (several files, other types, no file) is ignored.
import type { CanvasEditor } from '../../engine/web/editor';
import type { FileDrop } from '../../engine/web/input';

export const DROPPED_IMAGE_TYPES: readonly string[] = [
  'image/png',
  'image/jpeg',
  'image/webp',
  'image/svg+xml',
];

export type DropEditor = Pick<CanvasEditor, 'globalCoordTransformRev' | 'factory' | 'actions'>;

/** The new shape's id, or null when nothing was inserted. */
export async function insertDroppedImage(editor: DropEditor, drop: Pick<FileDrop, 'event' | 'dataTransfer'>) {
  const files = drop.dataTransfer?.files;
  const file = files?.length === 1 ? files[0] : undefined;
  if (!file || !DROPPED_IMAGE_TYPES.includes(file.type)) return null;
  const center = editor.globalCoordTransformRev([drop.event.x, drop.event.y]);
  const id = await editor.factory.createImage(file, center);
  const inserted = editor.actions.insert(id);
  if (inserted === null) editor.factory.release(id);
  return inserted;
}
