// The one check for every name a user types for a document or a folder, before it becomes a path.
import { dirname, join, normalize } from './posixPath';

export const MAX_NAME_BYTES = 255;

export type NameCheck = { ok: true; name: string } | { ok: false; reason: string };

const encoder = new TextEncoder();

// NUL and the other C0 controls, DEL and the C1 controls.
function hasControlCharacter(text: string): boolean {
  for (let i = 0; i < text.length; i++) {
    const code = text.charCodeAt(i);
    if (code <= 0x1f || (code >= 0x7f && code <= 0x9f)) return true;
  }
  return false;
}

// `extension` is what the file will carry on disk (".velmo" for documents, "" for folders); the
// byte limit counts it.
export function validateName(typed: string, extension = ''): NameCheck {
  const name = typed.trim();
  if (name === '') return { ok: false, reason: 'The name cannot be empty' };
  if (name === '.' || name === '..') return { ok: false, reason: 'The name cannot be "." or ".."' };
  if (name.includes('/')) return { ok: false, reason: 'The name cannot contain "/"' };
  if (hasControlCharacter(name)) return { ok: false, reason: 'The name cannot contain control characters' };
  if (name.startsWith('.')) return { ok: false, reason: 'The name cannot begin with "."' };
  if (encoder.encode(name + extension).length > MAX_NAME_BYTES)
    return { ok: false, reason: 'The name is too long' };
  return { ok: true, name };
}

// The path of a child named by the user inside `folder`, or the reason it is refused. The joined
// result must have exactly `folder` as its parent.
export function childPath(
  folder: string,
  typed: string,
  extension = '',
): { ok: true; path: string } | { ok: false; reason: string } {
  const check = validateName(typed, extension);
  if (!check.ok) return check;
  const path = join(folder, check.name + extension);
  if (normalize(dirname(path)) !== normalize(folder))
    return { ok: false, reason: 'The name must stay inside its folder' };
  return { ok: true, path };
}
