// What a card shows in its picture area. The renderer is the one seam between the file browser
// and whatever draws document pictures: today a placeholder that only checks the document can be
// read; the engine's thumbnail renderer fills the same seam later, drawing into the canvas it is
// given. Reads go through one queue with a few in flight, so a folder of thousands of documents
// never reads them all at once, and cards ask only once they are on screen.
import { createLimiter } from '../files/workspaceFiles';

export type ThumbnailState =
  | { status: 'loading' }
  | { status: 'failed' }
  // `draw` paints the picture into a canvas of the card's picture area; absent for a placeholder.
  | { status: 'ready'; draw?: (canvas: HTMLCanvasElement, dark: boolean) => void };

export interface ThumbnailRenderer {
  // Resolves with what the card shows for the document at `path` (as of `mtime` and `size`).
  load(path: string, version: { mtime?: number; size: number }, signal: AbortSignal): Promise<ThumbnailState>;
}

export const THUMBNAIL_READS_IN_FLIGHT = 3;

// A document counts as readable when its text parses as a JSON object; the picture itself is a
// placeholder until the engine's renderer is plugged in.
export function placeholderThumbnails(readFile: (path: string) => Promise<string>): ThumbnailRenderer {
  const limit = createLimiter(THUMBNAIL_READS_IN_FLIGHT);
  return {
    load: (path, _version, signal) =>
      limit(async () => {
        if (signal.aborted) return { status: 'loading' } as const;
        try {
          const parsed: unknown = JSON.parse(await readFile(path));
          if (typeof parsed !== 'object' || parsed === null || Array.isArray(parsed))
            return { status: 'failed' };
          return { status: 'ready' };
        } catch (error) {
          console.error('Failed to load file:', path, error);
          return { status: 'failed' };
        }
      }),
  };
}
