import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { z } from 'zod';
import { createStore } from 'zustand/vanilla';
import { parsePersistedState, serializePersistedState } from './envelope';
import { MAX_STORED_STATE_BYTES, persistStore } from './persist';
import { corruptSuffix, webStateStorage, type StateStorage } from './stateStorage';
import { FakeStorage, settle } from './testStorage';

interface Sample {
  label: string;
  count: number;
  nested: { a: number; b: boolean };
  live: object | null;
  setLabel(label: string): void;
  bump(): void;
}

const NAME = 'sample.json';

function sampleStore() {
  return createStore<Sample>()((set) => ({
    label: 'initial',
    count: 0,
    nested: { a: 1, b: false },
    live: null,
    setLabel: (label) => set({ label }),
    bump: () => set((s) => ({ count: s.count + 1 })),
  }));
}

const fields = {
  label: z.string(),
  count: z.number().int().min(0),
  nested: z.object({ a: z.number(), b: z.boolean() }),
};

function persisted(storage: StateStorage) {
  const store = sampleStore();
  const handle = persistStore(store, { name: NAME, storage, fields });
  return { store, handle };
}

const data = (store: ReturnType<typeof sampleStore>) => {
  const { setLabel: _s, bump: _b, ...rest } = store.getState();
  return rest;
};

beforeEach(() => {
  vi.spyOn(console, 'warn').mockImplementation(() => {});
  vi.spyOn(console, 'error').mockImplementation(() => {});
});
afterEach(() => vi.restoreAllMocks());

describe('the persisted envelope', () => {
  it('is compact JSON with state before version', () => {
    expect(serializePersistedState({ b: 1, a: [true, null], d: new Date(Date.UTC(2026, 0, 2)) })).toBe(
      '{"state":{"b":1,"a":[true,null],"d":"2026-01-02T00:00:00.000Z"},"version":0}',
    );
  });

  it.each([
    ['{"state":{"x":1},"version":0}', { kind: 'ok', state: { x: 1 } }],
    ['{"state":{"x":1}}', { kind: 'ok', state: { x: 1 } }],
    ['{"version":0}', { kind: 'ok', state: {} }],
    ['{"state":{"x":1},"version":1}', { kind: 'unsupported-version', version: 1 }],
    ['{"state":{},"version":"0"}', { kind: 'corrupt', reason: 'version is not a number' }],
    ['{"state":[1],"version":0}', { kind: 'corrupt', reason: 'state is not a record' }],
    ['[]', { kind: 'corrupt', reason: 'not a record' }],
    ['null', { kind: 'corrupt', reason: 'not a record' }],
  ])('reads %s', (text, expected) => {
    expect(parsePersistedState(text)).toEqual(expected);
  });

  it('reports text that is not JSON as corrupt', () => {
    expect(parsePersistedState('{"state":').kind).toBe('corrupt');
  });

  it('names a kept-aside value by the time, without colons', () => {
    expect(corruptSuffix(new Date(Date.UTC(2026, 11, 17, 9, 5, 7, 12)))).toBe(
      '.corrupt-2026-12-17T09-05-07.012Z',
    );
  });
});

describe('loading stored fields', () => {
  const defaults = { label: 'initial', count: 0, nested: { a: 1, b: false }, live: null };

  it.each([
    ['nothing stored', null, defaults],
    [
      'all fields valid',
      { label: 'x', count: 3, nested: { a: 2, b: true } },
      { label: 'x', count: 3, nested: { a: 2, b: true }, live: null },
    ],
    ['one field valid', { count: 5 }, { ...defaults, count: 5 }],
    ['an invalid field keeps its default', { label: 7, count: 2 }, { ...defaults, count: 2 }],
    ['a value outside its range keeps its default', { count: -1 }, defaults],
    [
      'a nested record replaces the initial one whole',
      { nested: { a: 9, b: true } },
      { ...defaults, nested: { a: 9, b: true } },
    ],
    ['an incomplete nested record is refused', { nested: { a: 9 } }, defaults],
    ['a field that is not persisted is never taken', { live: { evil: true } }, defaults],
    [
      'an unknown plain field is kept',
      { extra: { keep: [1, 'two'] } },
      { ...defaults, extra: { keep: [1, 'two'] } },
    ],
  ])('%s', async (_case, stored, expected) => {
    const storage = new FakeStorage(stored ? { [NAME]: JSON.stringify({ state: stored, version: 0 }) } : {});
    const { store, handle } = persisted(storage);
    await handle.loaded;
    expect(data(store)).toEqual(expected);
    expect(storage.writes).toEqual([]);
  });

  it.each(['setLabel', 'bump'])('never lets a stored key named %s replace the action', async (key) => {
    const storage = new FakeStorage({
      [NAME]: JSON.stringify({ state: { [key]: 'gotcha', count: 1 }, version: 0 }),
    });
    const { store, handle } = persisted(storage);
    await handle.loaded;
    expect(typeof store.getState()[key as 'bump']).toBe('function');
    expect(console.warn).toHaveBeenCalledWith(expect.stringContaining(`"${key}", which names an action`));
    store.getState().bump();
    expect(store.getState().count).toBe(2);
  });

  it('refuses keys that reach the prototype', async () => {
    const storage = new FakeStorage({
      [NAME]: '{"state":{"__proto__":{"polluted":true},"constructor":1,"count":4},"version":0}',
    });
    const { store, handle } = persisted(storage);
    await handle.loaded;
    expect(store.getState().count).toBe(4);
    expect((store.getState() as unknown as Record<string, unknown>).polluted).toBeUndefined();
    expect(({} as Record<string, unknown>).polluted).toBeUndefined();
    expect(Object.keys(store.getState())).not.toContain('constructor');
  });

  it('writes back unknown fields after the declared ones', async () => {
    const storage = new FakeStorage({ [NAME]: '{"state":{"zz":1,"label":"x"},"version":0}' });
    const { store, handle } = persisted(storage);
    await handle.loaded;
    store.getState().bump();
    await handle.flush();
    expect(storage.items.get(NAME)).toBe(
      '{"state":{"label":"x","count":1,"nested":{"a":1,"b":false},"zz":1},"version":0}',
    );
  });

  it('loads a synchronous storage before returning', () => {
    const local = new Map([[NAME, '{"state":{"label":"now"},"version":0}']]);
    const storage = webStateStorage({
      getItem: (k: string) => local.get(k) ?? null,
      setItem: (k: string, v: string) => void local.set(k, v),
      removeItem: (k: string) => void local.delete(k),
    } as Storage);
    const { store, handle } = persisted(storage);
    expect(handle.hasHydrated()).toBe(true);
    expect(store.getState().label).toBe('now');
  });

  it('reloads on rehydrate', async () => {
    const storage = new FakeStorage({ [NAME]: '{"state":{"count":1},"version":0}' });
    const { store, handle } = persisted(storage);
    await handle.loaded;
    storage.items.set(NAME, '{"state":{"count":7},"version":0}');
    await handle.rehydrate();
    expect(store.getState().count).toBe(7);
    expect(storage.writes).toEqual([]);
  });
});

describe('writing', () => {
  it('writes nothing before or during loading, then the changes made meanwhile', async () => {
    const storage = new FakeStorage({ [NAME]: '{"state":{"label":"stored","count":3},"version":0}' });
    storage.holdReads = true;
    const { store, handle } = persisted(storage);
    store.getState().setLabel('typed while loading');
    expect(handle.hasHydrated()).toBe(false);
    await settle();
    expect(storage.writes).toEqual([]);
    storage.finishRead();
    await handle.loaded;
    await handle.flush();
    // The newer change wins over the stored label; the stored count is taken.
    expect(store.getState()).toMatchObject({ label: 'typed while loading', count: 3 });
    expect(storage.writes).toEqual([
      '{"state":{"label":"typed while loading","count":3,"nested":{"a":1,"b":false}},"version":0}',
    ]);
  });

  it('writes nothing after loading until something changes', async () => {
    const storage = new FakeStorage({ [NAME]: '{"state":{"count":3},"version":0}' });
    const { handle } = persisted(storage);
    await handle.loaded;
    await settle();
    expect(storage.writes).toEqual([]);
  });

  it('writes after each change once loaded, skipping a repeat of the same text', async () => {
    const storage = new FakeStorage();
    const { store, handle } = persisted(storage);
    await handle.loaded;
    store.getState().bump();
    await handle.flush();
    store.setState({ live: {} });
    await handle.flush();
    store.getState().bump();
    await handle.flush();
    expect(storage.writes.map((w) => JSON.parse(w).state.count)).toEqual([1, 2]);
  });

  it('keeps one write in flight and coalesces to the newest state, in order', async () => {
    const storage = new FakeStorage();
    const { store, handle } = persisted(storage);
    await handle.loaded;
    storage.holdWrites = true;
    for (let i = 0; i < 21; i++) store.getState().bump();
    await settle();
    expect(storage.held).toHaveLength(1);
    storage.held.shift()!.finish();
    await settle();
    expect(storage.held).toHaveLength(1);
    storage.held.shift()!.finish();
    await handle.flush();
    expect(storage.maxInFlight).toBe(1);
    expect(storage.writes.map((w) => JSON.parse(w).state.count)).toEqual([1, 21]);
    expect(JSON.parse(storage.items.get(NAME)!).state.count).toBe(21);
  });

  it('shares one queue between two stores of the same name and storage', async () => {
    const storage = new FakeStorage();
    const first = persisted(storage);
    const second = persisted(storage);
    await Promise.all([first.handle.loaded, second.handle.loaded]);
    storage.holdWrites = true;
    first.store.getState().setLabel('one');
    second.store.getState().setLabel('two');
    await settle();
    expect(storage.held).toHaveLength(1);
    storage.held.shift()!.finish();
    await settle();
    storage.held.shift()!.finish();
    await first.handle.flush();
    expect(storage.maxInFlight).toBe(1);
    expect(JSON.parse(storage.items.get(NAME)!).state.label).toBe('two');
  });

  it('goes on after a failed write', async () => {
    const storage = new FakeStorage();
    const { store, handle } = persisted(storage);
    await handle.loaded;
    const setItem = storage.setItem.bind(storage);
    storage.setItem = vi.fn().mockRejectedValueOnce(new Error('disk full')).mockImplementation(setItem);
    store.getState().bump();
    await handle.flush();
    store.getState().bump();
    await handle.flush();
    expect(JSON.parse(storage.items.get(NAME)!).state.count).toBe(2);
  });
});

describe('an unusable stored value', () => {
  const big = '{"state":{"label":"' + 'x'.repeat(MAX_STORED_STATE_BYTES) + '"},"version":0}';

  it.each([
    ['text that is not JSON', 'garbage{'],
    ['a record of another version', '{"state":{"count":9},"version":1}'],
    ['a state that is not a record', '{"state":"x","version":0}'],
    ['a text over 1 MiB', big],
  ])('%s is kept aside, defaults stay and the next change writes a new file', async (_case, text) => {
    const storage = new FakeStorage({ [NAME]: text });
    const { store, handle } = persisted(storage);
    await handle.loaded;
    expect(store.getState().count).toBe(0);
    const kept = storage.keptAside(NAME);
    expect(kept).toHaveLength(1);
    expect(storage.items.get(kept[0]!)).toBe(text);
    store.getState().bump();
    await handle.flush();
    expect(storage.items.get(NAME)).toBe(
      '{"state":{"label":"initial","count":1,"nested":{"a":1,"b":false}},"version":0}',
    );
    expect(storage.items.get(kept[0]!)).toBe(text);
  });

  it('logs an error for another version', async () => {
    const { handle } = persisted(new FakeStorage({ [NAME]: '{"state":{},"version":2}' }));
    await handle.loaded;
    expect(console.error).toHaveBeenCalledWith(expect.stringContaining('version 2'));
  });

  it('an unreadable value is kept aside', async () => {
    const storage = new FakeStorage({ [NAME]: '{"state":{"count":2},"version":0}' });
    storage.readError = new Error('permission denied');
    const { handle } = persisted(storage);
    await handle.loaded;
    expect(storage.keptAside(NAME)).toHaveLength(1);
    expect(handle.isMemoryOnly()).toBe(false);
  });

  it.each([
    ['keeping aside fails', (s: FakeStorage) => void (s.keepAsideError = new Error('read-only'))],
    [
      'the storage cannot keep aside',
      (s: FakeStorage) => void ((s as { keepAside?: unknown }).keepAside = undefined),
    ],
  ])('when %s, changes stay in memory and the stored text is untouched', async (_case, breakIt) => {
    const storage = new FakeStorage({ [NAME]: 'garbage{' });
    breakIt(storage);
    const { store, handle } = persisted(storage);
    await handle.loaded;
    store.getState().bump();
    await handle.flush();
    expect(handle.isMemoryOnly()).toBe(true);
    expect(store.getState().count).toBe(1);
    expect(storage.writes).toEqual([]);
    expect(storage.items.get(NAME)).toBe('garbage{');
  });
});
