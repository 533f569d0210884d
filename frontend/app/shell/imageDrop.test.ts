import { describe, expect, it } from 'vitest';
import { insertDroppedImage, type DropEditor } from './imageDrop';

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
    expect(await insertDroppedImage(r.editor, drop(new File(['x'], 'a.png', { type: 'image/png' })))).toBe(
      'img',
    );
    expect(r.calls).toEqual(['create image/png 50,30', 'insert img']);
  });

  it('ignores several files, other types and empty drops', async () => {
    const png = new File(['x'], 'a.png', { type: 'image/png' });
    for (const d of [drop(png, png), drop(new File(['x'], 'a.gif', { type: 'image/gif' })), drop()]) {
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
