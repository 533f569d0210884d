// The faces the page has loaded; set once by start-up, in memory only.
import { create } from 'zustand';
import type { FontFaceInfo } from './fontFaceInfo';
import { fontLoadDescriptor } from './fontFaceRules';

// Latin, digits, Hangul, Chinese, Hiragana and two emoji (one with a skin-tone modifier): the
// loader fetches every part of a face this text needs.
export const FONT_SAMPLE_TEXT = 'Eng123한글中文ひらがな🙂🙏🏻';

// The page's font loader (document.fonts), replaceable in tests.
export interface FontLoader {
  load(font: string, text?: string): Promise<unknown[]>;
}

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

  // All faces load at once; any failure fails the whole fetch and leaves the store unchanged. A
  // load that matched no face at all also counts as a failure: its rule was never declared.
  fetchFonts: async (faces, loader = document.fonts) => {
    await Promise.all(
      faces.map(async (face) => {
        const descriptor = fontLoadDescriptor(face);
        const loaded = await loader.load(descriptor, FONT_SAMPLE_TEXT);
        if (loaded.length === 0) throw new Error(`No font face matched ${descriptor}`);
      }),
    );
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
