export { ColorSwatch, type ColorSwatchProps } from './ColorSwatch';
export { ColorPalette, type ColorPaletteProps } from './ColorPalette';
export { ColorPicker, type ColorPickerProps } from './ColorPicker';
export { FreeColorPicker, pickerStartColor, type ColorReport } from './FreeColorPicker';
export {
  basicPalette,
  fullPalette,
  paletteHues,
  resolveColor,
  isColorToken,
  type ColorToken,
} from './palettes';
export { parseColor, formatHex, normalizeColor, MAX_COLOR_TEXT_LENGTH, type Rgba } from './parseColor';
