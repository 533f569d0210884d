// Key descriptors shared by the application keymap and the editor's bindings.
//
// A descriptor is lower-case parts joined by "-": held modifiers in the order cmd, ctrl, alt,
// shift, then one key name ("z", "=", "up", "escape", ...). Binding tables may also say "mod"
// (cmd on darwin, ctrl elsewhere), "plus" and "minus"; on darwin "delete" means backspace.

export type KeyPlatform = string;

const MODIFIERS = ['cmd', 'ctrl', 'alt', 'shift'] as const;

export function buildKeyDescriptor(
  cmd: boolean,
  ctrl: boolean,
  alt: boolean,
  shift: boolean,
  key: string | undefined,
): string {
  if (!key) {
    console.warn('KeymapManager buildKeyDescriptor() - No key provided!');
    return '';
  }
  const parts: string[] = [];
  if (cmd) parts.push('cmd');
  if (ctrl) parts.push('ctrl');
  if (alt) parts.push('alt');
  if (shift) parts.push('shift');
  parts.push(key === 'plus' ? '+' : key === 'minus' ? '-' : key);
  return parts.join('-');
}

export function normalizeKeyDescriptor(descriptor: string, platform: KeyPlatform): string {
  const parts = descriptor.toLowerCase().split('-');
  const flags = { cmd: false, ctrl: false, alt: false, shift: false };
  const take = (name: string): boolean => {
    const at = parts.indexOf(name);
    if (at < 0) return false;
    parts.splice(at, 1);
    return true;
  };
  if (take('mod')) {
    if (platform === 'darwin') flags.cmd = true;
    else flags.ctrl = true;
  }
  for (const m of MODIFIERS) if (take(m)) flags[m] = true;
  let key = parts[0];
  if (platform === 'darwin' && key === 'delete') key = 'backspace';
  return buildKeyDescriptor(flags.cmd, flags.ctrl, flags.alt, flags.shift, key);
}

const KEYCODE_NAMES: Readonly<Record<number, string>> = {
  186: ';',
  187: '=',
  188: ',',
  109: '-',
  189: '-',
  107: '+',
  110: '.',
  190: '.',
  111: '/',
  191: '/',
  192: '`',
  219: '[',
  220: '\\',
  221: ']',
  222: "'",
  38: 'up',
  40: 'down',
  37: 'left',
  39: 'right',
};

export function mapKeycodeToKey(keyCode: number, fallback: string): string {
  if (keyCode >= 48 && keyCode <= 57) return String(keyCode - 48);
  if (keyCode >= 96 && keyCode <= 105) return String(keyCode - 96);
  return KEYCODE_NAMES[keyCode] ?? fallback.toLowerCase();
}

export type KeyEventLike = Pick<
  KeyboardEvent,
  'key' | 'keyCode' | 'metaKey' | 'ctrlKey' | 'altKey' | 'shiftKey'
>;

// The legacy key code decides the key for the digit row and punctuation, so the unshifted character
// comes out whatever modifier is held; a key text outside ASCII (another layout, Alt combinations)
// falls back to the key code as well.
export function translateKeyboardEvent(event: KeyEventLike): string {
  let key = String.fromCharCode(event.keyCode);
  const text = event.key;
  if (text && (text.codePointAt(0) ?? 0x80) <= 127) key = text;
  if (key === '\t') key = 'tab';
  else if (key === ' ') key = 'space';
  else key = mapKeycodeToKey(event.keyCode, key);
  return buildKeyDescriptor(event.metaKey, event.ctrlKey, event.altKey, event.shiftKey, key);
}

const ARROWS: Readonly<Record<string, string>> = { up: '↑', down: '↓', left: '←', right: '→' };

function formatPart(part: string, darwin: boolean, enter: string): string {
  switch (part) {
    case 'mod':
      return darwin ? '⌘' : 'Ctrl';
    case 'ctrl':
      return darwin ? '⌃' : 'Ctrl';
    case 'cmd':
      return darwin ? '⌘' : part;
    case 'shift':
      return darwin ? '⇧' : 'Shift';
    case 'alt':
      return darwin ? '⌥' : 'Alt';
    case 'space':
      return 'Space';
    case 'escape':
      return 'Escape';
    case 'minus':
      // Shown as the key itself everywhere; the word would read oddly in a menu.
      return '-';
    case 'enter':
      return enter;
    case 'backspace':
      return darwin ? '⌫' : 'Backspace';
    case 'delete':
      return darwin ? '⌫' : 'Delete';
    default:
      return ARROWS[part] ?? (part.length === 1 ? part.toUpperCase() : part);
  }
}

// The editor writes the Enter key as "Enter"; the application's menus use the glyph "⏎".
export function formatKeyDescriptor(descriptor: string, platform: KeyPlatform, enter = 'Enter'): string {
  const darwin = platform === 'darwin';
  return descriptor
    .replace('--', '-minus')
    .split('-')
    .map((part) => formatPart(part, darwin, enter))
    .join(darwin ? '' : '+');
}

const DIALOG_SELECTOR = '[role="dialog"],[role="alertdialog"],dialog[open]';

/** True while the page shows a dialog: keys belong to it, not to the editor or the menus. */
export function inModalDialog(doc: Document): boolean {
  return doc.querySelector(DIALOG_SELECTOR) !== null;
}

/**
 * True while the focus is in something that takes text: there the keys edit the text (Ctrl+B
 * bold, Ctrl+Z the text's own undo, arrows move the caret).
 */
export function inEditMode(doc: Document): boolean {
  const focused = doc.activeElement;
  if (!focused) return false;
  // isContentEditable covers "", "true" and "plaintext-only" and inherited editing.
  if ((focused as Partial<HTMLElement>).isContentEditable === true) return true;
  const tag = focused.tagName;
  return tag === 'INPUT' || tag === 'TEXTAREA' || tag === 'SELECT';
}

/** Keys that edit: Ctrl or Cmd with C, X, V, Z or Y, and Delete and Backspace. */
export function isEditKey(event: Pick<KeyboardEvent, 'keyCode' | 'ctrlKey' | 'metaKey'>): boolean {
  if (event.keyCode === 46 || event.keyCode === 8) return true;
  return (event.ctrlKey || event.metaKey) && [67, 88, 86, 90, 89].includes(event.keyCode);
}

/** A key press that belongs to an input method's composition (keyCode 229 while it starts). */
export function isComposing(event: Pick<KeyboardEvent, 'isComposing' | 'keyCode'>): boolean {
  return event.isComposing || event.keyCode === 229;
}
