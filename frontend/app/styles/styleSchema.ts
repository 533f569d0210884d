// What a remembered style value may be. The record comes back from the page's storage, which
// anything on the machine can edit, so each value is checked and a bad one falls back to its
// default instead of reaching new shapes.
import { z } from 'zod';
import { DEFAULT_FONT_SIZE, FONT_FAMILY_HAND } from '../constants';

export const LINE_END_TYPES = [
  'flat',
  'arrow',
  'solid-arrow',
  'triangle',
  'triangle-filled',
  'diamond',
  'diamond-filled',
  'plus',
  'circle',
  'circle-plus',
  'circle-filled',
  'crowfoot-one',
  'crowfoot-only-one',
  'crowfoot-zero-one',
  'crowfoot-many',
  'crowfoot-one-many',
  'crowfoot-zero-many',
  'cross',
  'dot',
  'bar',
  'square',
] as const;

// A colour token ("$background") or a colour written out in CSS (#hex or a colour function).
const colour = z
  .string()
  .max(64)
  .regex(/^(\$[A-Za-z][A-Za-z0-9]*|#[0-9A-Fa-f]{3,8}|(rgba?|hsla?|oklch|oklab)\([0-9a-z.,%/ +-]*\))$/);
// Letters, digits, spaces and the few marks family names use; nothing that ends a CSS string.
const fontFamily = z
  .string()
  .min(1)
  .max(100)
  .regex(/^[\p{L}\p{N} ._-]+$/u);
const finite = (min: number, max: number) => z.number().finite().min(min).max(max);

export const DEFAULT_STYLES = {
  commonStyle: {
    fillColor: '$background',
    fillStyle: 'solid',
    strokeWidth: 2,
    strokeColor: '$foreground',
    strokePattern: [] as number[],
    opacity: 1,
    roughness: 1,
  },
  textStyle: {
    fillColor: '$transparent',
    fontColor: '$foreground',
    fontFamily: FONT_FAMILY_HAND,
    fontSize: DEFAULT_FONT_SIZE,
    fontStyle: 'normal',
    fontWeight: 400,
    horzAlign: 'center',
    vertAlign: 'middle',
    lineHeight: 1.2,
    paragraphSpacing: 0,
    wordWrap: false,
  },
  imageStyle: { corners: [0, 0, 0, 0] as number[] },
  lineStyle: { headEndType: 'flat', tailEndType: 'flat' },
  connectorStyle: { headEndType: 'arrow', tailEndType: 'flat', headMargin: 0, tailMargin: 0 },
  freehandStyle: { strokeWidth: 8, strokeColor: '$foreground', thinning: 0, tailTaper: 0, headTaper: 0 },
  highlighterStyle: { strokeWidth: 28, strokeColor: '$yellow9', opacity: 0.5 },
};

export type StyleGroups = { [G in keyof typeof DEFAULT_STYLES]: Record<string, unknown> };
export type StyleGroupName = keyof StyleGroups;

// Every style key the groups know, with what its value may be.
export const STYLE_VALUES: Readonly<Record<string, z.ZodType>> = {
  fillColor: colour,
  fillStyle: z.enum(['none', 'solid', 'hachure', 'cross-hatch']),
  strokeWidth: finite(0, 200),
  strokeColor: colour,
  strokePattern: z.array(finite(0, 1000)).max(16),
  opacity: finite(0, 1),
  roughness: finite(0, 10),
  fontColor: colour,
  fontFamily,
  fontSize: finite(1, 1000),
  fontStyle: z.enum(['normal', 'italic']),
  fontWeight: z.number().int().min(100).max(900),
  horzAlign: z.enum(['left', 'center', 'right']),
  vertAlign: z.enum(['top', 'middle', 'bottom']),
  lineHeight: finite(0.5, 10),
  paragraphSpacing: finite(0, 1000),
  wordWrap: z.boolean(),
  corners: z.array(finite(-100, 10000)).length(4),
  headEndType: z.enum(LINE_END_TYPES),
  tailEndType: z.enum(LINE_END_TYPES),
  headMargin: finite(0, 1000),
  tailMargin: finite(0, 1000),
  thinning: finite(-1, 1),
  tailTaper: finite(0, 1000),
  headTaper: finite(0, 1000),
};

// A stored group, repaired: each known key keeps a valid stored value or gets its default (the
// group's own, else none); unknown keys are dropped; valid keys a change added are kept.
export function groupSchema(name: StyleGroupName) {
  const defaults = DEFAULT_STYLES[name] as Record<string, unknown>;
  return z.unknown().transform((stored): Record<string, unknown> => {
    const out: Record<string, unknown> = structuredClone(defaults);
    if (typeof stored !== 'object' || stored === null || Array.isArray(stored)) return out;
    for (const [key, value] of Object.entries(stored)) {
      const check = Object.hasOwn(STYLE_VALUES, key) ? STYLE_VALUES[key] : undefined;
      if (check?.safeParse(value).success) out[key] = value;
    }
    return out;
  });
}
