// The edit commands: undo and redo, deleting, copying, cutting and duplicating the given shapes (or
// the selection), pasting, and selecting everything on the page.
import { z } from 'zod';
import type { CommandManager } from './commandManager';
import {
  idsOrSelection,
  requireEditor,
  requireParent,
  shapeIdArrayParam,
  type EditorGetter,
  type ShapeReader,
} from './commandEditor';

type Ids = readonly string[] | undefined;

export interface EditEditor extends ShapeReader {
  undo(): boolean;
  redo(): boolean;
  readonly selection: { selectAll(): void };
  readonly actions: {
    remove(ids?: Ids): void;
    duplicate(ids?: Ids, dx?: number, dy?: number, parentId?: string): string[];
    // Done once the system clipboard has answered.
    copy(ids?: Ids): Promise<unknown>;
    cut(ids?: Ids): Promise<unknown>;
    paste(): Promise<string[]>;
  };
}

export function registerEditCommands(commands: CommandManager, getEditor: EditorGetter<EditEditor>): void {
  const editor = () => requireEditor(getEditor);

  commands.register('edit:undo', 'Undo', {}, async () => void editor().undo());
  commands.register('edit:redo', 'Redo', {}, async () => void editor().redo());

  commands.register(
    'edit:delete',
    'Delete shapes given shape ids or selected shapes',
    shapeIdArrayParam,
    async ({ shapeIdArray }) => {
      const current = editor();
      current.actions.remove(idsOrSelection(current, shapeIdArray) ?? undefined);
      return shapeIdArray;
    },
  );

  // Failures (a clipboard that refuses) reach the caller; the keymap and the menus log them.
  commands.register(
    'edit:copy',
    'Copy shapes given shape ids or selected shapes',
    shapeIdArrayParam,
    async ({ shapeIdArray }) => {
      const current = editor();
      await current.actions.copy(idsOrSelection(current, shapeIdArray) ?? undefined);
      return shapeIdArray;
    },
  );

  commands.register(
    'edit:cut',
    'Cut shapes given shape ids or selected shapes',
    shapeIdArrayParam,
    async ({ shapeIdArray }) => {
      const current = editor();
      await current.actions.cut(idsOrSelection(current, shapeIdArray) ?? undefined);
      return shapeIdArray;
    },
  );

  commands.register('edit:paste', 'Paste shapes from clipboard', {}, async () => editor().actions.paste());

  commands.register(
    'edit:duplicate',
    'Duplicate shapes given shape ids or selected shapes',
    {
      ...shapeIdArrayParam,
      parentId: z.string().optional(),
      dx: z.number().optional(),
      dy: z.number().optional(),
    },
    async ({ shapeIdArray, parentId, dx, dy }) => {
      const current = editor();
      const ids = idsOrSelection(current, shapeIdArray) ?? undefined;
      if (parentId !== undefined) requireParent(current, parentId);
      return current.actions.duplicate(ids, dx, dy, parentId);
    },
  );

  commands.register('edit:select-all', 'Select all shapes', {}, async () => editor().selection.selectAll());
}
