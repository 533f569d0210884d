// The workspace's navigation: the special views (Search, Recents, Favorites, Trash), the folder
// tree with its New Folder button, and the settings button. The window's title-bar drag handle
// is passed in by the window (`Header`), so the sidebar's header can move the window too.
import type { ComponentType, ReactNode } from 'react';
import {
  AppLogo,
  ClockIcon,
  FolderPlusIcon,
  HeartIcon,
  PanelLeftCloseIcon,
  SearchIcon,
  SettingsIcon,
  TrashIcon,
} from '../../ui/icons';
import { Button } from '../../ui/kit/Button';
import {
  Sidebar,
  SidebarContent,
  SidebarFooter,
  SidebarGroup,
  SidebarGroupAction,
  SidebarGroupContent,
  SidebarGroupLabel,
  SidebarHeader,
  SidebarMenu,
  SidebarMenuButton,
  SidebarMenuItem,
  useSidebar,
} from '../../ui/sidebar';
import type { FileEntry, FolderTag } from '../files/fileEntry';
import { FolderTree } from './FolderTree';
import { useExplorer, useRunCommand, useWorkspace } from './workspaceContext';

export interface AppSidebarProps {
  // Wraps the header; the window passes its drag region. A plain box by default.
  Header?: ComponentType<{ className?: string; children: ReactNode }>;
  platform?: string;
}

function PlainHeader({ className, children }: { className?: string; children: ReactNode }) {
  return <div className={className}>{children}</div>;
}

const VIEWS: { tag: FolderTag; label: string; Icon: ComponentType<{ className?: string }> }[] = [
  { tag: 'search', label: 'Search', Icon: SearchIcon },
  { tag: 'recents', label: 'Recents', Icon: ClockIcon },
  { tag: 'favorites', label: 'Favorites', Icon: HeartIcon },
  { tag: 'trash', label: 'Trash', Icon: TrashIcon },
];

export function AppSidebar({ Header = PlainHeader, platform }: AppSidebarProps) {
  const deps = useWorkspace();
  const run = useRunCommand();
  const { toggleSidebar } = useSidebar();
  const currentTag = useExplorer((s) => s.currentFolder?.tag);

  const viewFolder = (tag: FolderTag): FileEntry | null => {
    if (tag === 'search') return deps.files.createFileEntry({ isDirectory: true, tag: 'search' });
    const special = deps.specialFolders();
    if (!special) return null;
    return tag === 'recents' ? special.recents : tag === 'favorites' ? special.favorites : special.trash;
  };

  const show = (tag: FolderTag) => {
    const folder = viewFolder(tag);
    if (!folder) return;
    void deps.explorer
      .getState()
      .setCurrentFolder(folder)
      .then(() => deps.explorer.getState().setView('folder'))
      .catch((error: unknown) => console.error('Failed to open folder', error));
  };

  return (
    <Sidebar className="app-sidebar">
      <SidebarHeader className="p-0">
        <Header className="flex h-12 items-center justify-between px-2">
          {platform !== 'darwin' ? (
            <span className="flex size-8 items-center justify-center">
              <AppLogo size={20} />
            </span>
          ) : (
            <span />
          )}
          <Button
            variant="ghost"
            size="icon-sm"
            title="Close Sidebar"
            aria-label="Close Sidebar"
            onMouseDown={(event) => event.stopPropagation()}
            onDoubleClick={(event) => event.stopPropagation()}
            onClick={() =>
              void run('view:toggle-sidebar').then((outcome) => {
                // Until the view commands exist the sidebar closes itself.
                if (!outcome.ok) toggleSidebar();
              })
            }
          >
            <PanelLeftCloseIcon />
          </Button>
        </Header>
      </SidebarHeader>
      <SidebarContent>
        <nav aria-label="Workspace" className="contents">
          <SidebarGroup>
            <SidebarMenu aria-label="Views">
              {VIEWS.map(({ tag, label, Icon }) => (
                <SidebarMenuItem key={tag}>
                  <SidebarMenuButton isActive={currentTag === tag} data-view={tag} onClick={() => show(tag)}>
                    <Icon />
                    <span>{label}</span>
                  </SidebarMenuButton>
                </SidebarMenuItem>
              ))}
            </SidebarMenu>
          </SidebarGroup>
          <SidebarGroup>
            <SidebarGroupLabel>Folders</SidebarGroupLabel>
            <SidebarGroupAction
              title="New Folder"
              onClick={() =>
                void run('file:new-folder', { dirName: 'New Folder' }).then((outcome) => {
                  if (!outcome.ok) console.error('Failed to create new folder', outcome.error);
                })
              }
            >
              <FolderPlusIcon />
              <span className="sr-only">New Folder</span>
            </SidebarGroupAction>
            <SidebarGroupContent>
              <FolderTree />
            </SidebarGroupContent>
          </SidebarGroup>
        </nav>
      </SidebarContent>
      <SidebarFooter className="flex-row justify-end">
        <Button
          variant="ghost"
          size="icon-sm"
          title="Settings"
          aria-label="Settings"
          onClick={() => void run('view:show-settings')}
        >
          <SettingsIcon />
        </Button>
      </SidebarFooter>
    </Sidebar>
  );
}
