// The application's stores, created when the front end loads.
import { FileStateStorage, webStateStorage, type StateStorage } from './persistence';
import { createEditorStore } from './editorStore';
import { createSettingsStore } from './settingsStore';

export { useAppStateStore } from './appStateStore';

// Local storage can be missing or refused (private mode, a page without an origin): then the
// editor record lives in memory.
function localStateStorage(): StateStorage {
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

export const fileStateStorage = new FileStateStorage();
export const useSettingsStore = createSettingsStore(fileStateStorage);
export const useEditorStore = createEditorStore(localStateStorage());
