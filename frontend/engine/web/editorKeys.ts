// The editor's own key bindings in the page: key presses on the drawing surface (or the target
// the options name) become key descriptors, and the engine runs the command bound to one. The
// application's keymap listens earlier (on the body, capture phase), so a key both bind runs the
// application's command only.
import { inEditMode, inModalDialog, isComposing, translateKeyboardEvent } from './keys';

export interface KeyHandler {
  /**
   * Runs the command bound to the descriptor unless the editor is disabled; true when one ran.
   * repeat: the key is held down (a held arrow key moves as one undo entry).
   */
  handleKeyDown(descriptor: string, repeat?: boolean): boolean;
}

export interface EditorKeyListenerOptions {
  log?: (message: string, error?: unknown) => void;
}

function documentOf(target: EventTarget): Document {
  if (target instanceof Document) return target;
  return (target as Partial<Node>).ownerDocument ?? document;
}

/**
 * Listens for key presses on target in the capture phase. A handled key is stopped and its
 * default prevented, so the surface's own key listeners do not see it. Nothing runs while a text
 * field has focus, a dialog is open or an input method is composing.
 */
export function listenForEditorKeys(
  keys: KeyHandler,
  target: EventTarget,
  options: EditorKeyListenerOptions = {},
): { dispose(): void } {
  const log = options.log ?? ((message, error) => console.error(message, error));
  const doc = documentOf(target);
  const listener = (event: Event): void => {
    if (!(event instanceof KeyboardEvent)) return;
    if (isComposing(event)) return;
    if (inEditMode(doc) || inModalDialog(doc)) return;
    const descriptor = translateKeyboardEvent(event);
    if (!descriptor) return;
    let handled: boolean;
    try {
      handled = keys.handleKeyDown(descriptor, event.repeat);
    } catch (error) {
      // The key was bound: it is spent even though its command failed.
      log(`Key ${descriptor} failed`, error);
      handled = true;
    }
    if (!handled) return;
    event.stopPropagation();
    event.preventDefault();
  };
  target.addEventListener('keydown', listener, { capture: true });
  let listening = true;
  return {
    dispose() {
      if (!listening) return;
      listening = false;
      target.removeEventListener('keydown', listener, { capture: true });
    },
  };
}
