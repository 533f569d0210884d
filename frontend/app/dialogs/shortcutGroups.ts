// The rows of the keyboard-shortcuts dialog, column by column. A row shows the keys bound to its
// commands, then its alternative: fixed key words, the modifier texts and the mouse and arrows icons.

export type AlternativePart =
  | { kind: 'text'; text: string }
  | { kind: 'modifier'; descriptor: 'mod' | 'shift' | 'alt' }
  | { kind: 'icon'; icon: 'mouse' | 'arrows' };

export interface ShortcutRowSpec {
  title: string;
  commands: readonly string[];
  alternative?: readonly AlternativePart[];
}

export interface ShortcutGroupSpec {
  title: string;
  rows: readonly ShortcutRowSpec[];
}

const text = (value: string): AlternativePart => ({ kind: 'text', text: value });
const mod: AlternativePart = { kind: 'modifier', descriptor: 'mod' };
const shift: AlternativePart = { kind: 'modifier', descriptor: 'shift' };
const alt: AlternativePart = { kind: 'modifier', descriptor: 'alt' };
const mouse: AlternativePart = { kind: 'icon', icon: 'mouse' };
const arrows: AlternativePart = { kind: 'icon', icon: 'arrows' };

const one = (title: string, command: string): ShortcutRowSpec => ({ title, commands: [command] });

export const SHORTCUT_COLUMNS: readonly (readonly ShortcutGroupSpec[])[] = [
  [
    {
      title: 'Tools',
      rows: [
        { title: 'Select', commands: [], alternative: [text('ESC')] },
        one('Hand (canvas scroll)', 'tool:hand'),
        one('Eraser', 'tool:eraser'),
        one('Rectangle', 'tool:rectangle'),
        one('Ellipse', 'tool:ellipse'),
        one('Text', 'tool:text'),
        one('Image', 'tool:image'),
        one('Connector', 'tool:connector'),
        one('Line', 'tool:line'),
        one('Freehand', 'tool:freehand'),
        one('Highlighter', 'tool:highlighter'),
      ],
    },
    {
      title: 'File',
      rows: [
        one('New', 'file:new'),
        one('Save', 'file:save'),
        one('Export image', 'view:show-export-image-dialog'),
        one('Quit', 'file:quit'),
      ],
    },
    { title: 'Help', rows: [one('Keyboard shortcuts', 'help:keyboard-shortcuts')] },
  ],
  [
    {
      title: 'Edit',
      rows: [
        one('Undo', 'edit:undo'),
        one('Redo', 'edit:redo'),
        one('Delete selection', 'edit:delete'),
        one('Copy', 'edit:copy'),
        one('Cut', 'edit:cut'),
        one('Paste', 'edit:paste'),
        { title: 'Duplicate', commands: ['edit:duplicate'], alternative: [alt, mouse] },
        one('Select all', 'edit:select-all'),
        one('Group', 'shape:group'),
        one('Ungroup', 'shape:ungroup'),
        one('Toggle lock', 'shape:toggle-lock'),
        one('Toggle hide', 'shape:toggle-hide'),
        one('Toggle container', 'shape:toggle-container'),
        { title: 'Move selection (1px)', commands: [], alternative: [arrows] },
        { title: 'Move selection', commands: [], alternative: [shift, arrows] },
        one('Group selection', 'shape:group'),
        one('Ungroup selection', 'shape:ungroup'),
      ],
    },
  ],
  [
    {
      title: 'View',
      rows: [
        { title: 'Scroll', commands: [], alternative: [mod, arrows] },
        { title: 'Scroll (mouse)', commands: [], alternative: [text('Space'), mouse] },
        { title: 'Zoom in/out', commands: ['view:zoom-in', 'view:zoom-out'], alternative: [mod, mouse] },
        one('Zoom to 100%', 'view:actual-size'),
        one('Fit to screen', 'view:fit-to-screen'),
        one('Toggle sidebar', 'view:toggle-sidebar'),
        one('Toggle snap to grid', 'view:snap-to-grid'),
        one('Toggle snap to objects', 'view:snap-to-objects'),
        one('Toggle dark mode', 'view:dark-mode'),
      ],
    },
    {
      title: 'Alignment',
      rows: [
        one('Bring forward', 'align:bring-forward'),
        one('Send backward', 'align:send-backward'),
        one('Bring to front', 'align:bring-to-front'),
        one('Send to back', 'align:send-to-back'),
        one('Align top', 'align:align-top'),
        one('Align left', 'align:align-left'),
        one('Align bottom', 'align:align-bottom'),
        one('Align right', 'align:align-right'),
        one('Align center', 'align:align-center'),
        one('Align middle', 'align:align-middle'),
        one('Distribute horizontally', 'align:distribute-horizontally'),
        one('Distribute vertically', 'align:distribute-vertically'),
      ],
    },
  ],
];
