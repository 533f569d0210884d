import { useState, type ReactNode } from 'react';
import { FolderOpenIcon } from '../../ui/icons';
import { Button } from '../../ui/kit/Button';
import { Dialog, DialogContent, DialogDescription, DialogTitle } from '../../ui/kit/Dialog';
import { notify } from '../../ui/kit/notify';
import { useAppStateStore, useSettingsStore } from '../stores';
import { useDialogActions } from './dialogActions';

export const WORKSPACE_CHOOSER_TITLE = 'Select Workspace Folder';

export function SettingsSection({ label, children }: { label: string; children: ReactNode }) {
  return (
    <section data-slot="settings-section" aria-label={label} className="flex flex-col">
      <div className="border-b py-2">
        <h3 className="text-sm leading-none font-medium">{label}</h3>
      </div>
      <div className="flex flex-col">{children}</div>
    </section>
  );
}

export function SettingsRow({
  label,
  description,
  control,
}: {
  label: string;
  description: string;
  control: ReactNode;
}) {
  return (
    <div data-slot="settings-row" className="flex items-center justify-between gap-4 py-2">
      <div className="flex min-w-0 flex-col">
        <span className="text-sm text-foreground/70">{label}</span>
        <span data-slot="settings-row-description" className="text-xs break-all text-muted-foreground">
          {description}
        </span>
      </div>
      {control}
    </div>
  );
}

function WorkspaceFolderRow() {
  const dir = useSettingsStore((s) => s.workspaceDir);
  const actions = useDialogActions();
  const [busy, setBusy] = useState(false);
  const choose = async () => {
    setBusy(true);
    try {
      const picked = await actions.chooseFolder(WORKSPACE_CHOOSER_TITLE);
      if (picked) await actions.switchWorkspace(picked);
    } catch (error) {
      console.error('Failed to change the workspace folder', error);
      notify.error('Failed to change the workspace folder', {
        description: error instanceof Error ? error.message : String(error),
      });
    } finally {
      setBusy(false);
    }
  };
  return (
    <SettingsRow
      label="Workspace Folder"
      description={dir ?? 'No workspace selected'}
      control={
        <Button
          variant="outline"
          size="icon"
          title="Select Folder"
          aria-label="Select Folder"
          disabled={busy}
          onClick={() => void choose()}
        >
          <FolderOpenIcon />
        </Button>
      }
    />
  );
}

export function SettingsDialog() {
  const open = useAppStateStore((s) => s.showSettings);
  return (
    <Dialog open={open} onOpenChange={(next) => useAppStateStore.getState().setShowSettings(next)}>
      <DialogContent
        showCloseButton={false}
        className="h-[600px] max-h-[90%] w-[768px] gap-0 overflow-hidden p-0 sm:max-w-[768px]"
        data-dialog="settings"
      >
        <DialogTitle className="sr-only">Settings</DialogTitle>
        <DialogDescription className="sr-only">The application's settings.</DialogDescription>
        <div className="flex h-full min-h-0">
          <nav aria-label="Settings pages" className="w-48 shrink-0 bg-sidebar p-2">
            <div
              aria-current="page"
              className="rounded-md bg-sidebar-accent px-2 py-1.5 text-sm font-medium text-sidebar-accent-foreground"
            >
              General
            </div>
          </nav>
          <div className="flex min-w-0 flex-1 flex-col px-6 pt-4">
            <SettingsSection label="Workspace">
              <WorkspaceFolderRow />
            </SettingsSection>
          </div>
        </div>
      </DialogContent>
    </Dialog>
  );
}
