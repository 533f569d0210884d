// The shortcut text of each command, for tooltips; filled once at start-up from the keymap.
import { create } from 'zustand';

export interface KeyHintState {
  formattedKeys: ReadonlyMap<string, string>;
  setFormattedKeys(keys: ReadonlyMap<string, string>): void;
}

export const useKeyHintStore = create<KeyHintState>()((set) => ({
  formattedKeys: new Map(),
  setFormattedKeys: (formattedKeys) => set({ formattedKeys: new Map(formattedKeys) }),
}));
