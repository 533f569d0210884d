// The tool commands: each makes one of the editor's tools the active one.
import type { CommandManager } from './commandManager';
import { requireEditor, type CommandEditor, type EditorGetter } from './commandEditor';

export type ToolEditor = Pick<CommandEditor, 'activateHandler' | 'activateDefaultHandler'>;

// Command id suffix -> the editor's tool id, in registration order after tool:select.
export const TOOL_COMMANDS: readonly (readonly [string, string])[] = [
  ['hand', 'Hand'],
  ['eraser', 'Eraser'],
  ['rectangle', 'Rectangle'],
  ['ellipse', 'Ellipse'],
  ['text', 'Text'],
  ['image', 'Image'],
  ['connector', 'Connector'],
  ['line', 'Line'],
  ['freehand', 'Freehand'],
  ['highlighter', 'Highlighter'],
  ['frame', 'Frame'],
];

export function registerToolCommands(commands: CommandManager, editor: EditorGetter<ToolEditor>): void {
  commands.register('tool:select', 'Activate select handler', {}, async () =>
    requireEditor(editor).activateDefaultHandler(),
  );
  for (const [name, tool] of TOOL_COMMANDS) {
    commands.register(`tool:${name}`, `Activate ${name} handler`, {}, async () =>
      requireEditor(editor).activateHandler(tool),
    );
  }
}
