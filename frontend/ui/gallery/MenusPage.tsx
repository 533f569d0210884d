import { useState } from 'react';
import { Button } from '../kit/Button';
import {
  ContextMenu,
  ContextMenuCheckboxItem,
  ContextMenuContent,
  ContextMenuItem,
  ContextMenuSeparator,
  ContextMenuShortcut,
  ContextMenuSub,
  ContextMenuSubContent,
  ContextMenuSubTrigger,
  ContextMenuTrigger,
} from '../kit/ContextMenu';
import {
  DropdownMenu,
  DropdownMenuCheckboxItem,
  DropdownMenuContent,
  DropdownMenuItem,
  DropdownMenuLabel,
  DropdownMenuSeparator,
  DropdownMenuShortcut,
  DropdownMenuSub,
  DropdownMenuSubContent,
  DropdownMenuSubTrigger,
  DropdownMenuTrigger,
} from '../kit/DropdownMenu';
import { DownloadIcon, TrashIcon } from '../icons';
import { Section } from './Section';

export function MenusPage() {
  const [ran, setRan] = useState('');
  const [grid, setGrid] = useState(true);
  const run = (name: string) => () => setRan(name);
  return (
    <>
      <Section title="Dropdown menu">
        <DropdownMenu>
          <DropdownMenuTrigger render={<Button variant="outline" id="open-menu" />}>
            Open menu
          </DropdownMenuTrigger>
          <DropdownMenuContent className="w-56" align="start">
            <DropdownMenuLabel>File</DropdownMenuLabel>
            <DropdownMenuItem onClick={run('New File')}>
              New File <DropdownMenuShortcut>Ctrl+N</DropdownMenuShortcut>
            </DropdownMenuItem>
            <DropdownMenuItem disabled onClick={run('Open')}>
              Open… <DropdownMenuShortcut>Ctrl+O</DropdownMenuShortcut>
            </DropdownMenuItem>
            <DropdownMenuItem onClick={run('Save')}>
              Save <DropdownMenuShortcut>Ctrl+S</DropdownMenuShortcut>
            </DropdownMenuItem>
            <DropdownMenuSub>
              <DropdownMenuSubTrigger>
                <DownloadIcon /> Export
              </DropdownMenuSubTrigger>
              <DropdownMenuSubContent>
                <DropdownMenuItem onClick={run('Export PNG')}>PNG</DropdownMenuItem>
                <DropdownMenuItem onClick={run('Export SVG')}>SVG</DropdownMenuItem>
              </DropdownMenuSubContent>
            </DropdownMenuSub>
            <DropdownMenuSeparator />
            <DropdownMenuCheckboxItem checked={grid} onCheckedChange={setGrid}>
              Show grid
            </DropdownMenuCheckboxItem>
            <DropdownMenuItem inset onClick={run('Inset')}>
              Inset item
            </DropdownMenuItem>
            <DropdownMenuItem variant="destructive" onClick={run('Delete')}>
              <TrashIcon /> Delete
            </DropdownMenuItem>
          </DropdownMenuContent>
        </DropdownMenu>
        <span id="menu-result" className="text-sm">
          {ran}
        </span>
      </Section>
      <Section title="Context menu">
        <ContextMenu>
          <ContextMenuTrigger
            id="context-area"
            className="flex h-40 w-72 items-center justify-center rounded-md border border-dashed text-sm text-muted-foreground"
          >
            Right-click here
          </ContextMenuTrigger>
          <ContextMenuContent className="w-52">
            <ContextMenuItem onClick={run('Cut')}>
              Cut <ContextMenuShortcut>Ctrl+X</ContextMenuShortcut>
            </ContextMenuItem>
            <ContextMenuItem onClick={run('Copy')}>
              Copy <ContextMenuShortcut>Ctrl+C</ContextMenuShortcut>
            </ContextMenuItem>
            <ContextMenuItem disabled>Paste</ContextMenuItem>
            <ContextMenuSub>
              <ContextMenuSubTrigger>Arrange</ContextMenuSubTrigger>
              <ContextMenuSubContent>
                <ContextMenuItem onClick={run('Bring to front')}>Bring to front</ContextMenuItem>
                <ContextMenuItem onClick={run('Send to back')}>Send to back</ContextMenuItem>
              </ContextMenuSubContent>
            </ContextMenuSub>
            <ContextMenuSeparator />
            <ContextMenuCheckboxItem checked={grid} onCheckedChange={setGrid}>
              Snap to grid
            </ContextMenuCheckboxItem>
            <ContextMenuItem variant="destructive" onClick={run('Delete')}>
              Delete
            </ContextMenuItem>
          </ContextMenuContent>
        </ContextMenu>
      </Section>
    </>
  );
}
