import { describe, expect, it } from 'vitest';
import { readPictureType, sniffPictureType, SNIFF_BYTES, type PictureType } from './imageSniffing';

const bytes = (...parts: (string | number[])[]) =>
  new Uint8Array(parts.flatMap((p) => (typeof p === 'string' ? [...new TextEncoder().encode(p)] : p)));

const PNG = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13];
const JPEG = [0xff, 0xd8, 0xff, 0xe0, 0, 16];

describe('sniffPictureType', () => {
  const cases: [string, Uint8Array, PictureType | null][] = [
    ['PNG signature', bytes(PNG), 'image/png'],
    ['JPEG signature', bytes(JPEG), 'image/jpeg'],
    ['WebP in a RIFF container', bytes('RIFF', [1, 2, 3, 4], 'WEBPVP8 '), 'image/webp'],
    ['a RIFF that is not WebP (WAVE)', bytes('RIFF', [1, 2, 3, 4], 'WAVEfmt '), null],
    ['PNG signature cut short', bytes(PNG.slice(0, 7)), null],
    ['GIF', bytes('GIF89a', [1, 0, 1, 0]), null],
    ['PDF', bytes('%PDF-1.7\n'), null],
    ['plain text', bytes('hello, this is not a picture'), null],
    ['empty', bytes(), null],
    ['bare svg', bytes('<svg xmlns="http://www.w3.org/2000/svg"/>'), 'image/svg+xml'],
    ['svg with no attributes', bytes('<svg>'), 'image/svg+xml'],
    [
      'svg after BOM, declaration, comment, doctype with a subset',
      bytes(
        [0xef, 0xbb, 0xbf],
        '<?xml version="1.0"?>\n<!-- made by hand > here -->\n',
        '<!DOCTYPE svg [ <!ENTITY a "b>c"> ]>\n  <svg width="10">',
      ),
      'image/svg+xml',
    ],
    ['an element named svgx', bytes('<svgx/>'), null],
    ['HTML holding an svg', bytes('<html><svg/></html>'), null],
    ['unclosed comment', bytes('<!-- <svg/>'), null],
    ['unclosed declaration', bytes('<?xml <svg/>'), null],
    ['text that mentions <svg later', bytes('see <svg/>'), null],
  ];
  it.each(cases)('%s', (_name, input, expected) => {
    expect(sniffPictureType(input)).toBe(expected);
  });
});

describe('readPictureType', () => {
  it('reads the bytes, not the name or the type given', async () => {
    expect(await readPictureType(new File([bytes(PNG)], 'photo.jpg', { type: 'image/jpeg' }))).toBe(
      'image/png',
    );
    expect(await readPictureType(new File(['just text'], 'notes.png', { type: 'image/png' }))).toBeNull();
  });

  it('tells an SVG whose prologue is long, within the bytes it reads', async () => {
    const comment = `<!--${'x'.repeat(SNIFF_BYTES - 100)}-->`;
    expect(await readPictureType(new File([`${comment}<svg/>`], 'a.svg'))).toBe('image/svg+xml');
    const tooLong = `<!--${'x'.repeat(SNIFF_BYTES)}-->`;
    expect(await readPictureType(new File([`${tooLong}<svg/>`], 'a.svg'))).toBeNull();
  });
});
