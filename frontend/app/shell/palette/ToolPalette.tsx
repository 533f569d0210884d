// The floating bar at the bottom of the editor from which the user picks and locks the tool. It
// keeps no state: pressed states follow the editor store, which the editor's events update.
import { Fragment } from 'react';
import { LockIcon, UnlockIcon } from '../../../ui/icons';
import { Separator } from '../../../ui/kit/Separator';
import { Toggle } from '../../../ui/kit/Toggle';
import { useEditorStore } from '../../stores';
import { useKeyHintStore } from '../../stores/keyHintStore';
import { TOOL_GROUPS, toolTitle } from './tools';

// What the palette asks of the editor.
export interface ToolEditor {
  activateHandler(id: string): void;
  activateDefaultHandler(): void;
  setActiveHandlerLock(on: boolean): void;
  focus(): void;
}

const toggleClass = 'size-8 min-w-8 rounded-lg p-0 hover:bg-accent hover:text-foreground';
const separatorClass = 'mx-0.5 h-6! dark:bg-[oklch(37.3%_.034_259.733)]';

export function ToolPalette({ editor }: { editor: () => ToolEditor | null }) {
  const active = useEditorStore((s) => s.activeHandler);
  const locked = useEditorStore((s) => s.activeHandlerLock);
  const keys = useKeyHintStore((s) => s.formattedKeys);

  const pick = (id: string) => {
    const target = editor();
    if (!target) return;
    if (active !== id) {
      if (id === 'Select') target.activateDefaultHandler();
      else target.activateHandler(id);
    }
    target.focus();
  };

  return (
    <div
      className="pointer-events-none absolute inset-x-0 bottom-4 flex justify-center"
      data-slot="tool-palette"
    >
      <div className="pointer-events-auto flex items-center gap-1 rounded-xl border bg-background p-1 shadow-lg/5 dark:bg-sidebar">
        <Toggle
          className={toggleClass}
          title={locked ? 'Unlock Active Tool' : 'Lock Active Tool'}
          aria-label={locked ? 'Unlock Active Tool' : 'Lock Active Tool'}
          pressed={locked}
          onPressedChange={() => editor()?.setActiveHandlerLock(!locked)}
        >
          {locked ? <LockIcon className="size-3.5" /> : <UnlockIcon className="size-3.5" />}
        </Toggle>
        {TOOL_GROUPS.map((group, index) => (
          <Fragment key={index}>
            <Separator orientation="vertical" className={separatorClass} />
            {group.map((tool) => (
              <Toggle
                key={tool.id}
                className={toggleClass}
                title={toolTitle(tool.hint, keys.get(tool.command))}
                aria-label={tool.hint}
                data-tool={tool.id}
                pressed={active === tool.id}
                onPressedChange={() => pick(tool.id)}
              >
                <tool.icon className="size-4" />
              </Toggle>
            ))}
          </Fragment>
        ))}
      </div>
    </div>
  );
}
