// Pictures already drawn, kept for cards shown again (a folder opened anew, a view switched back),
// so they are not read and drawn a second time: the most recently used few, by document version,
// theme and picture size. Failures and drawings given up are never kept. A kept picture is one
// canvas element: it is shown by one card at a time, as only one folder view is shown at once.
import type { ThumbnailRenderer, ThumbnailState } from './thumbnails';

export const KEPT_PICTURES = 100;

export function keepPictures(renderer: ThumbnailRenderer, capacity = KEPT_PICTURES): ThumbnailRenderer {
  // Least recently used first (a Map keeps the order of insertion).
  const kept = new Map<string, ThumbnailState>();
  return {
    async load(path, version, signal, look) {
      const key = JSON.stringify([
        path,
        version.mtime ?? null,
        version.size,
        look?.dark ?? false,
        look?.width ?? null,
        look?.height ?? null,
      ]);
      const found = kept.get(key);
      if (found) {
        kept.delete(key);
        kept.set(key, found);
        return found;
      }
      const state = await renderer.load(path, version, signal, look);
      if (state.status === 'ready' && state.picture) {
        kept.set(key, state);
        for (const oldest of kept.keys()) {
          if (kept.size <= capacity) break;
          kept.delete(oldest);
        }
      }
      return state;
    },
  };
}
