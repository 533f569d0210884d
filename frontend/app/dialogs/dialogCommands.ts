// The commands that open the dialogs.
import { z } from 'zod';
import type { CommandManager } from '../commands/commandManager';
import { useAppStateStore } from '../stores';
import {
  useAboutDialogStore,
  useExportImageDialogStore,
  useKeyboardShortcutsDialogStore,
} from './dialogStores';

export function registerDialogCommands(commands: CommandManager): void {
  commands.register('help:about', 'Show about dialog', {}, async () => useAboutDialogStore.getState().show());
  commands.register('help:keyboard-shortcuts', 'Show keyboard shortcuts', {}, async () =>
    useKeyboardShortcutsDialogStore.getState().show(),
  );
  commands.register(
    'view:show-export-image-dialog',
    'Show the export image dialog',
    { show: z.boolean().optional().default(true) },
    async ({ show }) => useExportImageDialogStore.getState().show(show),
  );
  commands.register('view:show-settings', 'Show settings dialog', {}, async () =>
    useAppStateStore.getState().setShowSettings(true),
  );
}
