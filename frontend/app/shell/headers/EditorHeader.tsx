// The header above the editor: back to the document's folder, the document's name (renamed in
// place), unsaved mark, and the file, export, zoom and menu buttons.
import { useState } from 'react';
import { useStore } from 'zustand';
import { ChevronDownIcon, ChevronLeftIcon, DownloadIcon, LockIcon, NewFileIcon } from '../../../ui/icons';
import { Button } from '../../../ui/kit/Button';
import { EditableLabel } from '../../../ui/kit/EditableLabel';
import { explorer, workspaceFiles } from '../../../workspace/session';
import { useMenuStore } from '../../menus';
import { useEditorStore } from '../../stores';
import { CommandDropdownMenu } from '../menus/CommandMenus';
import { runCommand } from '../runCommand';
import { TitleBar, BarButton, type TitleBarProps } from '../titlebar/TitleBar';
import { DarkModeButton, MainMenuButton } from './HeaderButtons';

export const BACK_DELAY_MS = 300;

// Shows the folder holding the open document.
async function showDocumentFolder(): Promise<void> {
  const file = useEditorStore.getState().workingFile;
  if (!file) return;
  const dir = workspaceFiles.parsePath(file.fullPath).dir;
  const state = explorer.store.getState();
  if (state.currentFolder?.fullPath !== dir)
    await state.setCurrentFolder(await workspaceFiles.getFileEntry(dir));
  explorer.store.getState().setView('folder');
}

export const zoomText = (scale: number) => `${Math.round(scale * 100)}%`;

export function EditorHeader(props: TitleBarProps) {
  const file = useEditorStore((s) => s.workingFile);
  const scale = useEditorStore((s) => s.scale);
  const modified = useEditorStore((s) => s.modified);
  const viewMenu = useMenuStore((s) => s.menus.view) ?? [];
  const [zoomOpen, setZoomOpen] = useState(false);
  useStore(explorer.store, (s) => s.currentFolder);
  const readonly = !file || file.readonly === true;
  const name = file ? workspaceFiles.parsePath(file.fullPath).name : '';

  return (
    <TitleBar
      {...props}
      rightArea={
        <>
          <BarButton title="New File" aria-label="New File" onClick={() => runCommand('file:new')}>
            <NewFileIcon className="size-4" />
          </BarButton>
          <BarButton
            title="Export Image"
            aria-label="Export Image"
            onClick={() => runCommand('view:show-export-image-dialog')}
          >
            <DownloadIcon className="size-4" />
          </BarButton>
          <CommandDropdownMenu
            menu={viewMenu}
            align="end"
            className="w-46"
            open={zoomOpen}
            onOpenChange={setZoomOpen}
            render={<Button variant="ghost" size="sm" title="Zoom" className="gap-1 px-2 tabular-nums" />}
          >
            <span data-slot="zoom-percent">{zoomText(scale)}</span>
            <ChevronDownIcon className="size-3" />
          </CommandDropdownMenu>
          <DarkModeButton />
          <MainMenuButton />
        </>
      }
    >
      <div className={`-ml-2 flex min-w-0 items-center gap-2 ${readonly ? 'opacity-50' : ''}`}>
        <BarButton
          title="Back"
          aria-label="Back"
          onClick={() =>
            setTimeout(
              () =>
                void showDocumentFolder().catch((error: unknown) =>
                  console.error('Failed to show the folder', error),
                ),
              BACK_DELAY_MS,
            )
          }
        >
          <ChevronLeftIcon className="size-4" />
        </BarButton>
        <div className="flex min-w-0 items-center gap-1 text-sm">
          {readonly && file && <LockIcon className="size-3.5" aria-label="Read-only" />}
          <EditableLabel
            className="truncate"
            value={name}
            editable={!readonly}
            data-slot="document-name"
            onValueChange={(newName) =>
              file && window.app?.commands.execute('file:rename', { filePath: file.fullPath, newName })
            }
          />
          {modified && <span aria-label="Unsaved changes"> •</span>}
        </div>
      </div>
    </TitleBar>
  );
}
