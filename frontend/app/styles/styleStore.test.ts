import { readFileSync } from 'node:fs';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { StateStorage } from '../stores/persistence';
import { DEFAULT_STYLES, LINE_END_TYPES } from './styleSchema';
import { createStyleStore, pickStyleProps, STYLES_STORAGE_KEY } from './styleStore';

// The page's local storage: synchronous.
function memoryStorage(initial?: string) {
  const items = new Map<string, string>(initial === undefined ? [] : [[STYLES_STORAGE_KEY, initial]]);
  const storage: StateStorage = {
    getItem: (name) => items.get(name) ?? null,
    setItem: (name, value) => void items.set(name, value),
    removeItem: (name) => void items.delete(name),
  };
  return { storage, items };
}

const stored = (state: object) => JSON.stringify({ state, version: 0 });

beforeEach(() => {
  vi.spyOn(console, 'warn').mockImplementation(() => {});
  vi.spyOn(console, 'error').mockImplementation(() => {});
});
afterEach(() => vi.restoreAllMocks());

describe('pickStyleProps', () => {
  it.each([
    [
      'keeps listed keys in list order',
      { opacity: 0.5, fillColor: '$red9', x: 1 },
      ['fillColor', 'opacity'],
      [],
      { fillColor: '$red9', opacity: 0.5 },
    ],
    [
      'drops excluded keys',
      { fillColor: '$red9', strokeWidth: 3 },
      ['fillColor', 'strokeWidth'],
      ['fillColor'],
      { strokeWidth: 3 },
    ],
    [
      'never remembers no stroke or no opacity',
      { strokeWidth: 0, opacity: 0 },
      ['strokeWidth', 'opacity'],
      [],
      {},
    ],
    [
      'never remembers transparent colours',
      { strokeColor: '$transparent', fillColor: '$transparent', fontColor: '$transparent' },
      ['strokeColor', 'fillColor', 'fontColor'],
      [],
      {},
    ],
    ['skips undefined values', { fillColor: undefined }, ['fillColor'], [], {}],
  ])('%s', (_name, props, keys, exclude, expected) => {
    const picked = pickStyleProps(props, keys, exclude);
    expect(picked).toEqual(expected);
    expect(Object.keys(picked)).toEqual(Object.keys(expected));
  });
});

describe('StyleStore', () => {
  it.each([
    [
      'a red fill chosen with the rectangle tool',
      'Rectangle',
      { fillColor: '$red9' },
      { Rectangle: '$red9', Ellipse: '$red9', Text: '$transparent', Frame: '$transparent' },
    ],
    [
      'a text background',
      'Text',
      { fillColor: '$blue3' },
      { Rectangle: '$background', Text: '$blue3', Frame: '$blue3' },
    ],
    [
      'a connector fill is never remembered',
      'Connector',
      { fillColor: '$red9' },
      { Rectangle: '$background', Connector: '$background' },
    ],
    [
      'a mixed selection writes the common group',
      undefined,
      { fillColor: '$green9' },
      { Rectangle: '$green9', Line: '$green9' },
    ],
  ])('fill: %s', (_name, type, props, expected) => {
    const store = createStyleStore(memoryStorage().storage);
    store.getState().setStyleProps(type, props);
    for (const [shape, fill] of Object.entries(expected))
      expect(store.getState().getStyleProps(shape).fillColor, shape).toBe(fill);
  });

  it.each([
    ['Freehand', { strokeWidth: 8, strokeColor: '$foreground', fillStyle: 'solid' }],
    ['Highlighter', { strokeWidth: 28, strokeColor: '$yellow9', opacity: 0.5, fillStyle: undefined }],
    ['Connector', { headEndType: 'arrow', strokeWidth: 2 }],
    ['Image', { corners: [0, 0, 0, 0], strokeWidth: undefined }],
    ['Group', {}],
  ])('a new %s starts with its merged groups', (type, expected) => {
    const props = createStyleStore(memoryStorage().storage).getState().getStyleProps(type);
    for (const [key, value] of Object.entries(expected)) expect(props[key], key).toEqual(value);
    if (type === 'Group') expect(props).toEqual({});
  });

  it('writes the whole record compactly, groups in order, after a change', async () => {
    const { storage, items } = memoryStorage();
    const store = createStyleStore(storage);
    store.getState().setStyleProps('Line', { tailEndType: 'triangle', strokeWidth: 4 });
    await store.persistence.flush();
    const text = items.get(STYLES_STORAGE_KEY) ?? '';
    const record = JSON.parse(text) as { state: Record<string, Record<string, unknown>>; version: number };
    expect(Object.keys(record.state)).toEqual(Object.keys(DEFAULT_STYLES));
    expect(record.state.lineStyle).toEqual({ headEndType: 'flat', tailEndType: 'triangle' });
    expect(record.state.commonStyle?.strokeWidth).toBe(4);
    expect(text).not.toMatch(/\s/);
  });

  it('restores a stored record at once and repairs a tampered one', () => {
    const tampered = stored({
      commonStyle: { fillColor: '$red9', strokeWidth: -5, opacity: '1', roughness: 2, onload: 'x' },
      textStyle: { fontFamily: "Inter'; } body { display:none", fontSize: 24, horzAlign: 'justify' },
      lineStyle: 'not a group',
      imageStyle: { corners: [1, 2, 3] },
      freehandStyle: { strokeColor: 'url(javascript:alert(1))', thinning: 0.5 },
    });
    const store = createStyleStore(memoryStorage(tampered).storage);
    const s = store.getState();
    expect(s.commonStyle).toEqual({ ...DEFAULT_STYLES.commonStyle, fillColor: '$red9', roughness: 2 });
    expect(s.textStyle).toEqual({ ...DEFAULT_STYLES.textStyle, fontSize: 24 });
    expect(s.lineStyle).toEqual(DEFAULT_STYLES.lineStyle);
    expect(s.imageStyle).toEqual(DEFAULT_STYLES.imageStyle);
    expect(s.freehandStyle).toEqual({ ...DEFAULT_STYLES.freehandStyle, thinning: 0.5 });
  });

  it('refuses values a group may not hold when they come from a change', () => {
    const store = createStyleStore(memoryStorage().storage);
    store
      .getState()
      .setStyleProps('Rectangle', { strokeWidth: Number.NaN, fillColor: 'red; x', roughness: 3 });
    expect(store.getState().commonStyle).toEqual({ ...DEFAULT_STYLES.commonStyle, roughness: 3 });
  });
});

describe('line-end kinds', () => {
  it("are the engine's table, in its order", () => {
    const source = readFileSync(new URL('../../engine/gen/constants.json', import.meta.url), 'utf8');
    const table = (JSON.parse(source) as { enums: { LineEndType: [string, string][] } }).enums.LineEndType;
    expect(LINE_END_TYPES).toEqual(table.map(([, value]) => value));
  });
});
