// The path lists of the recents and favourites: checked when loaded, changed by pure functions.
import { z } from 'zod';
import { isAbsolute } from '../files/posixPath';

// A stored list keeps only absolute paths without NUL, each once (first occurrence), at most `max`.
export function pathListSchema(max: number) {
  return z.array(z.unknown()).transform((items) => {
    const seen = new Set<string>();
    const out: string[] = [];
    for (const item of items) {
      if (out.length >= max) break;
      if (typeof item !== 'string' || !isAbsolute(item) || item.includes('\u0000') || seen.has(item))
        continue;
      seen.add(item);
      out.push(item);
    }
    return out;
  });
}

export const putFirst = (list: readonly string[], path: string, max = Infinity) =>
  [path, ...list.filter((p) => p !== path)].slice(0, max);

export const without = (list: readonly string[], path: string) => list.filter((p) => p !== path);

export const replaceItem = (list: readonly string[], oldPath: string, newPath: string) =>
  list.map((p) => (p === oldPath ? newPath : p));

// For a folder that moved: the folder itself and everything under it (whole names: /w/A does not
// cover /w/AB).
export function replacePrefix(
  list: readonly string[],
  oldPath: string,
  newPath: string,
  separator: string,
): string[] {
  return list.map((p) =>
    p === oldPath || p.startsWith(oldPath + separator) ? newPath + p.slice(oldPath.length) : p,
  );
}
