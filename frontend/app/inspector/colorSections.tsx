// Fill colour, fill style and stroke colour: quick swatch toggles and a picker in a popover.
import { createContext, useContext, type CSSProperties } from 'react';
import { ColorPicker } from '../../ui/color/ColorPicker';
import { resolveColor } from '../../ui/color/palettes';
import { FillCrossHatchIcon, FillHachureIcon, FillNoneIcon, FillSolidIcon } from '../../ui/icons';
import { Popover, PopoverContent, PopoverTrigger } from '../../ui/kit/Popover';
import { IconButton, PressOnlyToggle, SectionRow } from './controls';
import { shownValue, type StyleChange, type StyleRecord } from './inspectorModel';

export interface SectionProps {
  selection: readonly StyleRecord[];
  onChange: StyleChange;
  /** The active tool id; some sections also ask it for the shape types involved. */
  activeTool?: string | null;
}

/** Whether swatches resolve tokens in the dark palette. */
export const DarkModeContext = createContext(false);

const swatchBorder = 'border border-solid border-[oklch(87%_0_0)] dark:border-[oklch(43.9%_0_0)]';

function Swatch({
  value,
  ring,
  size,
  bordered,
}: {
  value: string;
  ring?: boolean;
  size: number;
  bordered?: boolean;
}) {
  const dark = useContext(DarkModeContext);
  const colour = resolveColor(value, dark) ?? 'transparent';
  const style: CSSProperties = ring
    ? { width: size, height: size, border: `3px solid ${colour}` }
    : { width: size, height: size, backgroundColor: colour };
  return (
    <span
      aria-hidden
      data-swatch={value}
      className={`inline-block shrink-0 ${size > 16 ? 'rounded-sm' : 'rounded-full'} ${bordered && !ring ? swatchBorder : ''}`}
      style={style}
    />
  );
}

function ColorPopover({
  title,
  value,
  onPick,
}: {
  title: string;
  value: string;
  onPick: (color: string, final: boolean) => void;
}) {
  const dark = useContext(DarkModeContext);
  return (
    <Popover modal>
      <PopoverTrigger render={<IconButton title={title} />}>
        <Swatch value={value} size={24} bordered />
      </PopoverTrigger>
      <PopoverContent side="left" align="start" sideOffset={8} className="w-60 p-2" aria-label={title}>
        <ColorPicker darkMode={dark} value={value} onChange={onPick} />
      </PopoverContent>
    </Popover>
  );
}

const FILL_SWATCHES: readonly (readonly [string, string])[][] = [
  [
    ['Background', '$background'],
    ['Light Gray', '$gray4'],
    ['Light Red', '$red4'],
  ],
  [
    ['Light Blue', '$blue4'],
    ['Light Green', '$green4'],
    ['Light Yellow', '$yellow4'],
    ['Light Purple', '$purple4'],
  ],
];

export function FillColorSection({ selection, onChange }: SectionProps) {
  const common = shownValue(selection, 'fillColor');
  const current = typeof common === 'string' ? common : undefined;
  return (
    <>
      {FILL_SWATCHES.map((row, index) => (
        <SectionRow key={index} name={`fill-color-${index + 1}`}>
          {index === 0 && (
            <ColorPopover
              title="Fill color"
              value={current ?? '$background'}
              onPick={(fillColor, final) => onChange({ fillColor }, final)}
            />
          )}
          {row.map(([name, token]) => (
            <PressOnlyToggle
              key={token}
              title={`Fill color ⎯ ${name}`}
              pressed={current === token}
              onClick={() => onChange({ fillColor: token }, true)}
            >
              <Swatch value={token} size={16} bordered={token === '$background'} />
            </PressOnlyToggle>
          ))}
        </SectionRow>
      ))}
    </>
  );
}

const FILL_STYLES = [
  ['No fill', 'none', FillNoneIcon],
  ['Fill style ⎯ Hachure', 'hachure', FillHachureIcon],
  ['Fill style ⎯ Cross Hatch', 'cross-hatch', FillCrossHatchIcon],
  ['Fill style ⎯ Solid', 'solid', FillSolidIcon],
] as const;

export function FillStyleSection({ selection, onChange }: SectionProps) {
  const current = shownValue(selection, 'fillStyle');
  return (
    <SectionRow name="fill-style">
      {FILL_STYLES.map(([title, value, Icon]) => (
        <PressOnlyToggle
          key={value}
          title={title}
          pressed={current === value}
          onClick={() => onChange({ fillStyle: value }, true)}
        >
          <Icon size={16} />
        </PressOnlyToggle>
      ))}
    </SectionRow>
  );
}

const STROKE_SWATCHES: readonly (readonly [string, string])[][] = [
  [
    ['Foreground', '$foreground'],
    ['Gray', '$gray9'],
    ['Red', '$red9'],
  ],
  [
    ['Blue', '$blue9'],
    ['Green', '$green9'],
    ['Yellow', '$yellow9'],
    ['Purple', '$purple9'],
  ],
];

export function StrokeColorSection({ selection, onChange }: SectionProps) {
  const common = shownValue(selection, 'strokeColor');
  const current = typeof common === 'string' ? common : undefined;
  return (
    <>
      {STROKE_SWATCHES.map((row, index) => (
        <SectionRow key={index} name={`stroke-color-${index + 1}`}>
          {index === 0 && (
            // The picker changes the stroke only; the quick swatches colour text as well.
            <ColorPopover
              title="Stroke color"
              value={current ?? '$foreground'}
              onPick={(strokeColor, final) => onChange({ strokeColor }, final)}
            />
          )}
          {row.map(([name, token]) => (
            <PressOnlyToggle
              key={token}
              title={`Stroke color ⎯ ${name}`}
              pressed={current === token}
              onClick={() => onChange({ strokeColor: token, fontColor: token }, true)}
            >
              <Swatch value={token} size={16} ring />
            </PressOnlyToggle>
          ))}
        </SectionRow>
      ))}
    </>
  );
}
