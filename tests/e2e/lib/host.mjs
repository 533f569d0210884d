// Calls host commands from inside the page, the way the front end does.

// Resolves with { ok, value } for JSON answers; byte answers come back as { ok, bytes: [..] }.
export function invoke(session, command, args = {}, options = undefined) {
  return session.executeAsync(
    `const [command, args, options, done] = arguments;
     window.__VELMO_IPC__.invoke(command, args, options).then(
       (value) => done(value instanceof Uint8Array ? { ok: true, bytes: Array.from(value) } : { ok: true, value }),
       (error) => done({ ok: false, value: error }));`,
    [command, args, options],
  );
}

// The page-side xorshift stream used to build large bodies on both sides of the bridge.
export const xorshiftSource = `function xorshiftBytes(size, seed) {
  const out = new Uint8Array(size);
  let x = seed >>> 0;
  for (let i = 0; i < size; i++) {
    x ^= x << 13; x >>>= 0; x ^= x >>> 17; x ^= x << 5; x >>>= 0;
    out[i] = x & 0xff;
  }
  return out;
}`;

export function xorshiftBytes(size, seed) {
  const out = new Uint8Array(size);
  let x = seed >>> 0;
  for (let i = 0; i < size; i++) {
    x ^= x << 13;
    x >>>= 0;
    x ^= x >>> 17;
    x ^= x << 5;
    x >>>= 0;
    out[i] = x & 0xff;
  }
  return out;
}

export function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}
