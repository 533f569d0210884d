// Opacity, stacking order and alignment.
import { useState, type ComponentType } from 'react';
import {
  AlignBottomIcon,
  AlignCenterIcon,
  AlignLeftIcon,
  AlignMiddleIcon,
  AlignRightIcon,
  AlignTopIcon,
  BringForwardIcon,
  BringToFrontIcon,
  DistributeHorizontallyIcon,
  DistributeVerticallyIcon,
  SendBackwardIcon,
  SendToBackIcon,
} from '../../ui/icons';
import { Slider } from '../../ui/kit/Slider';
import { runCommand } from '../shell/runCommand';
import { useKeyHintStore } from '../stores/keyHintStore';
import type { SectionProps } from './colorSections';
import { IconButton, SectionRow } from './controls';
import { shownValue } from './inspectorModel';

const firstValue = (value: number | readonly number[]) => (typeof value === 'number' ? value : value[0]);

// A drag reports each step as a preview and its end once, as the one change to keep; the thumb
// follows the drag even before the records catch up.
export function OpacitySection({ selection, onChange }: SectionProps) {
  const common = shownValue(selection, 'opacity');
  const shown = typeof common === 'number' ? common : 1;
  const [dragging, setDragging] = useState<number | null>(null);
  return (
    <SectionRow name="opacity">
      <Slider
        aria-label="Opacity"
        title="Opacity"
        className="w-full px-1 py-2"
        min={0}
        max={1}
        step={0.1}
        value={dragging ?? shown}
        onValueChange={(value) => {
          const opacity = firstValue(value);
          if (opacity === undefined) return;
          setDragging(opacity);
          onChange({ opacity }, false);
        }}
        onValueCommitted={(value) => {
          const opacity = firstValue(value);
          setDragging(null);
          if (opacity !== undefined) onChange({ opacity }, true);
        }}
      />
    </SectionRow>
  );
}

type CommandButtonSpec = readonly [string, string, ComponentType<{ size?: number }>];

function CommandButtons({ name, buttons }: { name: string; buttons: readonly CommandButtonSpec[] }) {
  const keys = useKeyHintStore((s) => s.formattedKeys);
  return (
    <SectionRow name={name}>
      {buttons.map(([label, command, Icon]) => {
        const key = keys.get(command);
        return (
          <IconButton
            key={command}
            title={key ? `${label} ⎯ ${key}` : label}
            data-command={command}
            onClick={() => runCommand(command)}
          >
            <Icon size={16} />
          </IconButton>
        );
      })}
    </SectionRow>
  );
}

const ARRANGE: readonly CommandButtonSpec[] = [
  ['Bring to front', 'align:bring-to-front', BringToFrontIcon],
  ['Bring forward', 'align:bring-forward', BringForwardIcon],
  ['Send backward', 'align:send-backward', SendBackwardIcon],
  ['Send to back', 'align:send-to-back', SendToBackIcon],
];

export function ArrangeSection() {
  return <CommandButtons name="arrange" buttons={ARRANGE} />;
}

const ALIGN_ROWS: readonly (readonly CommandButtonSpec[])[] = [
  [
    ['Align left', 'align:align-left', AlignLeftIcon],
    ['Align center', 'align:align-center', AlignCenterIcon],
    ['Align right', 'align:align-right', AlignRightIcon],
    ['Distribute horizontally', 'align:distribute-horizontally', DistributeHorizontallyIcon],
  ],
  [
    ['Align top', 'align:align-top', AlignTopIcon],
    ['Align middle', 'align:align-middle', AlignMiddleIcon],
    ['Align bottom', 'align:align-bottom', AlignBottomIcon],
    ['Distribute vertically', 'align:distribute-vertically', DistributeVerticallyIcon],
  ],
];

export function AlignSection() {
  return (
    <>
      {ALIGN_ROWS.map((row, index) => (
        <CommandButtons key={index} name={`align-${index + 1}`} buttons={row} />
      ))}
    </>
  );
}
