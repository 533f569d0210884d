// Stroke width with roughness, stroke pattern with corners, and the pen width of freehand strokes.
import { useState, type ComponentType } from 'react';
import {
  CornerFullIcon,
  CornerLargeIcon,
  CornerNoneIcon,
  CornerSmallIcon,
  RoughnessHighIcon,
  RoughnessLowIcon,
  RoughnessNoneIcon,
  StrokeDashedIcon,
  StrokeDottedIcon,
  StrokeSolidIcon,
  type IconProps,
} from '../../ui/icons';
import { Popover, PopoverContent, PopoverTrigger } from '../../ui/kit/Popover';
import type { SectionProps } from './colorSections';
import { IconButton, SectionRow, StyleToggle } from './controls';
import { hasShapeType, shownCorners, shownValue } from './inspectorModel';

/** A horizontal line drawn with the given stroke width. */
function WidthIcon({ width }: { width: number }) {
  return (
    <svg width={16} height={16} viewBox="0 0 24 24" aria-hidden>
      <line x1="4" y1="12" x2="20" y2="12" stroke="currentColor" strokeWidth={width} strokeLinecap="round" />
    </svg>
  );
}

const popoverClass = 'flex w-auto gap-0.5 p-1';

const STROKE_WIDTHS = [
  ['Thin stroke', 2],
  ['Medium stroke', 4],
  ['Thick stroke', 6],
] as const;

const ROUGHNESS = [
  ['No roughness', 0, RoughnessNoneIcon],
  ['Low roughness', 1, RoughnessLowIcon],
  ['High roughness', 2, RoughnessHighIcon],
] as const;

export function roughnessBand(roughness: number): { name: string; Icon: ComponentType<IconProps> } {
  if (roughness <= 0) return { name: 'None', Icon: RoughnessNoneIcon };
  if (roughness <= 1) return { name: 'Low', Icon: RoughnessLowIcon };
  return { name: 'High', Icon: RoughnessHighIcon };
}

const numberOr = (value: unknown, fallback: number) => (typeof value === 'number' ? value : fallback);

export function StrokeWidthSection({ selection, onChange }: SectionProps) {
  const width = numberOr(shownValue(selection, 'strokeWidth'), 2);
  const roughness = numberOr(shownValue(selection, 'roughness'), 0);
  const band = roughnessBand(roughness);
  return (
    <SectionRow name="stroke-width">
      {STROKE_WIDTHS.map(([title, value]) => (
        <StyleToggle
          key={value}
          title={title}
          pressed={width === value}
          onClick={() => onChange({ strokeWidth: value }, true)}
        >
          <WidthIcon width={value} />
        </StyleToggle>
      ))}
      <Popover modal>
        <PopoverTrigger render={<IconButton title={`Roughness ⎯ ${band.name}`} />}>
          <band.Icon size={16} />
        </PopoverTrigger>
        <PopoverContent
          side="bottom"
          align="end"
          sideOffset={4}
          className={popoverClass}
          aria-label="Roughness"
        >
          {ROUGHNESS.map(([title, value, Icon]) => (
            <StyleToggle
              key={value}
              title={title}
              pressed={roughness === value}
              onClick={() => onChange({ roughness: value }, true)}
            >
              <Icon size={16} />
            </StyleToggle>
          ))}
        </PopoverContent>
      </Popover>
    </SectionRow>
  );
}

/** The dash list as the toggles compare it: its numbers joined by ","; empty shows as "0". */
export function patternKey(pattern: unknown): string | undefined {
  if (!Array.isArray(pattern)) return undefined;
  return pattern.length === 0 ? '0' : pattern.join(',');
}

const PATTERNS = [
  ['Solid stroke', [], '0', StrokeSolidIcon],
  ['Dotted stroke', [0.5, 2], '0.5,2', StrokeDottedIcon],
  ['Dashed stroke', [3, 4], '3,4', StrokeDashedIcon],
] as const;

const CORNERS = [
  ['None', 'No rounded corners', [0, 0, 0, 0], CornerNoneIcon],
  ['Small', 'Small rounded corners', [8, 8, 8, 8], CornerSmallIcon],
  ['Large', 'Large rounded corners', [16, 16, 16, 16], CornerLargeIcon],
  ['Full', 'Fully rounded corners', [-50, -50, -50, -50], CornerFullIcon],
] as const;

export function cornersBand(corners: readonly number[]) {
  const text = JSON.stringify(corners);
  const known = CORNERS.find(([, , value]) => JSON.stringify(value) === text);
  return known
    ? { name: known[0], Icon: known[3] as ComponentType<IconProps> | null }
    : { name: 'Custom', Icon: null };
}

function CornersPopover({ selection, onChange }: SectionProps) {
  const [open, setOpen] = useState(false);
  const corners = shownCorners(selection);
  const band = cornersBand(corners);
  const text = JSON.stringify(corners);
  return (
    <Popover open={open} onOpenChange={setOpen}>
      <PopoverTrigger render={<IconButton title={`Rounded ⎯ ${band.name}`} />}>
        {band.Icon && <band.Icon size={16} />}
      </PopoverTrigger>
      <PopoverContent side="bottom" align="end" sideOffset={4} className={popoverClass} aria-label="Corners">
        {CORNERS.map(([, title, value, Icon]) => (
          <StyleToggle
            key={title}
            title={title}
            pressed={JSON.stringify(value) === text}
            onClick={() => {
              onChange({ corners: [...value] }, true);
              setOpen(false);
            }}
          >
            <Icon size={16} />
          </StyleToggle>
        ))}
      </PopoverContent>
    </Popover>
  );
}

export function StrokePatternSection({ selection, onChange, activeTool = null }: SectionProps) {
  const shown = patternKey(shownValue(selection, 'strokePattern'));
  const withCorners =
    hasShapeType(activeTool, selection, 'Rectangle') || hasShapeType(activeTool, selection, 'Frame');
  return (
    <SectionRow name="stroke-pattern">
      {PATTERNS.map(([title, value, key, Icon]) => (
        <StyleToggle
          key={key}
          title={title}
          pressed={shown === key}
          onClick={() => onChange({ strokePattern: [...value] }, true)}
        >
          <Icon size={16} />
        </StyleToggle>
      ))}
      {withCorners && <CornersPopover selection={selection} onChange={onChange} />}
    </SectionRow>
  );
}

const PEN_WIDTHS = [
  ['Thin pen', 4, 2],
  ['Medium pen', 8, 4],
  ['Thick pen', 16, 8],
  ['Extra thick pen', 28, 12],
] as const;

export function PenWidthSection({ selection, onChange }: SectionProps) {
  const width = numberOr(shownValue(selection, 'strokeWidth'), 2);
  return (
    <SectionRow name="pen-width">
      {PEN_WIDTHS.map(([title, value, drawn]) => (
        <StyleToggle
          key={value}
          title={title}
          pressed={width === value}
          onClick={() => onChange({ strokeWidth: value }, true)}
        >
          <WidthIcon width={drawn} />
        </StyleToggle>
      ))}
    </SectionRow>
  );
}
