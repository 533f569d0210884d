import { themePalettes } from '../../engine/web/generated/palettes';

export type ColorToken = `$${string}`;

/** The quick colours: red, purple, blue, green, yellow, gray and the neutral tokens. */
export const basicPalette: readonly (readonly string[])[] = [
  ['$red3', '$purple3', '$blue3', '$green3', '$yellow3', '$gray3', '$background'],
  ['$red6', '$purple6', '$blue6', '$green6', '$yellow6', '$gray6', '$foreground'],
  ['$red9', '$purple9', '$blue9', '$green9', '$yellow9', '$gray9', '$transparent'],
];

export const paletteHues = [
  'slate',
  'gray',
  'red',
  'pink',
  'purple',
  'blue',
  'cyan',
  'green',
  'brown',
  'orange',
  'yellow',
  'lime',
  'mint',
] as const;

/** One row per hue, steps 1 to 12. */
export const fullPalette: readonly (readonly string[])[] = paletteHues.map((hue) =>
  Array.from({ length: 12 }, (_, step) => `$${hue}${step + 1}`),
);

export function isColorToken(value: string): value is ColorToken {
  return value.startsWith('$');
}

/**
 * The colour a value stands for: a token is looked up in the dark or the light palette (undefined
 * when it names no entry); any other value is returned unchanged.
 */
export function resolveColor(value: string, darkMode: boolean): string | undefined {
  if (!isColorToken(value)) return value;
  const palette = darkMode ? themePalettes.dark : themePalettes.light;
  const name = value.slice(1);
  return Object.hasOwn(palette, name) ? palette[name] : undefined;
}
