// The documents of the current folder or special view as a grid of cards, a page of 50 at a time:
// selection with the pointer, a context menu, renaming in place, dragging onto the folder tree and
// "Move to…" from the keyboard.
import {
  memo,
  useMemo,
  useRef,
  useState,
  type DragEvent,
  type KeyboardEvent,
  type PointerEvent,
} from 'react';
import {
  ContextMenu,
  ContextMenuContent,
  ContextMenuItem,
  ContextMenuSeparator,
  ContextMenuTrigger,
} from '../../ui/kit/ContextMenu';
import type { EditableLabelHandle } from '../../ui/kit/EditableLabel';
import { mergeClassNames } from '../../ui/lib/classNames';
import type { FileEntry } from '../files/fileEntry';
import { DOCUMENT_EXTENSION, DRAFTS_FOLDER_NAME } from '../files/layout';
import { validateName } from '../files/names';
import { join } from '../files/posixPath';
import { beginDrag, endDrag } from './dragSession';
import { FileCard } from './FileCard';
import { InfiniteScrollArea } from './InfiniteScrollArea';
import { MoveToDialog } from './MoveToDialog';
import { pressAt, select, visibleSelection } from './selection';
import { useExplorer, useFavoritePaths, useRunCommand, useWorkspace } from './workspaceContext';

const GRID_COLUMNS =
  'grid-cols-1 min-[24rem]:grid-cols-2 min-[48rem]:grid-cols-3 min-[64rem]:grid-cols-4 min-[80rem]:grid-cols-5 min-[100rem]:grid-cols-6 min-[120rem]:grid-cols-7 min-[140rem]:grid-cols-8';

// The keys that open the context menu of the focused element.
const isMenuKey = (event: KeyboardEvent) =>
  event.key === 'ContextMenu' || (event.key === 'F10' && event.shiftKey);

const cardPath = (target: EventTarget | null) =>
  target instanceof Element ? (target.closest('.file-card')?.getAttribute('data-id') ?? null) : null;

interface CardHandlers {
  label: (path: string, handle: EditableLabelHandle | null) => void;
  dragStart: (event: DragEvent<HTMLDivElement>, path: string) => void;
  dragEnd: () => void;
  keyDown: (event: KeyboardEvent<HTMLDivElement>, path: string) => void;
  open: (path: string) => void;
  rename: (entry: FileEntry, typed: string) => Promise<void>;
  toggleFavorite: (path: string) => void;
}

interface FolderCardProps {
  entry: FileEntry;
  selected: boolean;
  disabled: boolean;
  favorite: boolean;
  location: string;
  handlers: CardHandlers;
}

const FolderCard = memo(function FolderCard({
  entry,
  selected,
  disabled,
  favorite,
  location,
  handlers,
}: FolderCardProps) {
  const path = entry.fullPath;
  return (
    <FileCard
      fileEntry={entry}
      tabIndex={0}
      selected={selected}
      disabled={disabled}
      favorite={favorite}
      location={location}
      labelRef={(handle) => handlers.label(path, handle)}
      draggable
      onDragStart={(event) => handlers.dragStart(event, path)}
      onDragEnd={handlers.dragEnd}
      onKeyDown={(event) => handlers.keyDown(event, path)}
      onOpen={() => handlers.open(path)}
      onRename={(typed) => handlers.rename(entry, typed)}
      onToggleFavorite={() => handlers.toggleFavorite(path)}
    />
  );
});

export interface FolderViewProps {
  folder: FileEntry | null;
  className?: string;
}

export function FolderView({ folder, className }: FolderViewProps) {
  const deps = useWorkspace();
  const run = useRunCommand();
  const files = useExplorer((s) => s.files);
  const loadedFiles = useExplorer((s) => s.loadedFiles);
  const folders = useExplorer((s) => s.folders);
  const favorites = useFavoritePaths();
  const [chosen, setChosen] = useState<string[]>([]);
  const [moving, setMoving] = useState<string[] | null>(null);
  const labels = useRef(new Map<string, EditableLabelHandle>());
  // The card whose menu the keyboard asked for. The web view aims such a menu at the focused
  // element's lower-left corner, which a rounded card leaves to the grid behind it; a pointer
  // press forgets it.
  const menuKeyCard = useRef<string | null>(null);

  // The cards get one unchanging set of handlers that call the newest ones, so a card renders
  // again only when its own entry or state changes, not whenever another page is added.
  const latest = useRef<CardHandlers | null>(null);
  const handlers = useMemo<CardHandlers>(
    () => ({
      label: (path, handle) => latest.current?.label(path, handle),
      dragStart: (event, path) => latest.current?.dragStart(event, path),
      dragEnd: () => latest.current?.dragEnd(),
      keyDown: (event, path) => latest.current?.keyDown(event, path),
      open: (path) => latest.current?.open(path),
      rename: async (entry, typed) => latest.current?.rename(entry, typed),
      toggleFavorite: (path) => latest.current?.toggleFavorite(path),
    }),
    [],
  );

  if (!folder) return null;
  const inTrash = folder.tag === 'trash';
  // Only what this view shows can be acted on.
  const selection = visibleSelection(chosen, loadedFiles);
  const root = deps.workspaceDir();
  const one = selection.length === 1 ? selection[0] : undefined;

  const onPointerDown = (event: PointerEvent) => {
    menuKeyCard.current = null;
    if (event.button !== 0) return;
    setChosen(pressAt(selection, cardPath(event.target), event.shiftKey));
  };
  const onContextMenu = (event: { target: EventTarget | null; shiftKey: boolean }) => {
    const fromKey = menuKeyCard.current;
    menuKeyCard.current = null;
    setChosen(
      fromKey !== null
        ? pressAt(selection, fromKey, false)
        : pressAt(selection, cardPath(event.target), event.shiftKey),
    );
  };

  const onDragStart = (event: DragEvent<HTMLDivElement>, path: string) => {
    const dragged = selection.includes(path) ? selection : select(selection, path, event.shiftKey);
    setChosen(dragged);
    const image = document.createElement('div');
    image.className =
      'custom-drag-image fixed top-0 left-0 rounded-md border bg-background px-6 py-3 text-sm text-foreground';
    image.textContent = `Moving ${dragged.length} file(s)`;
    document.body.appendChild(image);
    event.dataTransfer.setDragImage(image, 0, 0);
    beginDrag(event.dataTransfer, dragged);
  };
  const onDragEnd = () => {
    endDrag();
    document.querySelectorAll('.custom-drag-image').forEach((element) => element.remove());
  };

  const open = (path: string) => {
    void run('file:open', { filePath: path }).then((outcome) => {
      if (!outcome.ok) {
        deps.notify.error('Failed to open file');
        console.error('Failed to open file:', outcome.error);
      }
    });
  };

  // Runs a menu action; failures are shown as `failure` and logged.
  const act = async (failure: string, id: string, args: Record<string, unknown>) => {
    const outcome = await run(id, args);
    if (!outcome.ok) {
      deps.notify.error(failure);
      console.error(`${failure}:`, outcome.error);
    }
    return outcome;
  };

  const rename = async (entry: FileEntry, typed: string) => {
    const check = validateName(typed, DOCUMENT_EXTENSION);
    if (!check.ok) {
      deps.notify.error(check.reason);
      throw new Error(check.reason);
    }
    const outcome = await run('file:rename', { filePath: entry.fullPath, newName: check.name });
    if (!outcome.ok) throw outcome.error;
  };

  const duplicate = async (path: string) => {
    const outcome = await act('Failed to duplicate files', 'file:duplicate', { filePath: path });
    if (outcome.ok && typeof outcome.result === 'string')
      await deps.explorer.getState().addFile(outcome.result);
  };

  const restore = async (paths: string[]) => {
    if (!root) return;
    const outcome = await act('Failed to restore files to drafts', 'file:move', {
      filePaths: paths,
      newPath: join(root, DRAFTS_FOLDER_NAME),
    });
    if (outcome.ok) deps.notify.success(`${paths.length} file(s) restored to Drafts`);
  };

  const deleteForGood = async (paths: string[]) => {
    if (!(await deps.confirm('Delete all selected files permanently?', 'Delete Permanently'))) return;
    const outcome = await act('Failed to delete files permanently', 'file:delete', { filePaths: paths });
    if (outcome.ok) deps.notify.success(`${paths.length} file(s) deleted permanently`);
  };

  latest.current = {
    label: (path, handle) => {
      if (handle) labels.current.set(path, handle);
      else labels.current.delete(path);
    },
    dragStart: onDragStart,
    dragEnd: onDragEnd,
    keyDown: (event, path) => {
      if (isMenuKey(event)) {
        menuKeyCard.current = path;
        return;
      }
      if (event.target !== event.currentTarget) return;
      if (event.key === 'Enter' && !inTrash) open(path);
      else if (event.key === ' ') {
        event.preventDefault();
        setChosen(select(selection, path, event.shiftKey || event.ctrlKey));
      }
    },
    open,
    rename,
    toggleFavorite: (path) =>
      void run(favorites.includes(path) ? 'file:remove-from-favorites' : 'file:add-to-favorites', {
        filePath: path,
      }),
  };

  return (
    <>
      <ContextMenu>
        <ContextMenuTrigger
          className={mergeClassNames('folder-view relative flex min-h-0 flex-1 flex-col', className)}
          data-folder={folder.fullPath}
          onPointerDown={onPointerDown}
          onContextMenu={onContextMenu}
        >
          <InfiniteScrollArea
            className="min-h-0 flex-1"
            innerClassName={mergeClassNames('grid gap-4 px-4 pt-1 pb-4', GRID_COLUMNS)}
            count={loadedFiles.length}
            totalCount={files.length}
            fetchFirstDeps={[folder, files]}
            fetchFirst={() => deps.explorer.getState().fetchMoreFiles()}
            fetchMore={() => deps.explorer.getState().fetchMoreFiles()}
          >
            {loadedFiles.map((entry) => (
              <FolderCard
                key={entry.fullPath}
                entry={entry}
                selected={selection.includes(entry.fullPath)}
                disabled={inTrash}
                favorite={favorites.includes(entry.fullPath)}
                location={deps.files.getRelPath(root, entry.dirname)}
                handlers={handlers}
              />
            ))}
          </InfiniteScrollArea>
          {files.length === 0 && (
            <p className="pointer-events-none absolute inset-0 flex items-center justify-center text-sm text-muted-foreground">
              No files
            </p>
          )}
        </ContextMenuTrigger>
        <ContextMenuContent className="min-w-40">
          {inTrash ? (
            <>
              <ContextMenuItem disabled={selection.length === 0} onClick={() => void restore(selection)}>
                Restore to Drafts
              </ContextMenuItem>
              <ContextMenuSeparator />
              <ContextMenuItem
                variant="destructive"
                disabled={selection.length === 0}
                onClick={() => void deleteForGood(selection)}
              >
                Delete Permanently
              </ContextMenuItem>
            </>
          ) : (
            <>
              <ContextMenuItem disabled={!one} onClick={() => one && open(one)}>
                Open
              </ContextMenuItem>
              <ContextMenuItem
                disabled={!one}
                onClick={() => {
                  const handle = one ? labels.current.get(one) : undefined;
                  // After the menu has given the focus back.
                  if (handle) setTimeout(() => handle.startEdit(), 0);
                }}
              >
                Rename
              </ContextMenuItem>
              <ContextMenuItem disabled={!one} onClick={() => one && void duplicate(one)}>
                Duplicate
              </ContextMenuItem>
              <ContextMenuItem disabled={selection.length === 0} onClick={() => setMoving(selection)}>
                Move to…
              </ContextMenuItem>
              <ContextMenuSeparator />
              <ContextMenuItem
                disabled={selection.length === 0}
                onClick={() =>
                  void act('Failed to move files to trash', 'file:move-to-trash', { filePaths: selection })
                }
              >
                Move to Trash
              </ContextMenuItem>
            </>
          )}
        </ContextMenuContent>
      </ContextMenu>
      <MoveToDialog
        open={moving !== null}
        count={moving?.length ?? 0}
        folders={folders}
        from={folder.fullPath}
        onClose={() => setMoving(null)}
        onChoose={(target) => {
          const paths = moving ?? [];
          setMoving(null);
          void act('Failed to move files', 'file:move', { filePaths: paths, newPath: target.fullPath });
        }}
      />
    </>
  );
}
