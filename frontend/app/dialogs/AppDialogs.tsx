// The four dialogs of the window, created once with the layout; only their open state changes.
import { useMemo } from 'react';
import { openDialog, openUrl } from '../host/system';
import { useEditorStore } from '../stores';
import { AboutDialog } from './AboutDialog';
import { DialogActionsContext, type DialogActions } from './dialogActions';
import { ExportImageDialog } from './ExportImageDialog';
import { KeyboardShortcutsDialog } from './KeyboardShortcutsDialog';
import { SettingsDialog } from './SettingsDialog';

function requireApp() {
  const app = window.app;
  if (!app) throw new Error('The application has not started');
  return app;
}

export const windowDialogActions: DialogActions = {
  async chooseFolder(title) {
    const picked = await openDialog({ directory: true, multiple: false, title });
    return typeof picked === 'string' ? picked : null;
  },
  switchWorkspace: (dir) => requireApp().switchWorkspace(dir),
  openExternalLink: (url) => openUrl(url),
  execute: (command, args) => requireApp().commands.execute(command, args),
  formatKey: (descriptor) => window.app?.keymaps.formatKeyDescriptor(descriptor) ?? '',
  selectedShapeIds: () =>
    useEditorStore
      .getState()
      .selection.map((shape) => (shape as { id?: unknown }).id)
      .filter((id): id is string => typeof id === 'string'),
};

export function AppDialogs({ actions = windowDialogActions }: { actions?: DialogActions }) {
  const value = useMemo(() => actions, [actions]);
  return (
    <DialogActionsContext.Provider value={value}>
      <SettingsDialog />
      <AboutDialog />
      <KeyboardShortcutsDialog />
      <ExportImageDialog />
    </DialogActionsContext.Provider>
  );
}
