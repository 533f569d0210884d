// The faces the front end ships under /fonts/ (copied there by scripts/fonts.mjs).
import { FONT_FAMILY_HAND, FONT_FAMILY_MONO, FONT_FAMILY_SANS, FONT_FAMILY_SERIF } from '../constants';
import type { FontCategory, FontFaceInfo, FontStyle } from './fontFaceInfo';

const WEIGHT_WORDS: Readonly<Record<number, string>> = {
  100: 'Thin',
  200: 'ExtraLight',
  300: 'Light',
  400: 'Regular',
  500: 'Medium',
  600: 'SemiBold',
  700: 'Bold',
  800: 'ExtraBold',
  900: 'Black',
};

// The italic of weight 400 is "Italic" alone, not "RegularItalic".
export function fontFileName(stem: string, weight: number, style: FontStyle): string {
  const word = WEIGHT_WORDS[weight];
  if (word === undefined) throw new Error(`No font file name for weight ${weight}`);
  const styleWord = style === 'italic' ? (weight === 400 ? 'Italic' : `${word}Italic`) : word;
  return `${stem}-${styleWord}.ttf`;
}

const range = (from: number, to: number) =>
  Array.from({ length: (to - from) / 100 + 1 }, (_, i) => from + i * 100);

function face(
  category: FontCategory,
  family: string,
  stem: string,
  weight: number,
  style: FontStyle,
): FontFaceInfo {
  return {
    category,
    family,
    style,
    weight,
    src: `./fonts/${fontFileName(stem, weight, style)}`,
    builtin: true,
  };
}

// Each weight upright, then italic.
function byWeight(category: FontCategory, family: string, stem: string, weights: number[]): FontFaceInfo[] {
  return weights.flatMap((w) => [
    face(category, family, stem, w, 'normal'),
    face(category, family, stem, w, 'italic'),
  ]);
}

export const builtinFonts: readonly FontFaceInfo[] = Object.freeze(
  [
    ...byWeight('sans', 'Archivo', 'Archivo', range(100, 900)),
    ...byWeight('sans', FONT_FAMILY_SANS, 'Inter', range(100, 900)),
    ...byWeight('serif', FONT_FAMILY_SERIF, 'Newsreader', range(200, 800)),
    ...byWeight('mono', FONT_FAMILY_MONO, 'JetBrainsMono', range(100, 800)),
    // The handwriting family lists both uprights before the italics.
    face('hand', FONT_FAMILY_HAND, 'Quillaine', 400, 'normal'),
    face('hand', FONT_FAMILY_HAND, 'Quillaine', 700, 'normal'),
    face('hand', FONT_FAMILY_HAND, 'Quillaine', 400, 'italic'),
    face('hand', FONT_FAMILY_HAND, 'Quillaine', 700, 'italic'),
  ].map((f) => Object.freeze(f)),
);
