// The active tool as the window knows it, until the editor's own tools arrive: choosing one
// reports it (and whether it stays active after use) the way the editor does.
import type { ToolEditor } from './palette/ToolPalette';

export interface ToolChoiceEvents {
  onActiveHandlerChange(id: string): void;
  onActiveHandlerLockChange(locked: boolean): void;
}

export const DEFAULT_TOOL = 'Select';
// Tools that stay active after use until the user picks another.
const LOCKED_BY_DEFAULT = new Set(['Hand', 'Eraser', 'Freehand', 'Highlighter']);

export function toolChoice(events: ToolChoiceEvents, focus: () => void): ToolEditor {
  const activate = (id: string) => {
    events.onActiveHandlerChange(id);
    events.onActiveHandlerLockChange(LOCKED_BY_DEFAULT.has(id));
  };
  return {
    activateHandler: activate,
    activateDefaultHandler: () => activate(DEFAULT_TOOL),
    setActiveHandlerLock: (locked) => events.onActiveHandlerLockChange(locked),
    focus,
  };
}
