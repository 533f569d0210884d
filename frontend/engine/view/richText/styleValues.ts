// Text-style values of rich text (colour, size, weight, family) as they cross into and out of
// markup. Documents and pasted markup are outside input: a value reaches a style attribute only
// when it is one the style can hold, so no value can add declarations or reach other properties.
import { themePalettes } from '../../web/generated/palettes';

const TOKEN = /^\$([A-Za-z][A-Za-z0-9]*)$/;
const TOKEN_VARIABLE = /^var\(\s*--colors-([A-Za-z][A-Za-z0-9]*)\s*\)$/;
const HEX = /^#(?:[0-9a-fA-F]{3,4}|[0-9a-fA-F]{6}|[0-9a-fA-F]{8})$/;
// rgb(), rgba(), hsl(), hsla(), hwb(), lab(), lch(), oklab(), oklch() with numbers, percentages,
// angles, commas, spaces and the alpha slash: nothing that could close the function early.
const FUNCTION = /^(?:rgba?|hsla?|hwb|lab|lch|oklab|oklch)\(\s*[-+0-9.eE%a-z\s,/]*\)$/;
const NAMED = /^[a-zA-Z]{3,24}$/;
const NUMBER = /^[+]?(?:\d+(?:\.\d*)?|\.\d+)(?:[eE][-+]?\d+)?$/;

function stripQuotes(text: string): string {
  return text.replace(/['"]+/g, '').trim();
}

function isPaletteName(name: string): boolean {
  return Object.hasOwn(themePalettes.light, name);
}

/** The CSS form of a colour value: a palette token becomes its variable; null when invalid. */
export function cssColorOf(value: unknown): string | null {
  if (typeof value !== 'string') return null;
  const text = value.trim();
  const token = TOKEN.exec(text);
  if (token) return isPaletteName(token[1] ?? '') ? `var(--colors-${token[1] ?? ''})` : null;
  if (HEX.test(text) || NAMED.test(text)) return text;
  if (FUNCTION.test(text) && !/\b(?:url|expression|var|attr)\b/i.test(text)) return text;
  return null;
}

/** A colour read from markup: a palette variable becomes its token; null when invalid. */
export function colorFromCss(css: string | null | undefined): string | null {
  if (!css) return null;
  const text = stripQuotes(css);
  const variable = TOKEN_VARIABLE.exec(text);
  if (variable) return isPaletteName(variable[1] ?? '') ? `$${variable[1] ?? ''}` : null;
  return cssColorOf(text) === null ? null : text;
}

function positiveNumber(value: unknown, max: number, unit = ''): number | null {
  let text: string;
  if (typeof value === 'number') text = String(value);
  else if (typeof value === 'string') text = value.trim();
  else return null;
  if (unit && text.toLowerCase().endsWith(unit)) text = text.slice(0, -unit.length).trim();
  if (!NUMBER.test(text)) return null;
  const number = Number(text);
  return Number.isFinite(number) && number > 0 && number <= max ? number : null;
}

/** A font size in pixels (a number, or a number of px); null otherwise. */
export function fontSizeValue(value: unknown): number | null {
  return positiveNumber(value, 10_000, 'px');
}

/** A font size as CSS; null when invalid. A bare number means pixels. */
export function cssFontSizeOf(value: unknown): string | null {
  const size = fontSizeValue(value);
  return size === null ? null : `${size}px`;
}

/** A numeric font weight 1–1000, or "normal" or "bold"; null otherwise. */
export function fontWeightValue(value: unknown): string | null {
  if (typeof value === 'string' && /^(?:normal|bold)$/i.test(value.trim())) return value.trim().toLowerCase();
  const weight = positiveNumber(value, 1000);
  return weight === null ? null : String(weight);
}

// Characters a family name never needs that could end the quoted string or the declaration.
const FAMILY_FORBIDDEN = /["'\\;{}<>\p{Cc}]/u;

/** A single family name without its quotes; null when it is empty or holds a forbidden character. */
export function fontFamilyValue(value: unknown): string | null {
  if (typeof value !== 'string') return null;
  const name = value
    .trim()
    .replace(/^(["'])(.*)\1$/, '$2')
    .trim();
  if (!name || name.length > 200 || FAMILY_FORBIDDEN.test(name)) return null;
  return name;
}

/** A family name as CSS, always quoted; null when invalid. */
export function cssFontFamilyOf(value: unknown): string | null {
  const name = fontFamilyValue(value);
  return name === null ? null : `"${name}"`;
}

/** Reads a family from markup: the first family of the list, without quotes. */
export function fontFamilyFromCss(css: string | null | undefined): string | null {
  if (!css) return null;
  const first = css.split(',')[0] ?? '';
  return fontFamilyValue(first.trim());
}

/** Reads a size or weight from markup with quotes removed. */
export function fontSizeFromCss(css: string | null | undefined): string | null {
  if (!css) return null;
  const text = stripQuotes(css);
  return fontSizeValue(text) === null ? null : text;
}

export function fontWeightFromCss(css: string | null | undefined): string | null {
  if (!css) return null;
  return fontWeightValue(stripQuotes(css));
}
