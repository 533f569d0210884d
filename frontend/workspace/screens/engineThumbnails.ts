// Card pictures drawn by the engine: a document's first page fitted into the card's picture area.
// Reading is asynchronous and a few files are read at once; drawing is main-thread work, so one
// picture is drawn at a time, in short slices each after a frame of its own (a page of a few
// hundred shapes takes a quarter of a second to draw, most of it putting the shapes on the
// canvas), letting input and frames through while a folder fills in. Nothing of a document is kept once its picture is drawn or given up.
import type { ThumbnailJob, ThumbnailOptions } from '../../engine/web/documents';
import { createLimiter } from '../files/workspaceFiles';
import { THUMBNAIL_READS_IN_FLIGHT, type ThumbnailLook, type ThumbnailRenderer } from './thumbnails';

/** What drawing a picture needs of the engine. */
export interface ThumbnailEngine {
  beginThumbnail(text: string, canvas: HTMLCanvasElement, options?: ThumbnailOptions): ThumbnailJob;
}

// Main-thread time one slice of a picture's drawing may take before the next frame.
export const THUMBNAIL_SLICE_MS = 8;

export interface EngineThumbnailDeps {
  readFile(path: string): Promise<string>;
  engine(): Promise<ThumbnailEngine>;
  createCanvas?(): HTMLCanvasElement;
  /** Runs the next drawing in a later task (after the next frame by default). */
  nextTask?(run: () => void): void;
  log?(message: string, path: string, error: unknown): void;
}

// A canvas for one picture, its pixels kept in main memory. The web view otherwise gives a canvas
// to the graphics processor, where drawing waits in a queue that each slice's pixel read-back must
// empty: a slice that measured 8 ms then held the window for up to seconds (software GL in a VM).
// A picture is drawn once and then only shown, so nothing is gained there.
export function pictureCanvas(): HTMLCanvasElement {
  const canvas = document.createElement('canvas');
  // The first request for a 2D context fixes its kind; the engine's later one gets this context.
  canvas.getContext('2d', { willReadFrequently: true });
  return canvas;
}

// A page without a fixed size is fitted a little inside the picture area.
const FREE_PAGE_SCALE_ADJUST = 0.8;

/** Whether the text's root has a page as its first child; its size when it has one. */
export function firstPageOf(text: string): { sized: boolean } | null {
  const parsed: unknown = JSON.parse(text);
  if (typeof parsed !== 'object' || parsed === null || Array.isArray(parsed)) return null;
  const children = (parsed as { children?: unknown }).children;
  if (!Array.isArray(children)) return null;
  const first: unknown = children[0];
  if (typeof first !== 'object' || first === null || (first as { type?: unknown }).type !== 'Page')
    return null;
  const size = (first as { size?: unknown }).size;
  return { sized: size !== null && size !== undefined };
}

// A window that shows no frames (hidden) still gets its pictures, this much apart.
const FRAMELESS_DRAW_MS = 100;

// Runs `run` in a task after the page's next frame. Timer tasks alone can follow one another
// without a frame between them, so a folder filling in would hold the window still for as long as
// all its drawings take; this way each frame waits for one drawing at most.
export function afterNextFrame(run: () => void): void {
  let ran = false;
  const once = () => {
    if (ran) return;
    ran = true;
    run();
  };
  requestAnimationFrame(() => setTimeout(once, 0));
  setTimeout(once, FRAMELESS_DRAW_MS);
}

// Runs one piece of work in a task of its own; resolves with its result.
type InTask = <T>(work: () => T) => Promise<T>;

// One drawing at a time; a drawing runs its pieces through `inTask`, each in a task of its own.
function createDrawQueue(nextTask: (run: () => void) => void) {
  const inTask: InTask = (work) =>
    new Promise((resolve, reject) =>
      nextTask(() => {
        try {
          resolve(work());
        } catch (error) {
          reject(error instanceof Error ? error : new Error(String(error)));
        }
      }),
    );
  let tail: Promise<void> = Promise.resolve();
  return <R>(drawing: (inTask: InTask) => Promise<R>): Promise<R> => {
    const run = tail.then(() => drawing(inTask));
    tail = run.then(
      () => undefined,
      () => undefined,
    );
    return run;
  };
}

export function engineThumbnails(deps: EngineThumbnailDeps): ThumbnailRenderer {
  const read = createLimiter(THUMBNAIL_READS_IN_FLIGHT);
  const draw = createDrawQueue(deps.nextTask ?? afterNextFrame);
  const createCanvas = deps.createCanvas ?? pictureCanvas;
  const log = deps.log ?? ((message, path, error) => console.error(message, path, error));

  return {
    load: async (path, _version, signal, look?: ThumbnailLook) => {
      try {
        const text = await read(async () => (signal.aborted ? null : deps.readFile(path)));
        if (text === null || signal.aborted) return { status: 'loading' };
        const page = firstPageOf(text);
        if (!page) return { status: 'failed' };
        const engine = await deps.engine();
        return await draw(async (inTask) => {
          const picture = createCanvas();
          // A card that went away while waiting costs no more drawing.
          const job = await inTask(() =>
            signal.aborted
              ? null
              : engine.beginThumbnail(text, picture, {
                  dark: look?.dark ?? false,
                  targetWidth: look?.width,
                  targetHeight: look?.height,
                  scaleAdjust: page.sized ? 1 : FREE_PAGE_SCALE_ADJUST,
                }),
          );
          if (!job) return { status: 'loading' } as const;
          try {
            // The slice that draws the last shapes also ends the job: nothing is left to draw.
            for (;;) {
              const drawn = await inTask(() =>
                signal.aborted ? null : job.step(THUMBNAIL_SLICE_MS) && (job.finish(), true),
              );
              if (drawn === null) return { status: 'loading' } as const;
              if (drawn) return { status: 'ready', picture } as const;
            }
          } finally {
            job.release();
          }
        });
      } catch (error) {
        log('Failed to load file:', path, error);
        return { status: 'failed' };
      }
    },
  };
}
