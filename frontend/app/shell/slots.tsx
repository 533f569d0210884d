// Stand-ins for the sidebar and the folder view, which the workspace screens replace: the
// sidebar lists the special folders, the folder view the names of the current folder's documents.
import { useStore } from 'zustand';
import { ClockIcon, FolderCheckIcon, HeartIcon, TrashIcon } from '../../ui/icons';
import { Sidebar, SidebarMenu, SidebarMenuButton, SidebarMenuItem } from '../../ui/sidebar';
import { explorer } from '../../workspace/session';

const FOLDERS = [
  { tag: 'drafts', label: 'Drafts', icon: FolderCheckIcon, folder: () => window.app?.getDraftsFolder() },
  { tag: 'recents', label: 'Recents', icon: ClockIcon, folder: () => window.app?.getRecentsFolder() },
  { tag: 'favorites', label: 'Favorites', icon: HeartIcon, folder: () => window.app?.getFavoritesFolder() },
  { tag: 'trash', label: 'Trash', icon: TrashIcon, folder: () => window.app?.getTrashFolder() },
] as const;

async function show(entry: ReturnType<(typeof FOLDERS)[number]['folder']>) {
  if (!entry) return;
  await explorer.store.getState().setCurrentFolder(entry);
  explorer.store.getState().setView('folder');
}

export function SidebarSlot() {
  const current = useStore(explorer.store, (s) => s.currentFolder);
  const view = useStore(explorer.store, (s) => s.view);
  return (
    <Sidebar>
      <div className="flex h-12 items-center px-4 text-sm font-semibold">Velmo</div>
      <SidebarMenu className="px-2">
        {FOLDERS.map(({ tag, label, icon: Icon, folder }) => (
          <SidebarMenuItem key={tag}>
            <SidebarMenuButton
              isActive={view === 'folder' && current?.tag === tag}
              onClick={() =>
                void show(folder()).catch((error: unknown) =>
                  console.error('Failed to show the folder', error),
                )
              }
            >
              <Icon className="size-4" />
              {label}
            </SidebarMenuButton>
          </SidebarMenuItem>
        ))}
      </SidebarMenu>
    </Sidebar>
  );
}

export function FolderViewSlot() {
  const files = useStore(explorer.store, (s) => s.files);
  return (
    <ul className="flex flex-col gap-1 p-4 text-sm" data-slot="folder-files">
      {files.map((file) => (
        <li key={file.fullPath}>{file.name}</li>
      ))}
      {files.length === 0 && <li className="text-muted-foreground">No documents</li>}
    </ul>
  );
}
