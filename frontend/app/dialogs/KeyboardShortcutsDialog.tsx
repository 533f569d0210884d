import { useState, type ReactNode } from 'react';
import { useStore } from 'zustand';
import { ArrowsIcon, MouseIcon } from '../../ui/icons';
import { Dialog, DialogContent, DialogDescription, DialogHeader, DialogTitle } from '../../ui/kit/Dialog';
import { ScrollArea } from '../../ui/kit/ScrollArea';
import { useKeyHintStore } from '../stores/keyHintStore';
import { useDialogActions } from './dialogActions';
import { useKeyboardShortcutsDialogStore } from './dialogStores';
import { SHORTCUT_COLUMNS, type AlternativePart, type ShortcutGroupSpec } from './shortcutGroups';

type ModifierTexts = Record<'mod' | 'shift' | 'alt', string>;

export function KeyCap({ children }: { children: ReactNode }) {
  return (
    <kbd
      data-slot="key-cap"
      className="inline-flex h-4 min-w-5 items-center justify-center rounded-sm border bg-secondary px-1 font-sans text-xs text-secondary-foreground [&_svg]:size-3"
    >
      {children}
    </kbd>
  );
}

function alternativeCap(part: AlternativePart, modifiers: ModifierTexts): ReactNode {
  if (part.kind === 'text') return part.text;
  if (part.kind === 'modifier') return modifiers[part.descriptor];
  return part.icon === 'mouse' ? <MouseIcon aria-label="Mouse" /> : <ArrowsIcon aria-label="Arrow keys" />;
}

function ShortcutGroup({ group, modifiers }: { group: ShortcutGroupSpec; modifiers: ModifierTexts }) {
  const keys = useKeyHintStore((s) => s.formattedKeys);
  return (
    <section data-slot="shortcut-group" aria-label={group.title}>
      <h3 className="mb-2 text-xs font-semibold">{group.title}</h3>
      <ul className="flex flex-col gap-1">
        {group.rows.map((row) => (
          <li key={row.title} data-slot="shortcut-row" className="flex items-center justify-between gap-2">
            <span className="text-xs text-muted-foreground">{row.title}</span>
            {/* Caps wrap rather than run past the column; a command without a key has no cap
                (an empty box reads as a key that failed to draw). */}
            <span className="flex flex-wrap items-center justify-end gap-1">
              {row.commands.map((command) => {
                const key = keys.get(command);
                return key ? <KeyCap key={command}>{key}</KeyCap> : null;
              })}
              {row.alternative?.map((part, index) => (
                <KeyCap key={index}>{alternativeCap(part, modifiers)}</KeyCap>
              ))}
            </span>
          </li>
        ))}
      </ul>
    </section>
  );
}

export function KeyboardShortcutsDialog() {
  const open = useStore(useKeyboardShortcutsDialogStore, (s) => s.open);
  const actions = useDialogActions();
  // Read once: the keymap is set up before the window is drawn.
  const [modifiers] = useState<ModifierTexts>(() => ({
    mod: actions.formatKey('mod') || '',
    shift: actions.formatKey('shift') || '',
    alt: actions.formatKey('alt') || '',
  }));
  return (
    <Dialog open={open} onOpenChange={(next) => useKeyboardShortcutsDialogStore.getState().show(next)}>
      <DialogContent className="w-full md:max-w-2xl" data-dialog="keyboard-shortcuts">
        <DialogHeader>
          <DialogTitle className="text-sm">Keyboard shortcuts</DialogTitle>
          <DialogDescription className="sr-only">
            Every shortcut of the application, grouped.
          </DialogDescription>
        </DialogHeader>
        <ScrollArea className="h-[520px]">
          <div className="grid grid-cols-1 gap-8 pr-3 md:grid-cols-2 lg:grid-cols-3">
            {SHORTCUT_COLUMNS.map((column, index) => (
              <div key={index} className="flex flex-col gap-4">
                {column.map((group) => (
                  <ShortcutGroup key={group.title} group={group} modifiers={modifiers} />
                ))}
              </div>
            ))}
          </div>
        </ScrollArea>
      </DialogContent>
    </Dialog>
  );
}
