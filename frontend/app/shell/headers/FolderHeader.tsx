// The header above the folder view: where the user is, and the new-file, sort and menu buttons.
import { useState, type ComponentProps } from 'react';
import {
  ClockIcon,
  FolderCheckIcon,
  FolderIcon,
  HeartIcon,
  LoaderIcon,
  NewFileIcon,
  SearchIcon,
  SortIcon,
  TrashIcon,
} from '../../../ui/icons';
import {
  Breadcrumb,
  BreadcrumbItem,
  BreadcrumbList,
  BreadcrumbPage,
  BreadcrumbSeparator,
} from '../../../ui/kit/Breadcrumb';
import { Button } from '../../../ui/kit/Button';
import { Input } from '../../../ui/kit/Input';
import type { FileEntry } from '../../../workspace/files/fileEntry';
import { explorer, workspaceFiles } from '../../../workspace/session';
import { confirm } from '../../host/system';
import { useMenuStore } from '../../menus';
import { useSettingsStore } from '../../stores';
import { CommandDropdownMenu } from '../menus/CommandMenus';
import { runCommand } from '../runCommand';
import { BarButton, TitleBar, type TitleBarProps } from '../titlebar/TitleBar';
import { DarkModeButton, MainMenuButton } from './HeaderButtons';

const stop = (event: { stopPropagation(): void }) => event.stopPropagation();

export function FolderSearchBox(props: ComponentProps<'div'>) {
  const [text, setText] = useState('');
  const [searching, setSearching] = useState(false);
  const search = async () => {
    setSearching(true);
    try {
      const dir = window.app?.getWorkspaceDir() ?? '';
      explorer.store.getState().setFiles(await workspaceFiles.searchFiles(dir, text));
    } catch (error) {
      console.error('Failed to search files', error);
    } finally {
      // A failed search must not leave the spinner turning.
      setSearching(false);
    }
  };
  return (
    <div className="flex h-8 items-center gap-1 rounded-md border px-2" data-slot="folder-search" {...props}>
      {searching ? <LoaderIcon className="size-4 animate-spin" /> : <SearchIcon className="size-4" />}
      <Input
        className="h-7 border-0 px-1 shadow-none focus-visible:ring-0"
        placeholder="Search..."
        value={text}
        onChange={(event) => setText(event.target.value)}
        onMouseDown={stop}
        onDoubleClick={stop}
        onKeyDown={(event) => {
          if (event.key === 'Enter') void search();
        }}
      />
    </div>
  );
}

const TAGGED: Record<string, { icon: typeof ClockIcon; text: string }> = {
  recents: { icon: ClockIcon, text: 'Recents' },
  favorites: { icon: HeartIcon, text: 'Favorites' },
  drafts: { icon: FolderCheckIcon, text: 'Drafts' },
  trash: { icon: TrashIcon, text: 'Trash' },
};

function FolderTitle({ folder }: { folder: FileEntry }) {
  const workspaceDir = useSettingsStore((s) => s.workspaceDir);
  // The box unmounts when the view changes, so entering the search view anew starts empty.
  if (folder.tag === 'search') return <FolderSearchBox />;
  const tagged = folder.tag ? TAGGED[folder.tag] : undefined;
  if (tagged) {
    const Icon = tagged.icon;
    return (
      <span className="flex items-center gap-2 text-sm font-medium">
        <Icon className="size-4" />
        {tagged.text}
      </span>
    );
  }
  const separator = workspaceFiles.getSeparator();
  const segments = workspaceFiles.getRelPath(workspaceDir, folder.fullPath).split(separator).filter(Boolean);
  return (
    <span className="flex min-w-0 items-center gap-2">
      <FolderIcon className="size-4 shrink-0" />
      <Breadcrumb>
        <BreadcrumbList>
          {segments.map((segment, index) => (
            <BreadcrumbItem key={index} className="text-foreground">
              {index > 0 && <BreadcrumbSeparator />}
              <BreadcrumbPage className="text-foreground">{segment}</BreadcrumbPage>
            </BreadcrumbItem>
          ))}
        </BreadcrumbList>
      </Breadcrumb>
    </span>
  );
}

async function emptyTrash() {
  if (await confirm('Remove all files in trash permanently?', { title: 'Empty Trash' }))
    runCommand('file:empty-trash');
}

export function FolderHeader({ folder, ...props }: TitleBarProps & { folder: FileEntry | null }) {
  const sortMenu = useMenuStore((s) => s.menus.sort) ?? [];
  if (!folder) return null;
  return (
    <TitleBar
      {...props}
      propagateEvents
      rightArea={
        <>
          {folder.tag === 'trash' && (
            <Button variant="outline" size="sm" onMouseDown={stop} onClick={() => void emptyTrash()}>
              <TrashIcon className="size-4" />
              Empty Trash
            </Button>
          )}
          <BarButton
            title="New File"
            aria-label="New File"
            onClick={() => runCommand('file:new', { basePath: folder.fullPath })}
          >
            <NewFileIcon className="size-4" />
          </BarButton>
          <CommandDropdownMenu
            menu={sortMenu}
            align="end"
            className="w-52"
            render={<BarButton title="Sort By" aria-label="Sort By" />}
          >
            <SortIcon className="size-4" />
          </CommandDropdownMenu>
          <DarkModeButton />
          <MainMenuButton />
        </>
      }
    >
      <FolderTitle folder={folder} />
    </TitleBar>
  );
}
