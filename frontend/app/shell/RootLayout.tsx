// The whole window: sidebar at the left; at the right a 48 px header over the editor or the
// folder view. Both views stay mounted; the hidden one is only not displayed, so the editor keeps
// its document and history while the folder view is shown.
import { useEffect, useMemo, type ReactNode } from 'react';
import { useStore } from 'zustand';
import { Toaster } from '../../ui/kit';
import { SidebarInset, SidebarProvider } from '../../ui/sidebar';
import { explorer } from '../../workspace/session';
import { AppSidebar, FolderView, WorkspaceScreensProvider } from '../../workspace/screens';
import { sessionScreensDeps } from '../../workspace/screensSession';
import { AppDialogs } from '../dialogs/AppDialogs';
import { useAppStateStore } from '../stores';
import { useSettingsStore } from '../stores';
import { EditorHost } from './EditorHost';
import { EditorHeader } from './headers/EditorHeader';
import { FolderHeader } from './headers/FolderHeader';

export interface RootLayoutProps {
  sidebar?: ReactNode;
  folderView?: ReactNode;
}

function useThemeClass(): void {
  const dark = useSettingsStore((s) => s.darkMode);
  useEffect(() => {
    const root = document.documentElement;
    root.classList.remove('light', 'dark');
    root.classList.add(dark ? 'dark' : 'light');
  }, [dark]);
}

// The workspace screens run the application's commands; a failure has been shown by the command.
const execute = (id: string, args?: Record<string, unknown>) =>
  window.app ? window.app.commands.execute(id, args) : Promise.reject(new Error(`Command not found: ${id}`));

export function RootLayout({ sidebar, folderView }: RootLayoutProps) {
  useThemeClass();
  const screens = useMemo(() => sessionScreensDeps(execute), []);
  const platform = useAppStateStore((s) => s.platform);
  const view = useStore(explorer.store, (s) => s.view);
  const folder = useStore(explorer.store, (s) => s.currentFolder);
  const showSidebar = useSettingsStore((s) => s.showSidebar);

  return (
    <WorkspaceScreensProvider value={screens}>
      <div className="fixed inset-0 select-none" data-slot="root-layout" data-view={view}>
        <SidebarProvider
          open={showSidebar}
          onOpenChange={(open) => useSettingsStore.getState().setShowSidebar(open)}
          className="h-full min-h-0"
        >
          {sidebar ?? <AppSidebar platform={platform} />}
          <SidebarInset className="relative min-w-0">
            <header className="absolute inset-x-0 top-0 h-12 border-b">
              <EditorHeader hidden={view !== 'editor'} />
              <FolderHeader folder={folder} hidden={view !== 'folder'} />
            </header>
            <div className="absolute inset-x-0 top-12 bottom-0">
              <div className="h-full w-full" hidden={view !== 'editor'} data-slot="editor-view">
                <EditorHost />
              </div>
              {/* A column the folder view fills: its own scroll area scrolls the cards, and the
                  empty folder's notice sits in the middle of the area. */}
              <div className="flex h-full w-full flex-col" hidden={view !== 'folder'} data-slot="folder-view">
                {folderView ?? <FolderView folder={folder} />}
              </div>
            </div>
          </SidebarInset>
        </SidebarProvider>
      </div>
      <screens.ConfirmHost />
      <AppDialogs />
      <Toaster position="top-center" />
    </WorkspaceScreensProvider>
  );
}
