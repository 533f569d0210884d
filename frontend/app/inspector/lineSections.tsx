// Line type and the two arrowhead pickers.
import { useState } from 'react';
import { LineEndType } from '../../engine/web/generated/constants';
import { ArrowheadIcon, LineCurveIcon, LineStraightIcon } from '../../ui/icons';
import { Button } from '../../ui/kit/Button';
import { Popover, PopoverContent, PopoverTrigger } from '../../ui/kit/Popover';
import { kebabToTitleCase } from '../../ui/lib/text';
import type { SectionProps } from './colorSections';
import { IconButton, SectionRow, StyleToggle } from './controls';
import { shownValue } from './inspectorModel';

/** Every line-end kind, in the enumeration's order. */
export const LINE_END_KINDS: readonly string[] = Object.values(LineEndType);

export function ArrowheadPicker({
  title,
  value,
  turned = false,
  onValueChange,
}: {
  title: string;
  value: string | undefined;
  turned?: boolean;
  onValueChange: (kind: string) => void;
}) {
  const [open, setOpen] = useState(false);
  const iconClass = turned ? 'rotate-180' : undefined;
  return (
    <Popover open={open} onOpenChange={setOpen}>
      <PopoverTrigger render={<IconButton title={title} />}>
        <ArrowheadIcon kind={value ?? 'flat'} size={16} strokeWidth={1.5} className={iconClass} />
      </PopoverTrigger>
      <PopoverContent
        side="bottom"
        align="center"
        sideOffset={4}
        className="grid w-auto grid-cols-5 gap-0.5 p-1"
        aria-label={title}
      >
        {LINE_END_KINDS.map((kind) => (
          <Button
            key={kind}
            variant="ghost"
            className="size-7 p-0"
            title={kebabToTitleCase(kind)}
            aria-label={kebabToTitleCase(kind)}
            data-kind={kind}
            onClick={() => {
              setOpen(false);
              onValueChange(kind);
            }}
          >
            <ArrowheadIcon kind={kind} size={16} strokeWidth={1.5} className={iconClass} />
          </Button>
        ))}
      </PopoverContent>
    </Popover>
  );
}

const LINE_TYPES = [
  ['Straight line', 'straight', LineStraightIcon],
  ['Curved line', 'curve', LineCurveIcon],
] as const;

export function LineTypeSection({ selection, onChange }: SectionProps) {
  const lineType = shownValue(selection, 'lineType');
  const tail = shownValue(selection, 'tailEndType');
  const head = shownValue(selection, 'headEndType');
  return (
    <SectionRow name="line-type">
      {LINE_TYPES.map(([title, value, Icon]) => (
        <StyleToggle
          key={value}
          title={title}
          pressed={lineType === value}
          onClick={() => onChange({ lineType: value }, true)}
        >
          <Icon size={16} />
        </StyleToggle>
      ))}
      <ArrowheadPicker
        title="Arrowhead start"
        value={typeof tail === 'string' ? tail : undefined}
        turned
        onValueChange={(tailEndType) => onChange({ tailEndType }, true)}
      />
      <ArrowheadPicker
        title="Arrowhead end"
        value={typeof head === 'string' ? head : undefined}
        onValueChange={(headEndType) => onChange({ headEndType }, true)}
      />
    </SectionRow>
  );
}
