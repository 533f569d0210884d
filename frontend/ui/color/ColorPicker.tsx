import { Tabs, TabsContent, TabsList, TabsTrigger } from '../kit/Tabs';
import { TextField } from '../kit/TextField';
import { ColorPalette } from './ColorPalette';
import { FreeColorPicker, type ColorReport } from './FreeColorPicker';
import { basicPalette, fullPalette } from './palettes';
import { MAX_COLOR_TEXT_LENGTH, normalizeColor } from './parseColor';

export type ColorPickerProps = {
  darkMode: boolean;
  value: string | undefined;
  /** `final` is false while a drag on the free picker goes on, true for every finished choice. */
  onChange: ColorReport;
  /** The tab shown first; "basic" unless given. */
  defaultTab?: 'basic' | 'all' | 'rgb';
};

/** Basic tokens, the full scales, and a free colour with a colour-text field. */
export function ColorPicker({ darkMode, value, onChange, defaultTab = 'basic' }: ColorPickerProps) {
  const pick = (token: string) => onChange(token, true);
  // Only a normalised hex value leaves the field; unreadable text re-applies the current value.
  const commitText = (text: string) => {
    const hex = normalizeColor(text);
    if (hex !== null) onChange(hex, true);
    else if (value !== undefined) onChange(value, true);
  };
  return (
    <Tabs defaultValue={defaultTab} data-slot="color-picker">
      <TabsList className="grid w-full grid-cols-3">
        <TabsTrigger value="basic" className="text-xs">
          Basic
        </TabsTrigger>
        <TabsTrigger value="all" className="text-xs">
          All
        </TabsTrigger>
        <TabsTrigger value="rgb" className="text-xs">
          RGB
        </TabsTrigger>
      </TabsList>
      <TabsContent value="basic" className="flex justify-center py-2">
        <ColorPalette darkMode={darkMode} palette={basicPalette} onClick={pick} />
      </TabsContent>
      <TabsContent value="all" className="flex justify-center py-2">
        <ColorPalette
          darkMode={darkMode}
          palette={fullPalette}
          className="gap-0"
          itemClassName="size-4 rounded-none border-solid border-foreground hover:border"
          onClick={pick}
        />
      </TabsContent>
      <TabsContent value="rgb" className="flex flex-col gap-2">
        <FreeColorPicker value={value} darkMode={darkMode} onChange={onChange} />
        <TextField
          value={value ?? ''}
          maxLength={MAX_COLOR_TEXT_LENGTH}
          aria-label="Colour"
          onChange={commitText}
        />
      </TabsContent>
    </Tabs>
  );
}
