// The keyboard way to put documents into another folder: a list of the workspace's folders to
// choose from, instead of dragging cards onto the tree.
import { Button } from '../../ui/kit/Button';
import { Dialog, DialogContent, DialogDescription, DialogHeader, DialogTitle } from '../../ui/kit/Dialog';
import { FolderCheckIcon, FolderIcon } from '../../ui/icons';
import type { FileEntry } from '../files/fileEntry';

function flatten(folders: readonly FileEntry[], level = 0): { entry: FileEntry; level: number }[] {
  return folders.flatMap((entry) => [{ entry, level }, ...flatten(entry.children ?? [], level + 1)]);
}

export interface MoveToDialogProps {
  open: boolean;
  count: number;
  folders: readonly FileEntry[];
  // The folder the documents are in now, left out of the choice.
  from: string | null;
  onChoose: (folder: FileEntry) => void;
  onClose: () => void;
}

export function MoveToDialog({ open, count, folders, from, onChoose, onClose }: MoveToDialogProps) {
  const choices = flatten(folders).filter(({ entry }) => entry.fullPath !== from);
  return (
    <Dialog open={open} onOpenChange={(next) => !next && onClose()}>
      <DialogContent className="sm:max-w-sm" data-testid="move-to-dialog">
        <DialogHeader>
          <DialogTitle>Move to…</DialogTitle>
          <DialogDescription>
            Choose the folder for {count} {count === 1 ? 'file' : 'files'}.
          </DialogDescription>
        </DialogHeader>
        <div role="list" aria-label="Folders" className="flex max-h-80 flex-col gap-0.5 overflow-auto">
          {choices.length === 0 && <p className="text-sm text-muted-foreground">No other folder</p>}
          {choices.map(({ entry, level }) => (
            <Button
              key={entry.fullPath}
              role="listitem"
              variant="ghost"
              className="justify-start"
              style={{ paddingLeft: 8 + level * 16 }}
              data-id={entry.fullPath}
              onClick={() => onChoose(entry)}
            >
              {entry.tag === 'drafts' ? <FolderCheckIcon /> : <FolderIcon />}
              <span className="truncate">{entry.name}</span>
            </Button>
          ))}
        </div>
      </DialogContent>
    </Dialog>
  );
}
