// The faces the page declares, set by start-up, and whether all of them have loaded; in memory only.
import { create } from 'zustand';
import type { FontFaceInfo } from './fontFaceInfo';
import { loadFaces, type FontLoader } from './loadFaces';

export { FONT_SAMPLE_TEXT, type FontLoader } from './loadFaces';

export interface FontState {
  fonts: FontFaceInfo[];
  fetched: boolean;
  fetchFonts(faces: readonly FontFaceInfo[], loader?: FontLoader): Promise<void>;
  addFonts(faces: readonly Partial<FontFaceInfo>[]): void;
  getFamilies(builtin?: boolean): string[];
  getDeprecatedFamilies(): string[];
  getFontWeights(family: string): number[];
}

const distinct = <T>(values: T[]) => [...new Set(values)];

export const useFontStore = create<FontState>()((set, get) => ({
  fonts: [],
  fetched: false,

  // All faces load at once; any failure fails the whole fetch and leaves the store unchanged.
  fetchFonts: async (faces, loader = document.fonts) => {
    await loadFaces(faces, loader);
    set({ fonts: [...faces], fetched: true });
  },

  addFonts: (faces) =>
    set((state) => ({
      fonts: [
        ...state.fonts,
        ...faces.map(
          (face) =>
            ({
              ...face,
              style: face.style ?? 'normal',
              weight: face.weight ?? 400,
              builtin: face.builtin ?? false,
            }) as FontFaceInfo,
        ),
      ],
    })),

  getFamilies: (builtin = true) =>
    distinct(
      get()
        .fonts.filter((f) => f.builtin === builtin)
        .map((f) => f.family),
    ),

  getDeprecatedFamilies: () =>
    distinct(
      get()
        .fonts.filter((f) => f.deprecated)
        .map((f) => f.family),
    ),

  // Sorted by decimal text, which is the numeric order for three-digit weights.
  getFontWeights: (family) =>
    distinct(
      get()
        .fonts.filter((f) => f.family === family)
        .map((f) => f.weight),
    ).sort((a, b) => (String(a) < String(b) ? -1 : String(a) > String(b) ? 1 : 0)),
}));
