// Turns key presses anywhere on the page into commands. It listens on the body in the capture
// phase, so a key it handles never reaches the focused element, the editor's own bindings included.
import {
  buildKeyDescriptor,
  formatKeyDescriptor,
  inEditMode,
  inModalDialog,
  isComposing,
  isEditKey,
  mapKeycodeToKey,
  normalizeKeyDescriptor,
  translateKeyboardEvent,
  type KeyEventLike,
} from '../../engine/web/keys';
import { actsOnEditor, repeatsWhileHeld, takesKeyRepeat } from './defaultKeymap';

export interface KeyCommandRunner {
  execute(id: string, args?: unknown): Promise<unknown>;
}

export interface KeymapManagerOptions {
  platform: string;
  commandManager: KeyCommandRunner;
  // True while the editor view (not the folder view) is shown.
  inEditorView?: () => boolean;
  log?: (message: string, error?: unknown) => void;
  document?: Document;
}

// Widgets that own the arrow keys (and letters, for type-ahead) while focus is inside them.
const KEY_OWNING_ROLES = [
  'menu',
  'menubar',
  'listbox',
  'slider',
  'tablist',
  'radiogroup',
  'tree',
  'treegrid',
  'grid',
  'combobox',
  'spinbutton',
];
const KEY_OWNER_SELECTOR = KEY_OWNING_ROLES.map((role) => `[role="${role}"]`).join(',');

export class KeymapManager {
  readonly platform: string;
  readonly commandManager: KeyCommandRunner;
  private readonly keymap = new Map<string, string>();
  private readonly inEditorView: () => boolean;
  private readonly log: (message: string, error?: unknown) => void;
  private readonly doc: Document;
  private listening = false;

  constructor(options: KeymapManagerOptions) {
    this.platform = options.platform;
    this.commandManager = options.commandManager;
    this.inEditorView = options.inEditorView ?? (() => true);
    this.log = options.log ?? ((message, error) => console.error(message, error));
    this.doc = options.document ?? document;
  }

  add(table: Readonly<Record<string, string>>): void {
    for (const [descriptor, commandId] of Object.entries(table)) {
      if (!descriptor) continue;
      const normalized = this.normalizeKeyDescriptor(descriptor);
      // Re-inserting keeps the map in the order of the latest binding.
      this.keymap.delete(normalized);
      if (normalized) this.keymap.set(normalized, commandId);
    }
  }

  getKeymap(): ReadonlyMap<string, string> {
    return this.keymap;
  }

  getAllFormattedKeyByCommand(): Map<string, string> {
    const byCommand = new Map<string, string>();
    for (const [descriptor, commandId] of this.keymap)
      byCommand.set(commandId, this.formatKeyDescriptor(descriptor));
    return byCommand;
  }

  getFormattedKey(commandId: string): string | undefined {
    return this.getAllFormattedKeyByCommand().get(commandId);
  }

  formatKeyDescriptor(descriptor: string): string {
    return formatKeyDescriptor(descriptor, this.platform, '⏎');
  }

  normalizeKeyDescriptor(descriptor: string): string {
    return normalizeKeyDescriptor(descriptor, this.platform);
  }

  buildKeyDescriptor(cmd: boolean, ctrl: boolean, alt: boolean, shift: boolean, key: string): string {
    return buildKeyDescriptor(cmd, ctrl, alt, shift, key);
  }

  mapKeycodeToKey(keyCode: number, candidate: string): string {
    return mapKeycodeToKey(keyCode, candidate);
  }

  translateKeyboardEvent(event: KeyEventLike): string {
    return translateKeyboardEvent(event);
  }

  inModalDialog(): boolean {
    return inModalDialog(this.doc);
  }

  inEditMode(): boolean {
    return inEditMode(this.doc);
  }

  inKeyOwningWidget(): boolean {
    return this.doc.activeElement?.closest(KEY_OWNER_SELECTOR) != null;
  }

  isEditKey(event: Pick<KeyboardEvent, 'keyCode' | 'ctrlKey' | 'metaKey'>): boolean {
    return isEditKey(event);
  }

  // Starts the mapped command without waiting for it; its failure is logged with its id.
  handleKey(descriptor: string): boolean {
    const commandId = this.keymap.get(descriptor);
    if (commandId === undefined) return false;
    this.run(commandId);
    return true;
  }

  // What a key press does: 'ignore' lets it through untouched, 'consume' swallows it, 'run' also
  // starts the command (with `args` when it takes the key's repeat flag).
  decide(event: KeyEventLike & Pick<KeyboardEvent, 'repeat' | 'isComposing'>): {
    action: 'ignore' | 'consume' | 'run';
    commandId?: string;
    args?: { repeat: boolean };
  } {
    if (isComposing(event)) return { action: 'ignore' };
    if (this.inEditMode() || this.inModalDialog() || this.inKeyOwningWidget()) return { action: 'ignore' };
    const commandId = this.keymap.get(this.translateKeyboardEvent(event));
    if (commandId === undefined) return { action: 'ignore' };
    if (actsOnEditor(commandId) && !this.inEditorView()) return { action: 'ignore' };
    if (event.repeat && !repeatsWhileHeld(commandId)) return { action: 'consume', commandId };
    if (takesKeyRepeat(commandId)) return { action: 'run', commandId, args: { repeat: event.repeat } };
    return { action: 'run', commandId };
  }

  htmlReady(): void {
    if (this.listening) return;
    this.listening = true;
    this.doc.body.addEventListener('keydown', this.onKeyDown, { capture: true });
  }

  dispose(): void {
    if (!this.listening) return;
    this.listening = false;
    this.doc.body.removeEventListener('keydown', this.onKeyDown, { capture: true });
  }

  private readonly onKeyDown = (event: KeyboardEvent): void => {
    const { action, commandId, args } = this.decide(event);
    if (action === 'ignore') return;
    event.stopPropagation();
    event.preventDefault();
    if (action === 'run' && commandId !== undefined) this.run(commandId, args);
  };

  private run(commandId: string, args?: unknown): void {
    let started: Promise<unknown>;
    try {
      started =
        args === undefined
          ? this.commandManager.execute(commandId)
          : this.commandManager.execute(commandId, args);
    } catch (error) {
      this.log(`Key command ${commandId} failed`, error);
      return;
    }
    started.catch((error: unknown) => this.log(`Key command ${commandId} failed`, error));
  }
}
