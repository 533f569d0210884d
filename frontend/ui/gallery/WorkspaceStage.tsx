// The workspace screens over the real workspace folder of this run, for the test build: the
// sidebar, a small header (where the folder sits, a search box in the Search view, the theme) and
// the folder view. The window's own root layout mounts the same components.
import { Fragment, useEffect, useState } from 'react';
import { useStore } from 'zustand';
import { CommandManager } from '../../app/commands/commandManager';
import { startWorkspace, explorer, getWorkspaceDir, workspaceFiles } from '../../workspace/session';
import { registerSessionWorkspaceCommands, sessionScreensDeps } from '../../workspace/screensSession';
import { AppSidebar, FolderView, WorkspaceScreensProvider } from '../../workspace/screens';
import { MoonIcon, SunIcon } from '../icons';
import {
  Breadcrumb,
  BreadcrumbItem,
  BreadcrumbList,
  BreadcrumbPage,
  BreadcrumbSeparator,
} from '../kit/Breadcrumb';
import { Button } from '../kit/Button';
import { Toaster } from '../kit/Toaster';
import { SidebarInset, SidebarProvider } from '../sidebar';

const commands = new CommandManager();
registerSessionWorkspaceCommands(commands);
const deps = sessionScreensDeps((id, args) => commands.execute(id, args));
const { ConfirmHost } = deps;

function Where() {
  const folder = useStore(explorer.store, (s) => s.currentFolder);
  const root = getWorkspaceDir();
  const parts =
    folder && folder.tag !== 'search' && root
      ? workspaceFiles.getRelPath(root, folder.fullPath).split('/')
      : [];
  const title = folder?.tag ? folder.tag[0]!.toUpperCase() + folder.tag.slice(1) : null;
  const trail = folder?.tag && folder.tag !== 'drafts' ? [title ?? ''] : parts;
  return (
    <Breadcrumb aria-label="Folder">
      <BreadcrumbList>
        {trail.map((part, i) => (
          <Fragment key={i}>
            {i > 0 && <BreadcrumbSeparator />}
            <BreadcrumbItem>
              {i === trail.length - 1 ? <BreadcrumbPage>{part}</BreadcrumbPage> : part}
            </BreadcrumbItem>
          </Fragment>
        ))}
      </BreadcrumbList>
    </Breadcrumb>
  );
}

function SearchBox() {
  const folder = useStore(explorer.store, (s) => s.currentFolder);
  const [text, setText] = useState('');
  if (folder?.tag !== 'search') return null;
  return (
    <input
      aria-label="Search documents"
      placeholder="Search"
      className="h-8 w-56 rounded-md border bg-background px-2 text-sm"
      value={text}
      onChange={(event) => setText(event.target.value)}
      onKeyDown={(event) => {
        const root = getWorkspaceDir();
        if (event.key !== 'Enter' || !root) return;
        void workspaceFiles
          .searchFiles(root, text)
          .then((found) => explorer.store.getState().setFiles(found));
      }}
    />
  );
}

export default function WorkspaceStage() {
  const folder = useStore(explorer.store, (s) => s.currentFolder);
  const [dark, setDark] = useState(false);
  useEffect(() => {
    void startWorkspace();
  }, []);
  useEffect(() => {
    document.documentElement.classList.toggle('dark', dark);
  }, [dark]);
  return (
    <WorkspaceScreensProvider value={deps}>
      <SidebarProvider>
        <AppSidebar />
        <SidebarInset className="h-svh min-w-0">
          <header className="flex h-12 shrink-0 items-center gap-3 border-b px-4">
            <Where />
            <div className="ml-auto flex items-center gap-2">
              <SearchBox />
              <Button
                variant="ghost"
                size="icon"
                aria-label="Toggle Dark Mode"
                onClick={() => setDark(!dark)}
              >
                {dark ? <MoonIcon /> : <SunIcon />}
              </Button>
            </div>
          </header>
          <section className="flex min-h-0 flex-1 flex-col" aria-label="Documents">
            <h1 className="sr-only">Workspace</h1>
            <FolderView folder={folder} />
          </section>
        </SidebarInset>
      </SidebarProvider>
      <ConfirmHost />
      <Toaster position="top-center" />
    </WorkspaceScreensProvider>
  );
}
