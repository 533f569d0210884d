// Where a persisted store keeps its text. Any key-value store of texts fits: files in the
// application-data folder, the web view's local storage, an in-memory fake in tests.

export interface StateStorage {
  // The stored text, or null when there is none. Throws when something is stored but cannot be
  // read: the caller must then not overwrite it.
  getItem(name: string): string | null | Promise<string | null>;
  setItem(name: string, value: string): void | Promise<void>;
  removeItem(name: string): void | Promise<void>;
  // Moves an unusable stored value out of the way and answers where it went. Storages without it
  // cannot protect such a value, so the store keeps its state in memory for the run instead.
  keepAside?(name: string, suffix: string): Promise<string>;
}

// Suffix for a value kept aside: ".corrupt-" and the UTC time without colons (valid in file names).
export function corruptSuffix(now: Date = new Date()): string {
  return `.corrupt-${now.toISOString().replace(/:/g, '-')}`;
}

// The web view's local storage (synchronous).
export function webStateStorage(storage: Storage): StateStorage {
  return {
    getItem: (name) => storage.getItem(name),
    setItem: (name, value) => storage.setItem(name, value),
    removeItem: (name) => storage.removeItem(name),
    keepAside: async (name, suffix) => {
      const value = storage.getItem(name);
      const target = name + suffix;
      if (value !== null) storage.setItem(target, value);
      storage.removeItem(name);
      return target;
    },
  };
}
