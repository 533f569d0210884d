// One document of the file browser: its picture, its name (renamed in place), its modification
// time, a favourite star.
import { useEffect, useId, useRef, type ComponentProps, type Ref } from 'react';
import { DocumentIcon, HeartIcon, LockIcon, UnavailableIcon } from '../../ui/icons';
import { EditableLabel, type EditableLabelHandle } from '../../ui/kit/EditableLabel';
import { mergeClassNames } from '../../ui/lib/classNames';
import { formatRelativeTime } from '../../ui/lib/relativeTime';
import type { FileEntry } from '../files/fileEntry';
import type { ThumbnailState } from './thumbnails';
import { useThumbnail } from './useThumbnail';
import { useWorkspace } from './workspaceContext';

export interface FileCardProps extends Omit<ComponentProps<'div'>, 'ref'> {
  fileEntry: FileEntry;
  selected?: boolean;
  disabled?: boolean;
  favorite?: boolean;
  // Where the card's folder sits in the workspace (the tooltip of its name).
  location?: string;
  labelRef?: Ref<EditableLabelHandle>;
  onOpen?: () => void;
  onRename?: (name: string) => Promise<unknown>;
  onToggleFavorite?: () => void;
}

function Picture({ state, dim }: { state: ThumbnailState; dim: boolean }) {
  const holder = useRef<HTMLDivElement>(null);
  const picture = state.status === 'ready' ? state.picture : undefined;
  useEffect(() => {
    const element = holder.current;
    if (!picture || !element) return;
    picture.className = 'max-h-full max-w-full object-contain';
    element.replaceChildren(picture);
    return () => picture.remove();
  }, [picture]);
  // A still box: a folder holds hundreds of waiting cards, and a pulse on each costs this web
  // view a repaint of every one of them in every frame (seconds of stall while a folder pages in).
  if (state.status === 'loading')
    return <div className="file-card-loading size-full bg-sidebar" data-thumbnail="loading" />;
  if (state.status === 'failed')
    return (
      <div className="flex size-full items-center justify-center bg-sidebar" data-thumbnail="failed">
        <UnavailableIcon className="size-8 text-muted-foreground" aria-label="Cannot be read" />
      </div>
    );
  return (
    <div className={mergeClassNames('size-full bg-background', dim && 'opacity-50')} data-thumbnail="ready">
      {picture ? (
        <div ref={holder} className="file-card-picture flex size-full items-center justify-center" />
      ) : (
        // The placeholder body: a sheet icon.
        <div className="file-card-placeholder flex size-full flex-col items-center justify-center gap-2 text-muted-foreground/60">
          <DocumentIcon className="size-10" strokeWidth={1.25} />
        </div>
      )}
    </div>
  );
}

export function FileCard({
  fileEntry,
  selected = false,
  disabled = false,
  favorite = false,
  location,
  labelRef,
  onOpen,
  onRename,
  onToggleFavorite,
  className,
  ...rest
}: FileCardProps) {
  const { thumbnails } = useWorkspace();
  const card = useRef<HTMLDivElement>(null);
  const area = useRef<HTMLDivElement>(null);
  const thumbnail = useThumbnail(thumbnails, fileEntry, card, area);
  const failed = thumbnail.status === 'failed';
  const dim = disabled || fileEntry.readonly;
  const modified = fileEntry.mtime ? formatRelativeTime(fileEntry.mtime) : '';
  const nameId = useId();

  return (
    <div
      ref={card}
      role="group"
      aria-labelledby={nameId}
      data-id={fileEntry.fullPath}
      data-selected={selected ? 'on' : 'off'}
      className={mergeClassNames(
        'file-card group/card relative flex flex-col overflow-hidden rounded-lg border border-border/60 bg-card outline-none hover:border-border focus-visible:ring-2 focus-visible:ring-ring',
        selected && 'ring-2 ring-primary',
        className,
      )}
      {...rest}
    >
      <div
        ref={area}
        className="file-card-thumbnail aspect-[4/3] overflow-hidden border-b border-border/60"
        onDoubleClick={() => {
          if (!disabled && !failed) onOpen?.();
        }}
      >
        <Picture state={thumbnail} dim={dim} />
      </div>
      <div className="flex flex-col gap-0.5 px-3 py-2" title={location}>
        {/* Dimmed, but still readable against the card. */}
        <div
          id={nameId}
          className={mergeClassNames('flex min-w-0 items-center gap-1 text-sm', dim && 'opacity-70')}
        >
          {fileEntry.readonly && <LockIcon className="size-3 shrink-0" aria-label="Read-only" />}
          <EditableLabel
            ref={labelRef}
            value={fileEntry.name}
            editable={!disabled}
            aria-label={`Name of ${fileEntry.name}`}
            className="file-card-name min-w-0 flex-1 truncate"
            onValueChange={onRename}
          />
        </div>
        <span className="truncate text-xs text-muted-foreground">{modified}</span>
        {selected && <span className="sr-only">Selected</span>}
      </div>
      {!failed && !disabled && (
        <button
          type="button"
          className={mergeClassNames(
            'file-card-favorite absolute top-2 right-2 flex size-7 items-center justify-center rounded-md bg-background/70 hover:bg-accent focus-visible:opacity-100 focus-visible:ring-2 focus-visible:ring-ring',
            favorite ? 'opacity-100' : 'opacity-0 group-hover/card:opacity-100',
          )}
          title={favorite ? 'Remove from Favorites' : 'Add to Favorites'}
          aria-label={favorite ? 'Remove from Favorites' : 'Add to Favorites'}
          aria-pressed={favorite}
          onPointerDown={(event) => event.stopPropagation()}
          onClick={onToggleFavorite}
        >
          <HeartIcon className={mergeClassNames('size-4', favorite && 'fill-current text-rose-500')} />
        </button>
      )}
    </div>
  );
}
