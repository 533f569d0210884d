// The arrangement commands: paint order, alignment and distribution of the given shapes (or the
// selection), each one editor action; the action itself decides whether anything changed.
import type { CommandManager } from './commandManager';
import { idsOrSelection, requireEditor, shapeIdArrayParam, type EditorGetter } from './commandEditor';

export type ArrangeActionName =
  | 'bringToFront'
  | 'sendToBack'
  | 'bringForward'
  | 'sendBackward'
  | 'alignLeft'
  | 'alignRight'
  | 'alignCenter'
  | 'alignTop'
  | 'alignBottom'
  | 'alignMiddle'
  | 'alignHorizontalSpaceAround'
  | 'alignVerticalSpaceAround';

export interface ArrangeEditor {
  shape(id: string): { readonly isShape: boolean; readonly isPage: boolean } | null;
  readonly actions: Record<ArrangeActionName, (ids?: readonly string[]) => unknown>;
}

// Command verb, what it does in its description, the action it runs.
export const ARRANGE_COMMANDS: readonly (readonly [string, string, ArrangeActionName])[] = [
  ['bring-to-front', 'Bring shapes to front', 'bringToFront'],
  ['send-to-back', 'Send shapes to back', 'sendToBack'],
  ['bring-forward', 'Bring shapes forward', 'bringForward'],
  ['send-backward', 'Send shapes backward', 'sendBackward'],
  ['align-left', 'Align shapes to left', 'alignLeft'],
  ['align-right', 'Align shapes to right', 'alignRight'],
  ['align-center', 'Align shapes to center', 'alignCenter'],
  ['align-top', 'Align shapes to top', 'alignTop'],
  ['align-bottom', 'Align shapes to bottom', 'alignBottom'],
  ['align-middle', 'Align shapes to middle', 'alignMiddle'],
  ['distribute-horizontally', 'Distribute shapes horizontally', 'alignHorizontalSpaceAround'],
  ['distribute-vertically', 'Distribute shapes vertically', 'alignVerticalSpaceAround'],
];

// "Bring shapes to front" -> "bring selected shapes to front".
const forSelection = (text: string) =>
  text.charAt(0).toLowerCase() + text.slice(1).replace('shapes', 'selected shapes');

export function registerArrangeCommands(commands: CommandManager, editor: EditorGetter<ArrangeEditor>): void {
  for (const [verb, text, action] of ARRANGE_COMMANDS) {
    commands.register(
      `align:${verb}`,
      `${text}. If no shapes are given, ${forSelection(text)}.`,
      shapeIdArrayParam,
      async ({ shapeIdArray }) => {
        const current = requireEditor(editor);
        const ids = idsOrSelection(current, shapeIdArray);
        current.actions[action](ids ?? undefined);
      },
    );
  }
}
