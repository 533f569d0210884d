// What a card shows in its picture area. The renderer is the one seam between the file browser
// and whatever draws document pictures: the engine's renderer (engineThumbnails.ts) in the window,
// a placeholder that only checks the document can be read in the screens' own tests. Reads go
// through one queue with a few in flight, so a folder of thousands of documents never reads them
// all at once, and cards ask only once they are on screen.
import { createLimiter } from '../files/workspaceFiles';

export type ThumbnailState =
  | { status: 'loading' }
  | { status: 'failed' }
  // `picture` is the drawn picture the card shows; absent for a placeholder.
  | { status: 'ready'; picture?: HTMLCanvasElement };

/** How the card wants its picture: the theme, and the picture area's size in CSS pixels. */
export interface ThumbnailLook {
  dark: boolean;
  width?: number;
  height?: number;
}

export interface ThumbnailRenderer {
  // Resolves with what the card shows for the document at `path` (as of `mtime` and `size`).
  load(
    path: string,
    version: { mtime?: number; size: number },
    signal: AbortSignal,
    look?: ThumbnailLook,
  ): Promise<ThumbnailState>;
}

export const THUMBNAIL_READS_IN_FLIGHT = 3;

// A document counts as readable when its text parses as a JSON object; the picture is a
// placeholder.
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
