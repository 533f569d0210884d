// The application's key table: descriptor as written -> command id. "[" brings forward and "]"
// sends backward; two descriptors lead to zoom-in.
export const defaultKeymap: Readonly<Record<string, string>> = {
  'mod-n': 'file:new',
  'mod-s': 'file:save',
  'mod-q': 'file:quit',
  'mod-z': 'edit:undo',
  'mod-shift-z': 'edit:redo',
  'mod-x': 'edit:cut',
  'mod-c': 'edit:copy',
  'mod-d': 'edit:duplicate',
  'mod-v': 'edit:paste',
  delete: 'edit:delete',
  'mod-a': 'edit:select-all',
  '[': 'align:bring-forward',
  ']': 'align:send-backward',
  'mod-[': 'align:bring-to-front',
  'mod-]': 'align:send-to-back',
  'alt-w': 'align:align-top',
  'alt-s': 'align:align-bottom',
  'alt-a': 'align:align-left',
  'alt-d': 'align:align-right',
  'alt-h': 'align:align-center',
  'alt-v': 'align:align-middle',
  'alt-shift-h': 'align:distribute-horizontally',
  'alt-shift-v': 'align:distribute-vertically',
  'mod-g': 'shape:group',
  'mod-shift-g': 'shape:ungroup',
  up: 'shape:move-up-1px',
  down: 'shape:move-down-1px',
  left: 'shape:move-left-1px',
  right: 'shape:move-right-1px',
  'shift-up': 'shape:move-up',
  'shift-down': 'shape:move-down',
  'shift-left': 'shape:move-left',
  'shift-right': 'shape:move-right',
  'mod-shift-l': 'shape:toggle-lock',
  'mod-shift-h': 'shape:toggle-hide',
  'mod-shift-t': 'shape:toggle-container',
  v: 'tool:select',
  h: 'tool:hand',
  e: 'tool:eraser',
  r: 'tool:rectangle',
  o: 'tool:ellipse',
  t: 'tool:text',
  i: 'tool:image',
  f: 'tool:frame',
  c: 'tool:connector',
  l: 'tool:line',
  p: 'tool:freehand',
  g: 'tool:highlighter',
  'mod-b': 'view:toggle-sidebar',
  "mod-'": 'view:snap-to-grid',
  "mod-shift-'": 'view:snap-to-objects',
  'mod-=': 'view:zoom-in',
  'mod-plus': 'view:zoom-in',
  'mod-minus': 'view:zoom-out',
  'mod-0': 'view:actual-size',
  'mod-9': 'view:fit-to-screen',
  'mod-up': 'view:scroll-up',
  'mod-down': 'view:scroll-down',
  'mod-left': 'view:scroll-left',
  'mod-right': 'view:scroll-right',
  'mod-shift-d': 'view:dark-mode',
  'shift-/': 'help:keyboard-shortcuts',
  'mod-alt-i': 'help:open-dev-tools',
};

// Commands that act on the drawing: they run only while the editor view is shown, never on the
// hidden editor behind the folder view.
export function actsOnEditor(commandId: string): boolean {
  return (
    /^(edit|align|shape|tool):/.test(commandId) ||
    /^view:(zoom-in|zoom-out|actual-size|fit-to-screen|scroll-)/.test(commandId)
  );
}

// Commands a held key repeats: moving, scrolling, zooming, undo and redo. Anything else runs once
// per press (a held Ctrl+N must not make a draft per repeat).
export function repeatsWhileHeld(commandId: string): boolean {
  return (
    /^shape:move-/.test(commandId) ||
    /^view:(scroll-|zoom-in$|zoom-out$)/.test(commandId) ||
    commandId === 'edit:undo' ||
    commandId === 'edit:redo'
  );
}

// Commands told whether their key is held (`repeat`): the key moves, whose steps while held make
// one undo entry.
export function takesKeyRepeat(commandId: string): boolean {
  return /^shape:move-/.test(commandId);
}
