// Persistence for a store: loads the stored fields once, then writes the persisted fields after
// every change. Unlike zustand's own middleware it writes nothing before or during loading, checks
// every declared field with its schema, never lets a stored key replace an action, and keeps a
// stored value it cannot use aside instead of overwriting it.
import type { ZodType } from 'zod';
import { parsePersistedState, serializePersistedState } from './envelope';
import { corruptSuffix, type StateStorage } from './stateStorage';
import { writeQueueFor } from './writeQueue';

// The part of a store (zustand's vanilla API) that persistence needs.
export interface PersistableStore<S> {
  getState(): S;
  setState(partial: Partial<S>): void;
  subscribe(listener: (state: S, previous: S) => void): () => void;
}

export type FieldSchemas<S> = { readonly [K in keyof S]?: ZodType<S[K]> };

export interface PersistOptions<S> {
  name: string;
  storage: StateStorage;
  // The persisted fields, each with the schema a stored value must pass; a value that fails keeps
  // the field's current value. Stored fields the store does not know are kept and written back.
  fields: FieldSchemas<S>;
  maxBytes?: number;
}

export interface PersistHandle {
  readonly name: string;
  // Settles when the first load has finished, whatever its outcome; never rejects.
  readonly loaded: Promise<void>;
  hasHydrated(): boolean;
  rehydrate(): Promise<void>;
  // Resolves when every write started so far has finished.
  flush(): Promise<void>;
  // True when a stored value could not be read nor kept aside: nothing is written this run.
  isMemoryOnly(): boolean;
}

export const MAX_STORED_STATE_BYTES = 1024 * 1024;

// Keys that would reach an object's prototype when assigned.
const FORBIDDEN_KEYS = new Set(['__proto__', 'constructor', 'prototype']);

function utf8Length(text: string): number {
  return new TextEncoder().encode(text).byteLength;
}

export function persistStore<S extends object>(
  store: PersistableStore<S>,
  options: PersistOptions<S>,
): PersistHandle {
  const { name, storage, fields } = options;
  const maxBytes = options.maxBytes ?? MAX_STORED_STATE_BYTES;
  const queue = writeQueueFor(storage, name);
  const declared = new Set<string>(Object.keys(fields));
  const keptUnknown = new Set<string>();
  let hydrated = false;
  let memoryOnly = false;
  let applying = false;
  let changedWhileLoading = new Set<string>();
  let lastWritten: string | null = null;

  const schemaOf = (key: string): ZodType | undefined => (fields as Record<string, ZodType | undefined>)[key];

  function persistedFields(state: S): Record<string, unknown> {
    const out: Record<string, unknown> = {};
    for (const [key, value] of Object.entries(state)) {
      if (typeof value === 'function') continue;
      if (declared.has(key) || keptUnknown.has(key)) out[key] = value;
    }
    return out;
  }

  function write(state: S): void {
    if (memoryOnly) return;
    const text = serializePersistedState(persistedFields(state));
    if (text === lastWritten) return;
    lastWritten = text;
    queue.enqueue(text);
  }

  async function keepAside(reason: string): Promise<void> {
    if (!storage.keepAside) {
      memoryOnly = true;
      console.warn(
        `Stored state "${name}" is unusable (${reason}); it is left alone and changes stay in memory`,
      );
      return;
    }
    try {
      const where = await storage.keepAside(name, corruptSuffix());
      console.warn(`Stored state "${name}" is unusable (${reason}); kept aside as "${where}"`);
    } catch (error) {
      memoryOnly = true;
      console.warn(
        `Stored state "${name}" is unusable (${reason}) and could not be kept aside; changes stay in memory`,
        error,
      );
    }
  }

  function merge(stored: Record<string, unknown>): void {
    const current = store.getState() as Record<string, unknown>;
    const partial: Record<string, unknown> = {};
    for (const key of Object.keys(stored)) {
      const value = stored[key];
      if (FORBIDDEN_KEYS.has(key) || changedWhileLoading.has(key)) continue;
      const known = Object.prototype.hasOwnProperty.call(current, key);
      if (known && typeof current[key] === 'function') {
        console.warn(`Stored state "${name}": ignoring "${key}", which names an action`);
        continue;
      }
      const schema = schemaOf(key);
      if (schema) {
        const checked = schema.safeParse(value);
        if (checked.success) partial[key] = checked.data;
        else
          console.warn(
            `Stored state "${name}": "${key}" is invalid and keeps its default`,
            checked.error.issues,
          );
      } else if (!known) {
        keptUnknown.add(key);
        partial[key] = value;
      }
      // A known field that is not persisted (say a live document) is never taken from storage.
    }
    if (Object.keys(partial).length === 0) return;
    applying = true;
    try {
      store.setState(partial as Partial<S>);
    } finally {
      applying = false;
    }
  }

  // Applies a stored text; only keeping a value aside needs to wait.
  function apply(text: string | null): void | Promise<void> {
    if (text === null) return;
    if (text.length > maxBytes || utf8Length(text) > maxBytes)
      return keepAside(`larger than ${maxBytes} bytes`);
    const parsed = parsePersistedState(text);
    if (parsed.kind === 'corrupt') return keepAside(parsed.reason);
    if (parsed.kind === 'unsupported-version') {
      console.error(
        `Stored state "${name}" has version ${parsed.version}, which this program cannot read; defaults stay`,
      );
      return keepAside(`version ${parsed.version}`);
    }
    merge(parsed.state);
  }

  function finishLoading(): void {
    hydrated = true;
    // Changes made while loading are newer than the stored text: write them now.
    if (changedWhileLoading.size > 0) write(store.getState());
  }

  // A synchronous storage (local storage) is loaded before this returns.
  function load(): Promise<void> {
    hydrated = false;
    changedWhileLoading = new Set();
    // What storage holds may have changed since the last write.
    lastWritten = null;
    let text: string | null | Promise<string | null>;
    let pending: void | Promise<void> = undefined;
    try {
      text = storage.getItem(name);
    } catch (error) {
      text = Promise.reject(error);
    }
    if (text instanceof Promise)
      pending = text.then(apply, (error: unknown) => keepAside(`unreadable: ${String(error)}`));
    else {
      try {
        pending = apply(text);
      } catch (error) {
        console.error(`Loading stored state "${name}" failed`, error);
      }
    }
    if (!(pending instanceof Promise)) {
      finishLoading();
      return Promise.resolve();
    }
    return pending
      .catch((error: unknown) => console.error(`Loading stored state "${name}" failed`, error))
      .finally(finishLoading);
  }

  store.subscribe((state, previous) => {
    if (applying) return;
    if (!hydrated) {
      for (const key of Object.keys(state)) {
        if ((state as Record<string, unknown>)[key] !== (previous as Record<string, unknown>)[key])
          changedWhileLoading.add(key);
      }
      return;
    }
    write(state);
  });

  let current = load();
  const handle: PersistHandle = {
    name,
    loaded: current,
    hasHydrated: () => hydrated,
    rehydrate: () => {
      current = current.then(load);
      return current;
    },
    flush: () => queue.whenIdle(),
    isMemoryOnly: () => memoryOnly,
  };
  return handle;
}
