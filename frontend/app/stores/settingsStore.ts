// The user's settings, kept in settings.json in the application-data folder.
import { z } from 'zod';
import { create } from 'zustand';
import { immer } from 'zustand/middleware/immer';
import { SETTINGS_FILE_NAME } from '../constants';
import { persistStore, type FieldSchemas, type StateStorage } from './persistence';
import { absolutePath } from './storedValues';

export const EXPORT_IMAGE_FORMATS = ['image/png', 'image/jpeg', 'image/webp', 'image/svg+xml'] as const;
export type ExportImageFormat = (typeof EXPORT_IMAGE_FORMATS)[number];

export interface ExportImageOptions {
  scale: number;
  dark: boolean;
  fillBackground: boolean;
  format: ExportImageFormat;
  margin: number;
}

export interface SettingsData {
  workspaceDir: string | null;
  darkMode: boolean;
  // Always equal to snapToGrid: the grid shows exactly while snapping to it is on.
  showGrid: boolean;
  snapToGrid: boolean;
  snapToObjects: boolean;
  showSidebar: boolean;
  exportImageOptions: ExportImageOptions;
}

export interface SettingsState extends SettingsData {
  setWorkspaceDir(dir: string | null): void;
  setDarkMode(on: boolean): void;
  toggleSnapToGrid(): void;
  toggleSnapToObjects(): void;
  setShowSidebar(show: boolean): void;
  setExportImageOptions(options: Partial<ExportImageOptions>): void;
}

export const DEFAULT_EXPORT_IMAGE_OPTIONS: Readonly<ExportImageOptions> = Object.freeze({
  scale: 1,
  dark: false,
  fillBackground: true,
  format: 'image/png',
  margin: 4,
});

export const DEFAULT_SETTINGS: Readonly<SettingsData> = Object.freeze({
  workspaceDir: null,
  darkMode: false,
  showGrid: false,
  snapToGrid: false,
  snapToObjects: false,
  showSidebar: true,
  exportImageOptions: DEFAULT_EXPORT_IMAGE_OPTIONS,
});

// The ranges the export dialog can produce, with room to spare; beyond them an export could ask
// for absurd sizes.
export const EXPORT_SCALE_RANGE = [0.1, 4] as const;
export const EXPORT_MARGIN_RANGE = [0, 256] as const;

const defaults = DEFAULT_EXPORT_IMAGE_OPTIONS;
// Each option falls back on its own, so one bad value does not discard the others.
const exportImageOptionsSchema = z.object({
  scale: z.number().min(EXPORT_SCALE_RANGE[0]).max(EXPORT_SCALE_RANGE[1]).catch(defaults.scale),
  dark: z.boolean().catch(defaults.dark),
  fillBackground: z.boolean().catch(defaults.fillBackground),
  format: z.enum(EXPORT_IMAGE_FORMATS).catch(defaults.format),
  margin: z.number().min(EXPORT_MARGIN_RANGE[0]).max(EXPORT_MARGIN_RANGE[1]).catch(defaults.margin),
});

export const settingsFields: FieldSchemas<SettingsState> = {
  workspaceDir: absolutePath.nullable(),
  darkMode: z.boolean(),
  showGrid: z.boolean(),
  snapToGrid: z.boolean(),
  snapToObjects: z.boolean(),
  showSidebar: z.boolean(),
  exportImageOptions: exportImageOptionsSchema,
};

export function createSettingsStore(storage: StateStorage) {
  const store = create<SettingsState>()(
    immer((set) => ({
      ...DEFAULT_SETTINGS,
      exportImageOptions: { ...DEFAULT_EXPORT_IMAGE_OPTIONS },
      setWorkspaceDir: (workspaceDir) => set({ workspaceDir }),
      setDarkMode: (darkMode) => set({ darkMode }),
      toggleSnapToGrid: () =>
        set((state) => {
          state.snapToGrid = !state.snapToGrid;
          state.showGrid = state.snapToGrid;
        }),
      toggleSnapToObjects: () =>
        set((state) => {
          state.snapToObjects = !state.snapToObjects;
        }),
      setShowSidebar: (showSidebar) => set({ showSidebar }),
      setExportImageOptions: (options) =>
        set((state) => {
          for (const key of Object.keys(options) as (keyof ExportImageOptions)[]) {
            if (key in state.exportImageOptions && options[key] !== undefined) {
              (state.exportImageOptions as Record<string, unknown>)[key] = options[key];
            }
          }
        }),
    })),
  );
  const persistence = persistStore(store, { name: SETTINGS_FILE_NAME, storage, fields: settingsFields });
  return Object.assign(store, { persistence });
}
