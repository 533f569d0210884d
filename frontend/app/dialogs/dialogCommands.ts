// The commands that open the dialogs.
import type { CommandManager } from '../commands/commandManager';
import { useAppStateStore } from '../stores';
import {
  useAboutDialogStore,
  useExportImageDialogStore,
  useKeyboardShortcutsDialogStore,
} from './dialogStores';

export function registerDialogCommands(commands: CommandManager): void {
  commands.register('help:about', 'About', {}, async () => useAboutDialogStore.getState().show());
  commands.register('help:keyboard-shortcuts', 'Keyboard shortcuts', {}, async () =>
    useKeyboardShortcutsDialogStore.getState().show(),
  );
  commands.register('view:show-export-image-dialog', 'Export image', {}, async () =>
    useExportImageDialogStore.getState().show(),
  );
  commands.register('view:show-settings', 'Settings', {}, async () =>
    useAppStateStore.getState().setShowSettings(true),
  );
}
