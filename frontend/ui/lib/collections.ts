/** The distinct values of a list in the order of their first appearance. */
export function unique<T>(values: readonly T[]): T[] {
  return [...new Set(values)];
}

/**
 * The one distinct value of a list, or the fallback when the list is empty or holds several. With
 * `deep`, values are compared by their JSON text and the result is a fresh copy parsed back from it.
 */
export function commonValue<T>(values: readonly T[], deep = false, fallback?: T): T | undefined {
  if (values.length === 0) return fallback;
  if (!deep) {
    const first = values[0] as T;
    return values.every((value) => Object.is(value, first)) ? first : fallback;
  }
  const texts = unique(values.map((value) => JSON.stringify(value)));
  if (texts.length !== 1) return fallback;
  const text = texts[0];
  // JSON.stringify(undefined) gives undefined: a list of undefined values has no JSON text to parse.
  return text === undefined ? undefined : (JSON.parse(text) as T);
}

/** A copy of a record without the keys whose value is undefined (null stays). */
export function dropUndefined<T extends object>(record: T): Partial<T> {
  const out: Partial<T> = {};
  for (const [key, value] of Object.entries(record)) {
    if (value !== undefined) (out as Record<string, unknown>)[key] = value;
  }
  return out;
}
