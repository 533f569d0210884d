// "/" path arithmetic done in the page, with the same results as the host's path commands (an
// end-to-end table compares the two): a listing would otherwise pay several bridge round trips per
// entry just to split names.

function names(path: string): string[] {
  return path.split('/').filter((part) => part !== '');
}

function lastName(path: string): string {
  const parts = names(path);
  while (parts.length > 0 && parts[parts.length - 1] === '.') parts.pop();
  const last = parts[parts.length - 1];
  return last === undefined || last === '..' ? '' : last;
}

export const isAbsolute = (path: string) => path.startsWith('/');

// Appends each part in turn; an absolute part replaces what came before; empty parts are skipped.
export function join(...parts: string[]): string {
  let out = '';
  for (const part of parts) {
    if (part === '') continue;
    if (isAbsolute(part) || out === '') out = part;
    else out += (out.endsWith('/') ? '' : '/') + part;
  }
  return out;
}

// Resolves ".", ".." and repeated separators lexically; ".." stops at the root.
export function normalize(path: string): string {
  const absolute = isAbsolute(path);
  const kept: string[] = [];
  for (const name of names(path)) {
    if (name === '.') continue;
    if (name === '..') {
      if (kept.length > 0 && kept[kept.length - 1] !== '..') kept.pop();
      else if (!absolute) kept.push(name);
      continue;
    }
    kept.push(name);
  }
  const out = (absolute ? '/' : '') + kept.join('/');
  return out === '' ? '.' : out;
}

export function dirname(path: string): string {
  const parts = names(path);
  while (parts.length > 0 && parts[parts.length - 1] === '.') parts.pop();
  if (parts.length === 0) throw new Error('path does not have a parent');
  parts.pop();
  return (isAbsolute(path) ? '/' : '') + parts.join('/');
}

export function basename(path: string): string {
  const name = lastName(path);
  if (name === '') throw new Error('path does not have a basename');
  return name;
}

// The text after the last dot of the last name, without the dot; a name that only starts with a
// dot has none.
export function extname(path: string): string {
  const name = lastName(path);
  const dot = name.lastIndexOf('.');
  if (name === '' || dot <= 0) throw new Error('path does not have an extension');
  return name.slice(dot + 1);
}

// Whether `path` is `root` or lies under it, comparing whole folder names after normalisation:
// "/wx/a" is not inside "/w". Both must be absolute.
export function isInside(root: string, path: string): boolean {
  if (!isAbsolute(root) || !isAbsolute(path)) return false;
  const base = normalize(root);
  const target = normalize(path);
  if (target === base) return true;
  return target.startsWith(base === '/' ? '/' : base + '/');
}

// `path` relative to `root` when it lies inside it (empty for the root itself); otherwise `path`
// unchanged.
export function relativePath(root: string | null | undefined, path: string): string {
  if (!root || !isInside(root, path)) return path;
  const base = normalize(root);
  const target = normalize(path);
  return target === base ? '' : target.slice(base === '/' ? 1 : base.length + 1);
}
