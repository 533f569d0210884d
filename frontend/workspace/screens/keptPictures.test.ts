import { describe, expect, it } from 'vitest';
import { keepPictures } from './keptPictures';
import type { ThumbnailLook, ThumbnailRenderer, ThumbnailState } from './thumbnails';

// A renderer that draws a new picture for each ask (failing for paths named so) and counts asks.
function counting() {
  const asked: string[] = [];
  const renderer: ThumbnailRenderer = {
    load: (path, _version, signal) => {
      asked.push(path);
      if (path.includes('broken')) return Promise.resolve({ status: 'failed' });
      if (signal.aborted) return Promise.resolve({ status: 'loading' });
      return Promise.resolve({ status: 'ready', picture: { path } as unknown as HTMLCanvasElement });
    },
  };
  return { renderer, asked };
}

const picture = (state: ThumbnailState) => (state.status === 'ready' ? state.picture : undefined);
const open = new AbortController().signal;
const light: ThumbnailLook = { dark: false, width: 240, height: 160 };

describe('kept pictures', () => {
  it('gives a card shown again the picture drawn before; another version, theme or size is drawn anew', async () => {
    const { renderer, asked } = counting();
    const kept = keepPictures(renderer);
    const first = await kept.load('/w/a.velmo', { mtime: 1, size: 10 }, open, light);
    expect(picture(await kept.load('/w/a.velmo', { mtime: 1, size: 10 }, open, light))).toBe(picture(first));
    expect(asked).toEqual(['/w/a.velmo']);
    const cases: [string, { mtime: number; size: number }, ThumbnailLook][] = [
      ['saved again', { mtime: 2, size: 10 }, light],
      ['grown', { mtime: 1, size: 11 }, light],
      ['dark', { mtime: 1, size: 10 }, { ...light, dark: true }],
      ['wider', { mtime: 1, size: 10 }, { ...light, width: 300 }],
      ['taller', { mtime: 1, size: 10 }, { ...light, height: 200 }],
    ];
    for (const [name, version, look] of cases) {
      const before = asked.length;
      const state = await kept.load('/w/a.velmo', version, open, look);
      expect(asked.length, name).toBe(before + 1);
      expect(picture(state), name).not.toBe(picture(first));
    }
  });

  it('keeps neither failures nor drawings given up', async () => {
    const { renderer, asked } = counting();
    const kept = keepPictures(renderer);
    const gone = new AbortController();
    gone.abort();
    expect(await kept.load('/w/a.velmo', { size: 1 }, gone.signal, light)).toEqual({ status: 'loading' });
    expect((await kept.load('/w/a.velmo', { size: 1 }, open, light)).status).toBe('ready');
    expect(await kept.load('/w/broken.velmo', { size: 1 }, open, light)).toEqual({ status: 'failed' });
    expect(await kept.load('/w/broken.velmo', { size: 1 }, open, light)).toEqual({ status: 'failed' });
    expect(asked).toEqual(['/w/a.velmo', '/w/a.velmo', '/w/broken.velmo', '/w/broken.velmo']);
  });

  it('keeps the most recently used pictures up to its capacity', async () => {
    const { renderer, asked } = counting();
    const kept = keepPictures(renderer, 2);
    const load = (name: string) => kept.load(`/w/${name}`, { size: 1 }, open, light);
    await load('a');
    await load('b');
    await load('a'); // used again: b is now the oldest
    await load('c'); // b goes
    asked.length = 0;
    await load('a');
    await load('c');
    expect(asked).toEqual([]);
    await load('b');
    expect(asked).toEqual(['/w/b']);
  });
});
