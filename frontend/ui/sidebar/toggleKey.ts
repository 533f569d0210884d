export const SIDEBAR_KEYBOARD_SHORTCUT = 'b';

function isEditable(target: EventTarget | null): boolean {
  if (!(target instanceof HTMLElement)) return false;
  if (target.isContentEditable) return true;
  const tag = target.tagName;
  return tag === 'INPUT' || tag === 'TEXTAREA' || tag === 'SELECT';
}

/**
 * Whether a key press should toggle the sidebar: Ctrl/Cmd+B, not already handled by someone else,
 * and not typed into an editable element (there Ctrl+B means bold).
 */
export function isSidebarToggleKey(event: KeyboardEvent): boolean {
  if (event.defaultPrevented) return false;
  if (event.key.toLowerCase() !== SIDEBAR_KEYBOARD_SHORTCUT || !(event.ctrlKey || event.metaKey))
    return false;
  if (event.altKey || event.shiftKey) return false;
  return !isEditable(event.target);
}
