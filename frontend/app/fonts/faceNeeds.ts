// Which built-in faces a document's text can be drawn in, read from the document's JSON text
// without parsing it: every font family, weight and style it names, and the bold and italic marks
// of its rich text. The faces picked are a superset of those the text uses (each named family in
// every named weight and style), so nothing is measured before its face has arrived.
import type { FontFaceInfo } from './fontFaceInfo';

// A shape without a family, weight or style of its own is drawn in these (the engine's defaults).
export const DEFAULT_SHAPE_FONT = { family: 'Inter', weight: 400, style: 'normal' } as const;
// The weight a bold mark draws in.
const BOLD_WEIGHT = 700;

export interface FaceNeeds {
  families: Set<string>;
  weights: Set<number>;
  styles: Set<string>;
}

const FAMILY = /"fontFamily"\s*:\s*"([^"\\]*)"/g;
const WEIGHT = /"fontWeight"\s*:\s*"?(\d+)/g;
const STYLE = /"fontStyle"\s*:\s*"([^"\\]*)"/g;
const MARK = /"type"\s*:\s*"(bold|italic)"/g;

export function faceNeedsOf(text: string): FaceNeeds {
  const needs: FaceNeeds = {
    families: new Set([DEFAULT_SHAPE_FONT.family]),
    weights: new Set([DEFAULT_SHAPE_FONT.weight]),
    styles: new Set([DEFAULT_SHAPE_FONT.style]),
  };
  for (const [, family] of text.matchAll(FAMILY)) if (family) needs.families.add(family);
  for (const [, weight] of text.matchAll(WEIGHT)) needs.weights.add(Number(weight));
  for (const [, style] of text.matchAll(STYLE)) if (style) needs.styles.add(style);
  for (const [, mark] of text.matchAll(MARK)) {
    if (mark === 'bold') needs.weights.add(BOLD_WEIGHT);
    else needs.styles.add('italic');
  }
  return needs;
}

// The faces of `faces` that drawing with `needs` can reach. Where a family lacks a needed weight
// in a style, the page picks a neighbouring weight, so then every weight of it is taken.
export function facesFor(needs: FaceNeeds, faces: readonly FontFaceInfo[]): FontFaceInfo[] {
  const wanted = faces.filter((f) => needs.families.has(f.family) && needs.styles.has(f.style));
  const complete = new Set<string>();
  for (const face of wanted) {
    const key = `${face.family}\n${face.style}`;
    if (complete.has(key)) continue;
    const offered = new Set(
      wanted.filter((f) => f.family === face.family && f.style === face.style).map((f) => f.weight),
    );
    if ([...needs.weights].some((w) => !offered.has(w))) complete.add(key);
  }
  return wanted.filter((f) => needs.weights.has(f.weight) || complete.has(`${f.family}\n${f.style}`));
}

export const facesNamedIn = (text: string, faces: readonly FontFaceInfo[]): FontFaceInfo[] =>
  facesFor(faceNeedsOf(text), faces);

export const facesOfFamily = (family: string, faces: readonly FontFaceInfo[]): FontFaceInfo[] =>
  faces.filter((f) => f.family === family);
