// What kind of picture a file holds, told by its bytes rather than its name or the type the
// system guessed from the name: a renamed text file is no picture, and a PNG named ".jpg" is a
// PNG. Raster formats by their signatures; SVG by its text reaching an <svg> root element
// through what may precede it (a byte-order mark, white space, the XML declaration, comments,
// processing instructions and a document type).

export type PictureType = 'image/png' | 'image/jpeg' | 'image/webp' | 'image/svg+xml';
export type RasterType = Exclude<PictureType, 'image/svg+xml'>;

/** How many bytes from the start are read to tell the kind. */
export const SNIFF_BYTES = 64 * 1024;

function ascii(bytes: Uint8Array, from: number, to: number): string {
  return String.fromCharCode(...bytes.subarray(from, to));
}

export const RASTER_SIGNATURES: Record<RasterType, (bytes: Uint8Array) => boolean> = {
  'image/png': (b) => [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a].every((v, i) => b[i] === v),
  'image/jpeg': (b) => b[0] === 0xff && b[1] === 0xd8 && b[2] === 0xff,
  'image/webp': (b) => ascii(b, 0, 4) === 'RIFF' && ascii(b, 8, 12) === 'WEBP',
};

/** Whether the start of a text, past its prologue, is an <svg> element. */
export function startsAsSvg(text: string): boolean {
  let at = text.charCodeAt(0) === 0xfeff ? 1 : 0;
  for (;;) {
    while (at < text.length && /\s/.test(text.charAt(at))) at++;
    if (text.startsWith('<?', at)) {
      const end = text.indexOf('?>', at + 2);
      if (end < 0) return false;
      at = end + 2;
    } else if (text.startsWith('<!--', at)) {
      const end = text.indexOf('-->', at + 4);
      if (end < 0) return false;
      at = end + 3;
    } else if (text.startsWith('<!DOCTYPE', at)) {
      // An internal subset in brackets may hold '>' of its own.
      const bracket = text.indexOf('[', at);
      const close = text.indexOf('>', at);
      if (close < 0) return false;
      if (bracket >= 0 && bracket < close) {
        const end = text.indexOf(']', bracket);
        const after = end < 0 ? -1 : text.indexOf('>', end);
        if (after < 0) return false;
        at = after + 1;
      } else {
        at = close + 1;
      }
    } else {
      return /^<svg[\s/>]/.test(text.slice(at, at + 5));
    }
  }
}

/** The kind of picture the bytes start as, or null when they are none we take. */
export function sniffPictureType(bytes: Uint8Array): PictureType | null {
  for (const [type, matches] of Object.entries(RASTER_SIGNATURES) as [
    RasterType,
    (b: Uint8Array) => boolean,
  ][]) {
    if (matches(bytes)) return type;
  }
  // Undecodable bytes become U+FFFD, which no SVG prologue holds.
  return startsAsSvg(new TextDecoder('utf-8').decode(bytes)) ? 'image/svg+xml' : null;
}

/** The kind of picture a file holds, from its first bytes. */
export async function readPictureType(file: Blob): Promise<PictureType | null> {
  return sniffPictureType(new Uint8Array(await file.slice(0, SNIFF_BYTES).arrayBuffer()));
}
