// Font family, font size and text alignment.
import { useState } from 'react';
import {
  TextAlignBottomIcon,
  TextAlignCenterIcon,
  TextAlignLeftIcon,
  TextAlignMiddleIcon,
  TextAlignRightIcon,
  TextAlignTopIcon,
} from '../../ui/icons';
import { Popover, PopoverContent, PopoverTrigger } from '../../ui/kit/Popover';
import { FONT_FAMILY_HAND, FONT_FAMILY_MONO, FONT_FAMILY_SANS, FONT_FAMILY_SERIF } from '../constants';
import type { SectionProps } from './colorSections';
import { IconButton, SectionRow, StyleToggle } from './controls';
import { shownValue } from './inspectorModel';

const FAMILIES = [
  ['Handwriting', FONT_FAMILY_HAND],
  ['Sans Serif', FONT_FAMILY_SANS],
  ['Serif', FONT_FAMILY_SERIF],
  ['Monospace', FONT_FAMILY_MONO],
] as const;

export function FontFamilySection({ selection, onChange }: SectionProps) {
  const current = shownValue(selection, 'fontFamily');
  return (
    <SectionRow name="font-family">
      {FAMILIES.map(([title, family]) => (
        <StyleToggle
          key={family}
          title={title}
          pressed={current === family}
          onClick={() => onChange({ fontFamily: family }, true)}
        >
          <span aria-hidden style={{ fontFamily: `"${family}"` }}>
            Aa
          </span>
        </StyleToggle>
      ))}
    </SectionRow>
  );
}

const SIZES = [
  ['S', 'Small', 16],
  ['M', 'Medium', 20],
  ['L', 'Large', 28],
  ['XL', 'Extra Large', 40],
] as const;

export function FontSizeSection({ selection, onChange }: SectionProps) {
  const current = shownValue(selection, 'fontSize');
  return (
    <SectionRow name="font-size">
      {SIZES.map(([label, title, size]) => (
        <StyleToggle
          key={size}
          title={title}
          label={`${label} ${title}`}
          pressed={current === size}
          onClick={() => onChange({ fontSize: size }, true)}
        >
          <span aria-hidden className="text-xs">
            {label}
          </span>
        </StyleToggle>
      ))}
    </SectionRow>
  );
}

const HORIZONTAL = [
  ['Align text left', 'left', TextAlignLeftIcon],
  ['Align text center', 'center', TextAlignCenterIcon],
  ['Align text right', 'right', TextAlignRightIcon],
] as const;

const VERTICAL = [
  ['Align text top', 'top', TextAlignTopIcon],
  ['Align text middle', 'middle', TextAlignMiddleIcon],
  ['Align text bottom', 'bottom', TextAlignBottomIcon],
] as const;

export function TextAlignSection({ selection, onChange }: SectionProps) {
  const [open, setOpen] = useState(false);
  const horz = shownValue(selection, 'horzAlign');
  const vert = shownValue(selection, 'vertAlign');
  const VertIcon = VERTICAL.find(([, value]) => value === vert)?.[2] ?? TextAlignMiddleIcon;
  return (
    <SectionRow name="text-align">
      {HORIZONTAL.map(([title, value, Icon]) => (
        <StyleToggle
          key={value}
          title={title}
          pressed={horz === value}
          onClick={() => onChange({ horzAlign: value }, true)}
        >
          <Icon size={16} />
        </StyleToggle>
      ))}
      <Popover open={open} onOpenChange={setOpen}>
        <PopoverTrigger render={<IconButton title="Align text vertically" />}>
          <VertIcon size={16} />
        </PopoverTrigger>
        <PopoverContent
          side="bottom"
          align="end"
          sideOffset={4}
          className="flex w-auto gap-0.5 p-1"
          aria-label="Vertical alignment"
        >
          {VERTICAL.map(([title, value, Icon]) => (
            <StyleToggle
              key={value}
              title={title}
              pressed={vert === value}
              onClick={() => {
                onChange({ vertAlign: value }, true);
                setOpen(false);
              }}
            >
              <Icon size={16} />
            </StyleToggle>
          ))}
        </PopoverContent>
      </Popover>
    </SectionRow>
  );
}
