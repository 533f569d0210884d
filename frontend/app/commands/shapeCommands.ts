// The shape commands: grouping, moving (by a grid step or one unit) and the lock, container and
// visibility toggles of the selection.
import { z } from 'zod';
import type { CommandManager } from './commandManager';
import {
  idsOrSelection,
  requireEditor,
  requireParent,
  requireShape,
  shapeIdArrayParam,
  type EditorGetter,
  type ShapeReader,
} from './commandEditor';

type Ids = readonly string[] | undefined;

export interface ShapeEditor extends ShapeReader {
  shape(
    id: string,
  ): { readonly isShape: boolean; readonly isPage: boolean; readonly [field: string]: unknown } | null;
  getGridSize(): [number, number];
  readonly selection: { getShapes(): string[]; size(): number };
  readonly actions: {
    group(ids?: Ids, parentId?: string): string | null;
    ungroup(ids?: Ids): void;
    move(dx: number, dy: number, ids?: Ids): unknown;
    moveByKey(dx: number, dy: number, repeat: boolean): unknown;
    update(values: Record<string, boolean>, ids?: Ids): unknown;
  };
}

// A flag of the selected shapes turned over as one: when every one has it on (also for an empty
// selection) it goes off for all, otherwise on for all.
function toggleField(editor: ShapeEditor, field: string): void {
  const ids = editor.selection.getShapes();
  const allOn = ids.every((id) => editor.shape(id)?.[field] === true);
  editor.actions.update({ [field]: !allOn }, ids);
}

export function registerShapeCommands(commands: CommandManager, getEditor: EditorGetter<ShapeEditor>): void {
  const editor = () => requireEditor(getEditor);
  const count = (current: ShapeEditor, ids: Ids) => (ids ? ids.length : current.selection.size());

  commands.register(
    'shape:group',
    'Group a set of shapes. If no shapes are given, group selected shapes.',
    { ...shapeIdArrayParam, parentId: z.string().optional() },
    async ({ shapeIdArray, parentId }) => {
      const current = editor();
      const ids = idsOrSelection(current, shapeIdArray) ?? undefined;
      if (parentId !== undefined) requireParent(current, parentId);
      if (count(current, ids) < 2) return undefined;
      return current.actions.group(ids, parentId) ?? undefined;
    },
  );

  commands.register(
    'shape:ungroup',
    'Ungroup given groups. If no groups are given, ungroup selected groups.',
    shapeIdArrayParam,
    async ({ shapeIdArray }) => {
      const current = editor();
      const ids = idsOrSelection(current, shapeIdArray) ?? undefined;
      if (count(current, ids) > 0) current.actions.ungroup(ids);
    },
  );

  const move = (dx: number, dy: number, shapeId?: string) => {
    const current = editor();
    if (shapeId !== undefined) requireShape(current, shapeId);
    const ids = shapeId === undefined ? undefined : [shapeId];
    if (count(current, ids) > 0) current.actions.move(dx, dy, ids);
  };
  commands.register(
    'shape:move',
    'Move shapes',
    {
      shapeId: z.string().optional(),
      dx: z.number().optional().default(0),
      dy: z.number().optional().default(0),
    },
    async ({ shapeId, dx, dy }) => move(dx, dy, shapeId),
  );

  // [verb, description, x steps, y steps, by the grid (else by one unit)]
  const moves: [string, string, number, number, boolean][] = [
    ['move-up', 'Move selected shapes up', 0, -1, true],
    ['move-down', 'Move selected shapes down', 0, 1, true],
    ['move-left', 'Move selected shapes left', -1, 0, true],
    ['move-right', 'Move selected shapes right', 1, 0, true],
    ['move-up-1px', 'Move selected shapes up as 1px', 0, -1, false],
    ['move-down-1px', 'Move selected shapes down as 1px', 0, 1, false],
    ['move-left-1px', 'Move selected shapes left as 1px', -1, 0, false],
    ['move-right-1px', 'Move selected shapes right as 1px', 1, 0, false],
  ];
  // Straight to the move rather than through "shape:move": one key press, one menu refresh.
  // `repeat` is set by a held key: its steps join the key move before them, so one press-and-hold
  // is one undo entry.
  for (const [verb, description, x, y, byGrid] of moves) {
    commands.register(
      `shape:${verb}`,
      description,
      { repeat: z.boolean().optional().default(false) },
      async ({ repeat }) => {
        const current = editor();
        const [stepX, stepY] = byGrid ? current.getGridSize() : [1, 1];
        if (current.selection.size() > 0) current.actions.moveByKey(x * stepX, y * stepY, repeat);
      },
    );
  }

  commands.register('shape:toggle-lock', 'Toggle lock of selected shapes', {}, async () =>
    toggleField(editor(), 'enable'),
  );
  commands.register('shape:toggle-container', 'Toggle container of selected shapes', {}, async () =>
    toggleField(editor(), 'containable'),
  );
  commands.register('shape:toggle-hide', 'Toggle visibility of selected shapes', {}, async () =>
    toggleField(editor(), 'visible'),
  );
}
