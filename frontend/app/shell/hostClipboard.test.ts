import { describe, expect, it } from 'vitest';
import { readClipboardEntries } from '../../engine/web/shapeClipboard';
import { CLIPBOARD_EMPTY } from '../host/system';
import { hostClipboard, type ClipboardHost } from './hostClipboard';

const PNG = new Uint8Array([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

// The host rejects with its error text (a string), as the bridge does.
const refuse = (text: string) => () => Promise.reject(text);
const host = (parts: Partial<ClipboardHost>): ClipboardHost => ({
  readText: refuse(CLIPBOARD_EMPTY),
  readImage: refuse(CLIPBOARD_EMPTY),
  writeText: async () => {},
  ...parts,
});

describe('hostClipboard', () => {
  const cases: [string, Partial<ClipboardHost>, unknown[], number][] = [
    ['text only', { readText: async () => 'abc' }, [[{ type: 'text/plain', text: 'abc' }]], 0],
    ['picture only', { readImage: async () => PNG }, [[{ type: 'image/png' }]], 1],
    [
      'text and picture, text first',
      { readText: async () => '<vzk>W10=</vzk>', readImage: async () => PNG },
      [[{ type: 'text/plain', text: '<vzk>W10=</vzk>' }, { type: 'image/png' }]],
      1,
    ],
    [
      'text, leaving out a picture entry that holds no PNG',
      { readText: async () => 'abc', readImage: async () => new TextEncoder().encode('abc') },
      [[{ type: 'text/plain', text: 'abc' }]],
      0,
    ],
    ['nothing', {}, [], 0],
  ];
  it.each(cases)('reads %s as one item', async (_name, parts, items, pictures) => {
    const read = await readClipboardEntries(hostClipboard(host(parts)));
    expect(read.items).toEqual(items);
    expect(read.pictures).toHaveLength(pictures);
    for (const picture of read.pictures) {
      expect(picture.type).toBe('image/png');
      expect(new Uint8Array(await picture.arrayBuffer())).toEqual(PNG);
    }
  });

  it('passes the host refusals other than an empty clipboard on as errors', async () => {
    for (const parts of [
      { readText: refuse('The clipboard text is larger than 32 MB') },
      { readImage: refuse('The clipboard picture is larger than 32 MB'), readText: async () => 'abc' },
      { readText: () => Promise.reject(new Error('The clipboard text is larger than 32 MB')) },
    ]) {
      await expect(hostClipboard(host(parts)).read()).rejects.toThrow(/larger than 32 MB/);
    }
  });

  it('writes through the host it is given', async () => {
    const written: string[] = [];
    await hostClipboard(host({ writeText: async (text) => void written.push(text) })).writeText(
      '<vzk>W10=</vzk>',
    );
    expect(written).toEqual(['<vzk>W10=</vzk>']);
  });
});
