// @font-face rules for faces. Every text that comes from a face record is escaped for the CSS
// string it lands in, and the bare values (style, weight, ranges) are checked, so a face record can
// neither break out of its rule nor out of the style element holding it.
import type { FontFaceInfo } from './fontFaceInfo';

// Backslash, quotes, line breaks, other control characters and "<" (which could close the style
// element) become CSS escapes; the trailing space ends the hex escape.
export function escapeCssString(text: string): string {
  let out = '';
  for (const ch of text) {
    const code = ch.codePointAt(0) ?? 0;
    if (ch === '\\' || ch === "'" || ch === '"') out += `\\${ch}`;
    else if (ch === '<' || ch === '>' || code < 0x20 || code === 0x7f) out += `\\${code.toString(16)} `;
    else out += ch;
  }
  return out;
}

const UNICODE_RANGE =
  /^\s*U\+[0-9A-Fa-f?]{1,6}(-[0-9A-Fa-f]{1,6})?(\s*,\s*U\+[0-9A-Fa-f?]{1,6}(-[0-9A-Fa-f]{1,6})?)*\s*$/;
const SIZE_ADJUST = /^\d+(\.\d+)?%$/;

function checkedFace(face: FontFaceInfo): void {
  if (face.style !== 'normal' && face.style !== 'italic')
    throw new Error(`Unsupported font style: ${JSON.stringify(face.style)}`);
  if (!Number.isInteger(face.weight) || face.weight < 1 || face.weight > 1000)
    throw new Error(`Unsupported font weight: ${face.weight}`);
  if (face.unicodeRange !== undefined && !UNICODE_RANGE.test(face.unicodeRange))
    throw new Error(`Unsupported unicode range: ${JSON.stringify(face.unicodeRange)}`);
  if (face.sizeAdjust !== undefined && !SIZE_ADJUST.test(face.sizeAdjust))
    throw new Error(`Unsupported size adjust: ${JSON.stringify(face.sizeAdjust)}`);
}

// With a prefix, "./fonts/x.ttf" is named "<prefix>/fonts/x.ttf".
export function toFontFaceRule(face: FontFaceInfo, prefix?: string): string {
  checkedFace(face);
  const path = prefix && face.src.startsWith('./') ? face.src.slice(1) : face.src;
  const properties: [string, string][] = [
    ['font-family', `'${escapeCssString(face.family)}'`],
    ['font-style', face.style],
    ['font-weight', String(face.weight)],
    ['src', `url('${escapeCssString((prefix ?? '') + path)}') format('truetype')`],
  ];
  if (face.unicodeRange !== undefined) properties.push(['unicode-range', face.unicodeRange.trim()]);
  if (face.sizeAdjust !== undefined) properties.push(['size-adjust', face.sizeAdjust]);
  return `@font-face {\n${properties.map(([name, value]) => `  ${name}: ${value};`).join('\n')}\n}`;
}

export function toFontFaceCss(faces: readonly FontFaceInfo[], prefix?: string): string {
  return faces.map((face) => toFontFaceRule(face, prefix)).join('\n');
}

export function injectFontFaces(
  faces: readonly FontFaceInfo[],
  prefix?: string,
  doc: Document = document,
): HTMLStyleElement {
  const style = doc.createElement('style');
  style.type = 'text/css';
  style.textContent = toFontFaceCss(faces, prefix);
  doc.head.appendChild(style);
  return style;
}

// The CSS font shorthand the font loader is asked for: "<style word or nothing> <weight> 1em '<family>'".
export function fontLoadDescriptor(face: FontFaceInfo): string {
  checkedFace(face);
  const styleWord = face.style === 'normal' ? '' : face.style;
  return `${styleWord} ${face.weight} 1em '${escapeCssString(face.family)}'`;
}
