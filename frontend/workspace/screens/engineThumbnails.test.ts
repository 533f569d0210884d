import { describe, expect, it, vi } from 'vitest';
import type { ThumbnailOptions } from '../../engine/web/documents';
import { afterNextFrame, engineThumbnails, firstPageOf, THUMBNAIL_SLICE_MS } from './engineThumbnails';
import type { ThumbnailEngine } from './engineThumbnails';
import { THUMBNAIL_READS_IN_FLIGHT } from './thumbnails';

// `slices`: how many steps the fake engine takes to draw the page.
const page = (size: unknown = null, slices = 1) =>
  JSON.stringify({ id: 'd', type: 'Doc', slices, children: [{ id: 'p', type: 'Page', size }] });

// A renderer over files in a map, an engine that records its drawings (and the steps and releases
// of its picture jobs) and a task queue the test runs by hand.
function rig(files: Record<string, string>) {
  const drawn: { text: string; options: ThumbnailOptions | undefined }[] = [];
  const jobs = { steps: [] as number[], open: 0, released: 0 };
  const tasks: (() => void)[] = [];
  const reading = { now: 0, most: 0 };
  const log = vi.fn();
  const renderer = engineThumbnails({
    readFile: async (path) => {
      reading.now++;
      reading.most = Math.max(reading.most, reading.now);
      await new Promise((resolve) => setTimeout(resolve, 1));
      reading.now--;
      const text = files[path];
      if (text === undefined) throw new Error(`ENOENT: ${path}`);
      return text;
    },
    engine: () =>
      Promise.resolve({
        beginThumbnail: (text, _canvas, options) => {
          if (text.includes('"boom"')) throw new Error('Bad shape');
          let left = (JSON.parse(text) as { slices: number }).slices;
          jobs.open++;
          let open = true;
          return {
            step: (milliseconds) => {
              jobs.steps.push(milliseconds);
              if (text.includes('"fizzle"')) throw new Error('Bad step');
              return --left <= 0;
            },
            finish: () => {
              drawn.push({ text, options });
              open = false;
              jobs.open--;
              return { width: 10, height: 10, scale: 1 };
            },
            release: () => {
              if (!open) return;
              open = false;
              jobs.open--;
              jobs.released++;
            },
          };
        },
      }),
    createCanvas: () => ({ tag: 'canvas' }) as unknown as HTMLCanvasElement,
    nextTask: (run) => void tasks.push(run),
    log,
  });
  // Runs queued tasks until the promise settles.
  const settle = async <T>(promise: Promise<T>): Promise<T> => {
    let done = false;
    void promise.finally(() => (done = true));
    for (let i = 0; i < 200 && !done; i++) {
      await new Promise((resolve) => setTimeout(resolve, 2));
      tasks.splice(0, 1).forEach((run) => run());
    }
    return promise;
  };
  return { renderer, drawn, jobs, tasks, reading, log, settle };
}

const version = { size: 1 };

describe('engine thumbnails', () => {
  it('finds the first page of a document text, and whether it has a fixed size', () => {
    const cases: [string, { sized: boolean } | null][] = [
      [page(), { sized: false }],
      [page({ width: 800, height: 600 }), { sized: true }],
      [JSON.stringify({ children: [{ type: 'Rectangle' }, { type: 'Page' }] }), null],
      [JSON.stringify({ children: [] }), null],
      [JSON.stringify({ type: 'Doc' }), null],
      ['[]', null],
      ['"text"', null],
    ];
    for (const [text, expected] of cases) expect(firstPageOf(text), text).toEqual(expected);
    expect(() => firstPageOf('{ nope')).toThrow();
  });

  it('draws the first page in the card theme and size; a free page is fitted a little inside', async () => {
    const r = rig({ '/w/free.velmo': page(), '/w/sized.velmo': page({ width: 800, height: 600 }) });
    const abort = new AbortController();
    const free = await r.settle(
      r.renderer.load('/w/free.velmo', version, abort.signal, { dark: true, width: 240, height: 180 }),
    );
    const sized = await r.settle(r.renderer.load('/w/sized.velmo', version, abort.signal, { dark: false }));
    expect(free).toEqual({ status: 'ready', picture: { tag: 'canvas' } });
    expect(sized.status).toBe('ready');
    expect(r.drawn.map((d) => d.options)).toEqual([
      { dark: true, targetWidth: 240, targetHeight: 180, scaleAdjust: 0.8 },
      { dark: false, targetWidth: undefined, targetHeight: undefined, scaleAdjust: 1 },
    ]);
  });

  it('fails, with the path logged, for unreadable, unparsable, page-less and undrawable documents', async () => {
    const r = rig({
      '/w/garbled.velmo': '{ garbled',
      '/w/no-page.velmo': JSON.stringify({ children: [{ type: 'Rectangle' }] }),
      '/w/boom.velmo': JSON.stringify({ children: [{ type: 'Page', name: 'boom' }] }),
      '/w/fizzle.velmo': JSON.stringify({ slices: 3, children: [{ type: 'Page', name: 'fizzle' }] }),
    });
    const signal = new AbortController().signal;
    const paths = [
      '/w/missing.velmo',
      '/w/garbled.velmo',
      '/w/no-page.velmo',
      '/w/boom.velmo',
      '/w/fizzle.velmo',
    ];
    for (const path of paths) {
      expect(await r.settle(r.renderer.load(path, version, signal)), path).toEqual({ status: 'failed' });
    }
    expect(r.drawn).toEqual([]);
    // The job whose step failed was let go.
    expect(r.jobs).toMatchObject({ open: 0, released: 1 });
    // A document without a page is not an error of reading: only the others are logged.
    expect(r.log.mock.calls.map((call) => [call[0], call[1]])).toEqual([
      ['Failed to load file:', '/w/missing.velmo'],
      ['Failed to load file:', '/w/garbled.velmo'],
      ['Failed to load file:', '/w/boom.velmo'],
      ['Failed to load file:', '/w/fizzle.velmo'],
    ]);
  });

  it('draws one picture at a time in slices of a task each, reads a few files at once, and lets go of cards that went away', async () => {
    // Each page takes three steps: a picture is begun and drawn in three steps, the last of which
    // ends the job: four tasks.
    const files = Object.fromEntries(Array.from({ length: 8 }, (_, i) => [`/w/${i}.velmo`, page(null, 3)]));
    const r = rig(files);
    const aborts = Array.from({ length: 8 }, () => new AbortController());
    const loads = Object.keys(files).map((path, i) => r.renderer.load(path, version, aborts[i]!.signal));
    // Card 6 leaves before its turn to be read, card 7 half-way through its drawing.
    aborts[6]!.abort();
    const drawnAfterTask: number[] = [];
    for (let i = 0; i < 200 && drawnAfterTask.length < 27; i++) {
      await new Promise((resolve) => setTimeout(resolve, 2));
      expect(r.tasks.length).toBeLessThanOrEqual(1);
      const task = r.tasks.shift();
      if (!task) continue;
      task();
      drawnAfterTask.push(r.drawn.length);
      if (r.jobs.steps.length === 6 * 3 + 1) aborts[7]!.abort();
    }
    const states = await r.settle(Promise.all(loads));
    expect(states.map((s) => s.status)).toEqual([...Array(6).fill('ready'), 'loading', 'loading']);
    // A picture appears with the fourth task of its drawing; card 7 took a beginning and one step,
    // and the task after its card left ended it.
    expect(drawnAfterTask.slice(0, 9)).toEqual([0, 0, 0, 1, 1, 1, 1, 2, 2]);
    expect(drawnAfterTask).toHaveLength(6 * 4 + 3);
    expect(r.drawn).toHaveLength(6);
    expect(r.jobs.steps).toEqual(Array(6 * 3 + 1).fill(THUMBNAIL_SLICE_MS));
    expect(r.jobs).toMatchObject({ open: 0, released: 1 });
    expect(r.reading.most).toBe(THUMBNAIL_READS_IN_FLIGHT);
  });
});

describe('drawing after the next frame', () => {
  it.each([
    ['a frame comes', true, 17, 1],
    ['no frame comes (a hidden window)', false, 99, 0],
    ['no frame comes (a hidden window), later', false, 100, 1],
  ])('when %s, the drawing runs once', (_, frames, waited, runs) => {
    vi.useFakeTimers({ toFake: ['setTimeout'] });
    // Frames every 16 ms, or none at all.
    vi.stubGlobal('requestAnimationFrame', (callback: FrameRequestCallback) =>
      frames ? setTimeout(() => callback(0), 16) : 0,
    );
    try {
      const run = vi.fn();
      afterNextFrame(run);
      expect(run).not.toHaveBeenCalled();
      vi.advanceTimersByTime(waited);
      expect(run).toHaveBeenCalledTimes(runs);
      // Whatever comes later runs nothing more.
      vi.advanceTimersByTime(200);
      expect(run).toHaveBeenCalledTimes(1);
    } finally {
      vi.useRealTimers();
      vi.unstubAllGlobals();
    }
  });
});

describe('picture canvases', () => {
  it('are asked for a 2D context kept in main memory before the engine draws into them', async () => {
    // Each canvas records the context requests made of it.
    const made: { requests: unknown[][] }[] = [];
    vi.stubGlobal('document', {
      createElement: (tag: string) => {
        expect(tag).toBe('canvas');
        const canvas = {
          requests: [] as unknown[][],
          getContext: (...args: unknown[]) => canvas.requests.push(args),
        };
        made.push(canvas);
        return canvas;
      },
    });
    try {
      const seenByEngine: unknown[][][] = [];
      const engine: ThumbnailEngine = {
        beginThumbnail: (_text, canvas) => {
          seenByEngine.push([...(canvas as unknown as { requests: unknown[][] }).requests]);
          return { step: () => true, finish: () => ({ width: 1, height: 1, scale: 1 }), release: () => {} };
        },
      };
      const renderer = engineThumbnails({
        readFile: async () => page(),
        engine: async () => engine,
        nextTask: (run) => setTimeout(run, 0),
      });
      const state = await renderer.load('/w/a.velmo', { size: 1 }, new AbortController().signal);
      expect(state.status).toBe('ready');
      expect(made).toHaveLength(1);
      expect(seenByEngine).toEqual([[['2d', { willReadFrequently: true }]]]);
    } finally {
      vi.unstubAllGlobals();
    }
  });
});
