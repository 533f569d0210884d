// The hostile document texts of hostile-documents.json for JavaScript harnesses (the wasm test
// under Node and the window check). Functions here are self-contained: the window check sends
// their source into the page.

/**
 * The text of a case: a string, or parts (strings, {repeat, count}, {bytes: hex}); bytes are
 * decoded as a file's text would be, malformed sequences as U+FFFD.
 * @param {string | Array<string | {repeat?: string, count?: number, bytes?: string}>} spec
 * @returns {string}
 */
export function hostileText(spec) {
  if (typeof spec === 'string') return spec;
  return spec
    .map((part) => {
      if (typeof part === 'string') return part;
      if (part.repeat !== undefined) return part.repeat.repeat(part.count ?? 0);
      const hex = part.bytes ?? '';
      const bytes = new Uint8Array(hex.length / 2);
      for (let i = 0; i < bytes.length; i += 1) bytes[i] = parseInt(hex.slice(2 * i, 2 * i + 2), 16);
      return new TextDecoder('utf-8').decode(bytes);
    })
    .join('');
}

/**
 * Whether actual is expected with each "<id>" standing for one new object id.
 * @param {string} expected
 * @param {string} actual
 * @returns {boolean}
 */
export function matchesWithNewIds(expected, actual) {
  const pieces = expected.split('<id>');
  let at = 0;
  for (let i = 0; i < pieces.length; i += 1) {
    const piece = /** @type {string} */ (pieces[i]);
    if (!actual.startsWith(piece, at)) return false;
    at += piece.length;
    if (i === pieces.length - 1) return at === actual.length;
    if (!/^[A-Za-z0-9_-]{21}/.test(actual.slice(at, at + 21))) return false;
    at += 21;
  }
  return false;
}
