import type { ComponentType } from 'react';
import * as lineIcons from '../icons/lineIcons';
import * as editorIcons from '../icons/editorIcons';
import { arrowheadIcons } from '../icons/arrowheadIcons';
import { AppLogo } from '../icons/AppLogo';
import type { IconProps } from '../icons/StrokeIcon';
import { kebabToTitleCase } from '../lib/text';
import { Section } from './Section';

type Entry = readonly [string, ComponentType<IconProps>];

const own: Entry[] = Object.entries(editorIcons);
const line: Entry[] = Object.entries(lineIcons).filter(
  ([, value]) => typeof value === 'object' || typeof value === 'function',
) as Entry[];

function IconGrid({
  entries,
  strokeWidth,
  turned = false,
}: {
  entries: readonly Entry[];
  strokeWidth?: number;
  turned?: boolean;
}) {
  return (
    <div className="grid w-full grid-cols-[repeat(auto-fill,minmax(9rem,1fr))] gap-1">
      {entries.map(([name, Icon]) => (
        <div
          key={name}
          className="flex items-center gap-2 rounded-sm p-1 text-[10px] text-muted-foreground"
          title={name}
        >
          <Icon
            size={16}
            strokeWidth={strokeWidth}
            className={turned ? 'rotate-180 text-foreground' : 'text-foreground'}
          />
          <Icon
            size={24}
            strokeWidth={strokeWidth}
            className={turned ? 'rotate-180 text-foreground' : 'text-foreground'}
          />
          <span className="truncate">{name.replace(/Icon$/, '')}</span>
        </div>
      ))}
    </div>
  );
}

export function IconsPage() {
  const arrowheads: Entry[] = Object.entries(arrowheadIcons).map(([kind, Icon]) => [
    kebabToTitleCase(kind),
    Icon,
  ]);
  return (
    <>
      <Section title="Editor icons (16 and 24 px)">
        <IconGrid entries={own} />
      </Section>
      <Section title="Arrowheads, line end (16 and 24 px, stroke 1.5)">
        <IconGrid entries={arrowheads} strokeWidth={1.5} />
      </Section>
      <Section title="Arrowheads, line start">
        <IconGrid entries={arrowheads} strokeWidth={1.5} turned />
      </Section>
      <Section title="Line icons (16 and 24 px)">
        <IconGrid entries={line} />
      </Section>
      <Section title="Logo">
        <AppLogo size={20} />
        <AppLogo size={48} />
        <AppLogo size={96} />
      </Section>
    </>
  );
}
