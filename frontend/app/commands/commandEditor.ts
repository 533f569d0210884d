// What the editing and view commands reach: the mounted canvas editor, through its facade, and the
// shared rule that turns a command's shape ids (or the selection) into the shapes to act on.
import { z } from 'zod';
import type { CanvasEditor } from '../../engine/web/editor';

export type CommandEditor = Pick<
  CanvasEditor,
  | 'selection'
  | 'shape'
  | 'getCurrentPage'
  | 'getScale'
  | 'zoom'
  | 'fitToScreen'
  | 'scroll'
  | 'scrollToCenter'
  | 'getGridSize'
  | 'activateHandler'
  | 'activateDefaultHandler'
  | 'exportImage'
  | 'exportSvg'
>;

export type EditorGetter<E> = () => E | null;

export function requireEditor<E>(editor: EditorGetter<E>): E {
  const current = editor();
  if (!current) throw new Error('The editor is not ready');
  return current;
}

// The optional list of shape ids most editing commands take; absent means the selection.
export const shapeIdArrayParam = { shapeIdArray: z.array(z.string()).optional() };

export interface ShapeReader {
  shape(id: string): { readonly isShape: boolean; readonly isPage: boolean } | null;
}

// Each id must name a shape of the document: not the document, and not a page (a page deleted,
// grouped or moved as a shape could leave a document without pages).
export function requireShape(editor: ShapeReader, id: string): void {
  const record = editor.shape(id);
  if (!record || !record.isShape || record.isPage) throw new Error(`Shape not found: shapeId=${id}`);
}

// A parent for new or grouped shapes: a shape or a page of the document, never the document.
export function requireParent(editor: ShapeReader, id: string): void {
  const record = editor.shape(id);
  if (!record || !record.isShape) throw new Error(`Parent not found: parentId=${id}`);
}

export function getShapesByIds(editor: ShapeReader, ids: readonly string[]): string[] {
  for (const id of ids) requireShape(editor, id);
  return [...ids];
}

// The given shapes, checked, or null for "the selection" (the editor actions default to it).
export function idsOrSelection(editor: ShapeReader, ids: readonly string[] | undefined): string[] | null {
  return ids === undefined ? null : getShapesByIds(editor, ids);
}
