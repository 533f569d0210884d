import { describe, expect, it } from 'vitest';
import { mergeClassNames } from './classNames';
import { commonValue, dropUndefined, unique } from './collections';
import { imageFormatExtension } from './imageFormat';
import { formatRelativeTime } from './relativeTime';
import { kebabToTitleCase } from './text';

describe('mergeClassNames', () => {
  it.each([
    [['px-2 py-1', 'px-4'], 'py-1 px-4'],
    [['h-9', false, undefined, '', 'h-7'], 'h-7'],
    [[['a', ['b']], { c: true, d: false }], 'a b c'],
    [['bg-primary text-sm', 'bg-accent/50'], 'text-sm bg-accent/50'],
  ] as const)('%j → %s', (args, expected) => {
    expect(mergeClassNames(...(args as unknown as string[]))).toBe(expected);
  });
});

describe('collections', () => {
  it('unique keeps the order of first appearance', () => {
    expect(unique([3, 1, 3, 2, 1])).toEqual([3, 1, 2]);
    expect(unique([])).toEqual([]);
  });

  it.each([
    { values: [], deep: false, fallback: 7, expected: 7 },
    { values: [2, 2], deep: false, fallback: undefined, expected: 2 },
    { values: [2, 4], deep: false, fallback: 9, expected: 9 },
    { values: [null, null], deep: false, fallback: 1, expected: null },
    { values: [NaN, NaN], deep: false, fallback: 1, expected: NaN },
  ])('commonValue($values) = $expected', ({ values, deep, fallback, expected }) => {
    expect(commonValue<number | null>(values, deep, fallback)).toEqual(expected);
  });

  it('commonValue with deep compares JSON text and returns a fresh copy', () => {
    const a = [3, 4];
    const b = [3, 4];
    const result = commonValue([a, b], true);
    expect(result).toEqual([3, 4]);
    expect(result).not.toBe(a);
    expect(result).not.toBe(b);
    // Without deep, equal lists are still different values.
    expect(commonValue([a, b], false, [0])).toEqual([0]);
    expect(commonValue([[1], [2]], true, [])).toEqual([]);
  });

  it('dropUndefined removes undefined but keeps null and falsy values', () => {
    expect(dropUndefined({ a: 1, b: undefined, c: null, d: 0, e: '' })).toEqual({
      a: 1,
      c: null,
      d: 0,
      e: '',
    });
    expect(Object.keys(dropUndefined({ b: undefined }))).toEqual([]);
  });
});

describe('formatRelativeTime', () => {
  const now = Date.UTC(2026, 5, 1, 12, 0, 0);
  const s = 1000;
  const min = 60 * s;
  const h = 60 * min;
  const d = 24 * h;
  it.each([
    [now - 10 * s, 'a few seconds ago'],
    [now - 60 * s, 'a minute ago'],
    [now - 5 * min, '5 minutes ago'],
    [now - 60 * min, 'an hour ago'],
    [now - 3 * h, '3 hours ago'],
    [now - 1 * d, 'a day ago'],
    [now - 4 * d, '4 days ago'],
    [now - 30 * d, 'a month ago'],
    [now - 90 * d, '3 months ago'],
    [now - 365 * d, 'a year ago'],
    [now - 3 * 365 * d, '3 years ago'],
    [now + 2 * h, 'in 2 hours'],
    [now + 10 * s, 'in a few seconds'],
  ])('%d → %s', (time, expected) => {
    expect(formatRelativeTime(new Date(time), now)).toBe(expected);
  });

  it('gives an empty text for a time that is not a valid date', () => {
    expect(formatRelativeTime(new Date(NaN), now)).toBe('');
    expect(formatRelativeTime('not a date', now)).toBe('');
    expect(formatRelativeTime(Number.POSITIVE_INFINITY, now)).toBe('');
  });
});

describe('text helpers', () => {
  it.each([
    ['crowfoot-only-one', 'Crowfoot Only One'],
    ['flat', 'Flat'],
    ['solid-arrow', 'Solid Arrow'],
    ['', ''],
    ['a--b', 'A  B'],
  ])('kebabToTitleCase(%j) = %j', (input, expected) => {
    expect(kebabToTitleCase(input)).toBe(expected);
  });

  it.each([
    ['image/png', 'png'],
    ['image/jpeg', 'jpg'],
    ['image/webp', 'webp'],
    ['image/svg+xml', 'svg'],
    ['image/gif', 'unknown'],
    ['toString', 'unknown'],
    [undefined, 'unknown'],
  ])('imageFormatExtension(%j) = %j', (format, expected) => {
    expect(imageFormatExtension({ format })).toBe(expected);
  });
});
