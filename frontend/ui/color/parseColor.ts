import colorNames from 'color-name';

/** Longest colour text read; anything longer is not a colour. */
export const MAX_COLOR_TEXT_LENGTH = 64;

export type Rgba = { r: number; g: number; b: number; a: number };

const HEX = /^#([0-9a-fA-F]{3}|[0-9a-fA-F]{4}|[0-9a-fA-F]{6}|[0-9a-fA-F]{8})$/;
const INT = '-?\\d{1,4}';
const PCT = '-?\\d{1,3}(?:\\.\\d+)?%';
const ALPHA = '(-?(?:\\d{1,3}(?:\\.\\d+)?|\\.\\d+)%?)';
// rgb(r, g, b) / rgb(r g b) with an optional opacity after a comma, blank or slash; either all
// channels whole numbers or all percentages.
const RGB_INT = new RegExp(
  `^rgba?\\(\\s*(${INT})\\s*(?:,\\s*|\\s+)(${INT})\\s*(?:,\\s*|\\s+)(${INT})\\s*(?:(?:,|\\s|\\/)\\s*${ALPHA}\\s*)?\\)$`,
);
const RGB_PCT = new RegExp(
  `^rgba?\\(\\s*(${PCT})\\s*(?:,\\s*|\\s+)(${PCT})\\s*(?:,\\s*|\\s+)(${PCT})\\s*(?:(?:,|\\s|\\/)\\s*${ALPHA}\\s*)?\\)$`,
);

const clamp = (value: number, low: number, high: number) => Math.min(high, Math.max(low, value));

function readAlpha(text: string | undefined): number | null {
  if (text === undefined) return 1;
  const value = text.endsWith('%') ? Number(text.slice(0, -1)) / 100 : Number(text);
  return Number.isFinite(value) ? clamp(value, 0, 1) : null;
}

function readHex(digits: string): Rgba {
  const long = digits.length <= 4 ? [...digits].map((d) => d + d).join('') : digits;
  const byte = (i: number) => parseInt(long.slice(i * 2, i * 2 + 2), 16);
  return { r: byte(0), g: byte(1), b: byte(2), a: long.length === 8 ? byte(3) / 255 : 1 };
}

/**
 * Reads a CSS colour in the forms the colour field accepts: #rgb, #rgba, #rrggbb, #rrggbbaa; rgb()
 * or rgba() with whole numbers or percentages and an optional opacity; one of the 148 colour keywords
 * in lower case; "transparent". Out-of-range numbers are clamped. Anything else (surrounding blanks,
 * capitals in keywords, hsl(), tokens) gives null.
 */
export function parseColor(text: string): Rgba | null {
  if (text.length === 0 || text.length > MAX_COLOR_TEXT_LENGTH) return null;
  const hex = HEX.exec(text);
  if (hex?.[1]) return readHex(hex[1]);
  if (text === 'transparent') return { r: 0, g: 0, b: 0, a: 0 };
  if (Object.hasOwn(colorNames, text)) {
    const [r, g, b] = colorNames[text] as readonly [number, number, number];
    return { r, g, b, a: 1 };
  }
  const ints = RGB_INT.exec(text);
  if (ints) {
    const a = readAlpha(ints[4]);
    if (a === null) return null;
    const [r, g, b] = [ints[1], ints[2], ints[3]].map((n) => clamp(Number(n), 0, 255)) as [
      number,
      number,
      number,
    ];
    return { r, g, b, a };
  }
  const pcts = RGB_PCT.exec(text);
  if (pcts) {
    const a = readAlpha(pcts[4]);
    if (a === null) return null;
    const [r, g, b] = [pcts[1], pcts[2], pcts[3]].map((n) =>
      Math.round((clamp(Number(String(n).slice(0, -1)), 0, 100) * 255) / 100),
    ) as [number, number, number];
    return { r, g, b, a };
  }
  return null;
}

const pair = (n: number) => Math.round(n).toString(16).padStart(2, '0');

/** #rrggbb in lower case, with an opacity pair when the opacity is below full. */
export function formatHex({ r, g, b, a }: Rgba): string {
  const alpha = Math.round(clamp(a, 0, 1) * 255);
  return `#${pair(r)}${pair(g)}${pair(b)}${alpha < 255 ? pair(alpha) : ''}`;
}

/** The normalised hex form of a colour text, or null when it does not read. */
export function normalizeColor(text: string): string | null {
  const rgba = parseColor(text);
  return rgba ? formatHex(rgba) : null;
}
