// A stand-in for a canvas 2D context, for the wasm module under Node: every drawing call is recorded as
// [name, ...args]; text measures 7 units per character with fixed font metrics.
// Node has no Path2D; the replay only needs to hand one to the context.
/** @type {any} */ (globalThis).Path2D ??= class Path2D {
  /** @param {string} text */
  constructor(text) {
    this.text = text;
  }
};

export const contextMethods = [
  'save',
  'restore',
  'translate',
  'rotate',
  'scale',
  'beginPath',
  'moveTo',
  'lineTo',
  'bezierCurveTo',
  'arc',
  'arcTo',
  'rect',
  'closePath',
  'stroke',
  'fill',
  'fillRect',
  'clip',
  'setLineDash',
  'fillText',
  'drawImage',
];

export const measureBySevens = (/** @type {string} */ text) => ({
  width: 7 * text.length,
  fontBoundingBoxAscent: 11,
  fontBoundingBoxDescent: 4,
  actualBoundingBoxAscent: 9,
  actualBoundingBoxDescent: 2,
});

/**
 * @param {{ recordWrites?: boolean, pathsAsText?: boolean }} [options]
 *   recordWrites: property writes are recorded too, as [`${key}=`, value];
 *   pathsAsText: a Path2D argument is recorded as the path text it was made from.
 */
export function recordingContext({ recordWrites = false, pathsAsText = false } = {}) {
  /** @type {any[][]} */
  const calls = [];
  /** @type {Record<string, any>} */
  const target = { measureText: measureBySevens };
  const asRecorded = (/** @type {any} */ a) =>
    pathsAsText && a instanceof Path2D ? /** @type {any} */ (a).text : a;
  for (const name of contextMethods)
    target[name] = (/** @type {any[]} */ ...args) => calls.push([name, ...args.map(asRecorded)]);
  const ctx = new Proxy(target, {
    set(obj, key, value) {
      if (recordWrites) calls.push([`${String(key)}=`, value]);
      return true;
    },
  });
  return { ctx, calls };
}
