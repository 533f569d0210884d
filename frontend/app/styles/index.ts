// The page's style store, over local storage (in memory when the page has none).
import { webStateStorage, type StateStorage } from '../stores/persistence';
import { createStyleStore } from './styleStore';

function pageStorage(): StateStorage {
  try {
    if (typeof localStorage !== 'undefined') return webStateStorage(localStorage);
  } catch {
    // fall through
  }
  const memory = new Map<string, string>();
  return {
    getItem: (name) => memory.get(name) ?? null,
    setItem: (name, value) => void memory.set(name, value),
    removeItem: (name) => void memory.delete(name),
  };
}

export const styleStore = createStyleStore(pageStorage());
export { createStyleStore, pickStyleProps } from './styleStore';
