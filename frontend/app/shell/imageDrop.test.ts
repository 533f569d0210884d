import { describe, expect, it } from 'vitest';
import { insertDroppedImage, notAPictureMessage, type DropEditor } from './imageDrop';

const PNG_BYTES = new Uint8Array([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13]);
const png = (name = 'a.png', type = 'image/png') => new File([PNG_BYTES], name, { type });

function rig(inserted: string | null = 'img') {
  const calls: string[] = [];
  const editor = {
    globalCoordTransformRev: ([x, y]: [number, number]) => [x / 2, y / 2],
    factory: {
      createImage: async (file: Blob, center: [number, number]) => {
        calls.push(`create ${file.type} ${center.join(',')}`);
        return 'img';
      },
      release: (id: string) => void calls.push(`release ${id}`),
    },
    actions: { insert: (id: string) => (calls.push(`insert ${id}`), inserted) },
  } as unknown as DropEditor;
  return { editor, calls };
}

const drop = (...files: File[]) => ({
  event: { x: 100, y: 60, shiftDown: false, altDown: false, ctrlDown: false, modDown: false },
  dataTransfer: { files } as unknown as DataTransfer,
});

describe('insertDroppedImage', () => {
  it('inserts one dropped picture at the drop point in document coordinates', async () => {
    const r = rig();
    expect(await insertDroppedImage(r.editor, drop(png()))).toBe('img');
    expect(r.calls).toEqual(['create image/png 50,30', 'insert img']);
  });

  it('reads the picture as what its bytes are, whatever its name or given type', async () => {
    for (const file of [png('photo.jpg', 'image/jpeg'), png('noname', ''), png('a.txt', 'text/plain')]) {
      const r = rig();
      expect(await insertDroppedImage(r.editor, drop(file))).toBe('img');
      expect(r.calls).toEqual(['create image/png 50,30', 'insert img']);
    }
  });

  it('refuses a file that is no picture, naming it, and inserts nothing', async () => {
    const refused = [
      new File(['just some notes'], 'notes.png', { type: 'image/png' }),
      new File(['GIF89a'], 'a.gif', { type: 'image/gif' }),
      new File(['<html><svg/></html>'], 'page.svg', { type: 'image/svg+xml' }),
      new File([], 'empty.jpg', { type: 'image/jpeg' }),
    ];
    for (const file of refused) {
      const r = rig();
      await expect(insertDroppedImage(r.editor, drop(file))).rejects.toThrow(notAPictureMessage(file.name));
      expect(r.calls).toEqual([]);
    }
  });

  it('ignores several files and empty drops', async () => {
    for (const d of [drop(png(), png()), drop()]) {
      const r = rig();
      expect(await insertDroppedImage(r.editor, d)).toBeNull();
      expect(r.calls).toEqual([]);
    }
    const r = rig();
    expect(await insertDroppedImage(r.editor, { event: drop().event, dataTransfer: null })).toBeNull();
  });

  it('releases the made shape when the editor refuses it', async () => {
    const r = rig(null);
    await insertDroppedImage(r.editor, drop(new File(['<svg/>'], 'a.svg', { type: 'image/svg+xml' })));
    expect(r.calls).toEqual(['create image/svg+xml 50,30', 'insert img', 'release img']);
  });
});
