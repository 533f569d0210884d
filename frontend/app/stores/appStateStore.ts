// What the running application is doing; kept in memory only.
import { create } from 'zustand';

export interface AppState {
  platform: string;
  appReady: boolean;
  showSettings: boolean;
  setPlatform(platform: string): void;
  setAppReady(ready: boolean): void;
  // Opens or closes the settings dialog.
  setShowSettings(show: boolean): void;
}

export const useAppStateStore = create<AppState>()((set) => ({
  platform: 'unknown',
  appReady: false,
  showSettings: false,
  setPlatform: (platform) => set({ platform }),
  setAppReady: (appReady) => set({ appReady }),
  setShowSettings: (showSettings) => set({ showSettings }),
}));
