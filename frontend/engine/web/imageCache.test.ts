import { describe, expect, it } from 'vitest';
import { WebImageCache, type PictureElement } from './imageCache';

class FakePicture implements PictureElement {
  src = '';
  complete = false;
  naturalWidth = 0;
  naturalHeight = 0;
  onload: PictureElement['onload'] = null;
  decode(width: number, height: number) {
    this.complete = true;
    this.naturalWidth = width;
    this.naturalHeight = height;
    this.onload?.call(globalThis as unknown as GlobalEventHandlers, new Event('load'));
  }
}

function cache() {
  const pictures: FakePicture[] = [];
  const loaded: number[] = [];
  const images = new WebImageCache({
    register: () => pictures.length + 100,
    create: () => {
      const picture = new FakePicture();
      pictures.push(picture);
      return picture;
    },
    onLoaded: (handle) => loaded.push(handle),
  });
  return { images, pictures, loaded };
}

describe('WebImageCache', () => {
  it('hands each picture data over once and keys handles by the data', () => {
    const { images, pictures } = cache();
    const a = images.acquire('data:image/png;base64,AAAA');
    const b = images.acquire('data:image/png;base64,BBBB');
    expect(images.acquire('data:image/png;base64,AAAA')).toBe(a);
    expect(b).not.toBe(a);
    expect(pictures.map((p) => p.src)).toEqual(['data:image/png;base64,AAAA', 'data:image/png;base64,BBBB']);
  });

  it('answers loaded and size only after decoding, and reports the handle', () => {
    const { images, pictures, loaded } = cache();
    const handle = images.acquire('data:image/png;base64,AAAA');
    expect(images.loaded(handle)).toBe(false);
    expect(images.size(handle)).toEqual([0, 0]);
    pictures[0]?.decode(40, 30);
    expect(images.loaded(handle)).toBe(true);
    expect(images.size(handle)).toEqual([40, 30]);
    expect(loaded).toEqual([handle]);
    expect(images.loaded(999)).toBe(false);
  });
});
