// The workspace's folders as a tree: chosen with the pointer or the arrow keys, renamed in place,
// created and deleted from a context menu, and a place to drop documents dragged from the file
// browser.
import { useRef, useState, type DragEvent, type KeyboardEvent } from 'react';
import { ChevronDownIcon, FolderCheckIcon, FolderIcon } from '../../ui/icons';
import {
  ContextMenu,
  ContextMenuContent,
  ContextMenuItem,
  ContextMenuSeparator,
  ContextMenuTrigger,
} from '../../ui/kit/ContextMenu';
import { mergeClassNames } from '../../ui/lib/classNames';
import type { FileEntry } from '../files/fileEntry';
import { validateName } from '../files/names';
import { acceptDrop } from './dragSession';
import { useExplorer, useRunCommand, useWorkspace } from './workspaceContext';

const LEVEL_INDENT = 16;
const DEFAULT_INDENT = 8;

export interface FileEntryTreeProps {
  fileEntries: readonly FileEntry[];
  selectedId?: string | null;
  focusedId?: string | null;
  editingId?: string | null;
  onFileEntrySelect?: (entry: FileEntry) => void;
  onFileEntryDrop?: (entry: FileEntry, paths: string[]) => void;
  onStartRename?: (entry: FileEntry) => void;
  onNameChange?: (entry: FileEntry, name: string | null) => void;
  className?: string;
}

type NodeProps = Omit<FileEntryTreeProps, 'fileEntries' | 'className'> & {
  fileEntry: FileEntry;
  level: number;
};

function NameField({ entry, onDone }: { entry: FileEntry; onDone: (name: string | null) => void }) {
  const [text, setText] = useState(entry.name);
  const finished = useRef(false);
  const finish = (name: string | null) => {
    if (finished.current) return;
    finished.current = true;
    onDone(name);
  };
  return (
    <input
      aria-label={`New name of ${entry.name}`}
      className="file-entry-tree-node-rename h-6 min-w-0 flex-1 rounded-sm bg-background px-1 text-sm outline-none"
      value={text}
      ref={(input) => {
        if (input && !finished.current && document.activeElement !== input) {
          setTimeout(() => {
            input.focus();
            input.select();
          }, 0);
        }
      }}
      onChange={(event) => setText(event.target.value)}
      onClick={(event) => event.stopPropagation()}
      onKeyDown={(event) => {
        event.stopPropagation();
        if (event.key === 'Enter') finish(text);
        else if (event.key === 'Escape') finish(null);
      }}
      onBlur={() => finish(text)}
    />
  );
}

export function FileEntryTreeNode(props: NodeProps) {
  const {
    fileEntry,
    level,
    selectedId,
    focusedId,
    editingId,
    onFileEntrySelect,
    onFileEntryDrop,
    onStartRename,
    onNameChange,
  } = props;
  const [collapsed, setCollapsed] = useState(true);
  const [dropping, setDropping] = useState(false);
  const children = fileEntry.children ?? [];
  const selected = fileEntry.fullPath === selectedId;
  const editing = fileEntry.fullPath === editingId;
  const drafts = fileEntry.tag === 'drafts';

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    if (event.target !== event.currentTarget) return;
    if (event.key === 'ArrowRight' && children.length > 0) {
      event.preventDefault();
      if (collapsed) setCollapsed(false);
      else moveFocus(event.currentTarget, 1);
    } else if (event.key === 'ArrowLeft') {
      event.preventDefault();
      if (!collapsed && children.length > 0) setCollapsed(true);
      else focusParent(event.currentTarget);
    } else if (event.key === 'Enter' || event.key === ' ') {
      event.preventDefault();
      onFileEntrySelect?.(fileEntry);
    } else if (event.key === 'F2' && !drafts) {
      event.preventDefault();
      onStartRename?.(fileEntry);
    }
  };

  const onDrop = (event: DragEvent) => {
    event.preventDefault();
    event.stopPropagation();
    setDropping(false);
    const paths = acceptDrop(event.dataTransfer);
    if (!paths) {
      console.warn('Refused a drop that did not start in this window');
      return;
    }
    onFileEntryDrop?.(fileEntry, paths);
  };

  return (
    <li
      role="treeitem"
      aria-level={level + 1}
      aria-selected={selected}
      aria-expanded={children.length > 0 ? !collapsed : undefined}
      className="file-entry-tree-node list-none"
      data-id={fileEntry.fullPath}
      data-level={level}
      data-selected={selected ? 'on' : 'off'}
      data-state={collapsed ? 'collapsed' : 'expanded'}
    >
      <div
        className={mergeClassNames(
          'file-entry-tree-node-item flex h-8 cursor-default items-center gap-2 rounded-md pr-1 text-sm outline-none hover:bg-sidebar-accent focus-visible:ring-2 focus-visible:ring-sidebar-ring',
          selected && !editing && 'bg-sidebar-accent font-medium text-sidebar-accent-foreground',
          (fileEntry.fullPath === focusedId || editing || dropping) && 'ring-2 ring-sidebar-ring',
          dropping && 'file-entry-tree-node-drop bg-primary/10',
        )}
        style={{ paddingLeft: DEFAULT_INDENT + level * LEVEL_INDENT }}
        tabIndex={selected ? 0 : -1}
        data-tree-row=""
        onClick={(event) => {
          event.stopPropagation();
          onFileEntrySelect?.(fileEntry);
        }}
        onKeyDown={onKeyDown}
        onDragOver={(event) => {
          event.preventDefault();
          event.dataTransfer.dropEffect = 'move';
          setDropping(true);
        }}
        onDragLeave={() => setDropping(false)}
        onDrop={onDrop}
      >
        {drafts ? (
          <FolderCheckIcon className="size-4 shrink-0" />
        ) : (
          <FolderIcon className="size-4 shrink-0" />
        )}
        {editing ? (
          <NameField entry={fileEntry} onDone={(name) => onNameChange?.(fileEntry, name)} />
        ) : (
          <span
            className="file-entry-tree-node-item-name min-w-0 flex-1 truncate"
            title={fileEntry.name}
            onDoubleClick={() => {
              if (!drafts) onStartRename?.(fileEntry);
            }}
          >
            {fileEntry.name}
          </span>
        )}
        {children.length > 0 && (
          <button
            type="button"
            tabIndex={-1}
            aria-label={collapsed ? `Expand ${fileEntry.name}` : `Collapse ${fileEntry.name}`}
            className="file-entry-tree-node-toggle flex size-6 shrink-0 items-center justify-center rounded-sm hover:bg-sidebar-accent"
            onClick={(event) => {
              event.stopPropagation();
              setCollapsed(!collapsed);
            }}
          >
            <ChevronDownIcon
              className={mergeClassNames('size-4 transition-transform', collapsed && '-rotate-90')}
            />
          </button>
        )}
      </div>
      {!collapsed && children.length > 0 && (
        <ul role="group" className="file-entry-tree-node-children m-0 p-0">
          {[...children].reverse().map((child) => (
            <FileEntryTreeNode key={child.fullPath} {...props} fileEntry={child} level={level + 1} />
          ))}
        </ul>
      )}
    </li>
  );
}

// Focus moves over the rows shown, in screen order.
function visibleRows(from: HTMLElement): HTMLElement[] {
  const tree = from.closest('[role="tree"]');
  return tree ? Array.from(tree.querySelectorAll<HTMLElement>('[data-tree-row]')) : [];
}

function moveFocus(from: HTMLElement, step: number) {
  const rows = visibleRows(from);
  const next = rows[rows.indexOf(from) + step];
  next?.focus();
}

function focusParent(from: HTMLElement) {
  const parent = from.closest('.file-entry-tree-node')?.parentElement?.closest('.file-entry-tree-node');
  parent?.querySelector<HTMLElement>(':scope > [data-tree-row]')?.focus();
}

export function FileEntryTree({ fileEntries, className, ...props }: FileEntryTreeProps) {
  return (
    <ul
      role="tree"
      aria-label="Folders"
      className={mergeClassNames('file-entry-tree m-0 flex flex-col gap-0.5 p-0', className)}
      onKeyDown={(event) => {
        const row = event.target as HTMLElement;
        if (!row.hasAttribute('data-tree-row')) return;
        if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
          event.preventDefault();
          moveFocus(row, event.key === 'ArrowDown' ? 1 : -1);
        } else if (event.key === 'Home' || event.key === 'End') {
          event.preventDefault();
          const rows = visibleRows(row);
          (event.key === 'Home' ? rows[0] : rows[rows.length - 1])?.focus();
        }
      }}
      onFocus={(event) => {
        // With no folder selected the first row takes the tab stop.
        const rows = visibleRows(event.currentTarget.querySelector('[data-tree-row]') ?? event.currentTarget);
        if (!rows.some((r) => r.tabIndex === 0)) rows[0]?.setAttribute('tabindex', '0');
      }}
    >
      {fileEntries.map((entry) => (
        <FileEntryTreeNode key={entry.fullPath} {...props} fileEntry={entry} level={0} />
      ))}
    </ul>
  );
}

export function FolderTree() {
  const deps = useWorkspace();
  const run = useRunCommand();
  const folders = useExplorer((s) => s.folders);
  const current = useExplorer((s) => s.currentFolder);
  const [focused, setFocused] = useState<FileEntry | null>(null);
  const [editingId, setEditingId] = useState<string | null>(null);
  const menuFor = focused;
  const locked = menuFor?.tag === 'drafts';

  const choose = (entry: FileEntry) => {
    void deps.explorer
      .getState()
      .setCurrentFolder(entry)
      .then(() => deps.explorer.getState().setView('folder'))
      .catch((error: unknown) => console.error('Failed to open folder', error));
  };

  const rename = async (entry: FileEntry, typed: string | null) => {
    setEditingId(null);
    if (typed === null || typed === entry.name) return;
    const check = validateName(typed);
    if (!check.ok) {
      deps.notify.error(check.reason);
      return;
    }
    if (check.name === entry.name) return;
    const yes = await deps.confirm(`Rename folder "${entry.name}" to "${check.name}"?`, 'Rename Folder');
    if (yes) await run('file:rename-folder', { dirPath: entry.fullPath, newName: check.name });
  };

  const remove = async (entry: FileEntry) => {
    if (await deps.confirm(`Delete folder "${entry.name}" permanently?`, 'Delete Folder'))
      await run('file:delete-folder', { dirPath: entry.fullPath });
  };

  return (
    <ContextMenu onOpenChange={(open) => !open && setFocused(null)}>
      <ContextMenuTrigger
        onContextMenu={(event) => {
          const node = (event.target as Element).closest('.file-entry-tree-node');
          const id = node?.getAttribute('data-id');
          setFocused(id ? deps.explorer.getState().findFolder(id) : null);
        }}
      >
        <FileEntryTree
          fileEntries={folders}
          selectedId={current?.fullPath ?? null}
          focusedId={focused?.fullPath ?? null}
          editingId={editingId}
          onFileEntrySelect={choose}
          onStartRename={(entry) => setEditingId(entry.fullPath)}
          onNameChange={(entry, name) => void rename(entry, name)}
          onFileEntryDrop={(entry, paths) =>
            void run('file:move', { filePaths: paths, newPath: entry.fullPath }).then((outcome) => {
              if (!outcome.ok) console.error('Failed to move files', outcome.error);
            })
          }
        />
      </ContextMenuTrigger>
      <ContextMenuContent className="w-32">
        <ContextMenuItem
          disabled={locked}
          onClick={() =>
            menuFor &&
            void run('file:new-folder', { basePath: menuFor.fullPath, dirName: 'New Folder' }).then(
              (outcome) => {
                if (!outcome.ok) console.error('Failed to create new folder', outcome.error);
              },
            )
          }
        >
          New Folder
        </ContextMenuItem>
        <ContextMenuItem
          disabled={locked}
          onClick={() => {
            const entry = menuFor;
            if (entry) setTimeout(() => setEditingId(entry.fullPath), 0);
          }}
        >
          Rename
        </ContextMenuItem>
        <ContextMenuSeparator />
        <ContextMenuItem
          disabled={locked}
          variant="destructive"
          onClick={() => menuFor && void remove(menuFor)}
        >
          Delete
        </ContextMenuItem>
      </ContextMenuContent>
    </ContextMenu>
  );
}
