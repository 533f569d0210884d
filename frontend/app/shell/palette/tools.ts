// The palette's tools in display order, with the command whose shortcut each shows.
import type { ComponentType } from 'react';
import {
  CircleIcon,
  ConnectorToolIcon,
  EraserIcon,
  FrameIcon,
  HandIcon,
  HighlighterIcon,
  ImageIcon,
  LineToolIcon,
  PencilIcon,
  PointerIcon,
  SquareIcon,
  TextIcon,
} from '../../../ui/icons';

export interface PaletteTool {
  id: string;
  hint: string;
  command: string;
  icon: ComponentType<{ className?: string }>;
}

export const TOOL_GROUPS: readonly (readonly PaletteTool[])[] = [
  [
    { id: 'Select', hint: 'Select', command: 'tool:select', icon: PointerIcon },
    { id: 'Hand', hint: 'Hand', command: 'tool:hand', icon: HandIcon },
    { id: 'Eraser', hint: 'Eraser', command: 'tool:eraser', icon: EraserIcon },
  ],
  [
    { id: 'Rectangle', hint: 'Rectangle', command: 'tool:rectangle', icon: SquareIcon },
    { id: 'Ellipse', hint: 'Ellipse (Oval)', command: 'tool:ellipse', icon: CircleIcon },
    { id: 'Text', hint: 'Text', command: 'tool:text', icon: TextIcon },
    { id: 'Image', hint: 'Image', command: 'tool:image', icon: ImageIcon },
    { id: 'Frame', hint: 'Frame', command: 'tool:frame', icon: FrameIcon },
  ],
  [
    { id: 'Connector', hint: 'Connector', command: 'tool:connector', icon: ConnectorToolIcon },
    { id: 'Line', hint: 'Line', command: 'tool:line', icon: LineToolIcon },
    { id: 'Freehand', hint: 'Freehand', command: 'tool:freehand', icon: PencilIcon },
    { id: 'Highlighter', hint: 'Highlighter', command: 'tool:highlighter', icon: HighlighterIcon },
  ],
];

// "Ellipse (Oval) ⎯ O": the label, then the shortcut when the keymap has one.
export function toolTitle(hint: string, key: string | undefined): string {
  return key ? `${hint} \u23AF ${key}` : hint;
}
