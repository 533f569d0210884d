import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
// @ts-expect-error the build script is plain JavaScript
import { fontFiles } from '../../scripts/fonts.mjs';
import { builtinFonts } from './builtinFonts';
import type { FontFaceInfo } from './fontFaceInfo';
import {
  escapeCssString,
  fontLoadDescriptor,
  injectFontFaces,
  toFontFaceCss,
  toFontFaceRule,
} from './fontFaceRules';
import { FONT_SAMPLE_TEXT, useFontStore, type FontLoader } from './fontStore';
import { isInterfaceFace, loadAllFaces, loadFacesInTime, onFontFacesLoaded, setupFonts } from './setupFonts';

const inter400: FontFaceInfo = {
  category: 'sans',
  family: 'Inter',
  style: 'normal',
  weight: 400,
  src: './fonts/Inter-Regular.ttf',
  builtin: true,
};
const initialFontState = useFontStore.getState();

beforeEach(() => {
  useFontStore.setState(initialFontState, true);
  vi.spyOn(console, 'error').mockImplementation(() => {});
});
afterEach(() => vi.restoreAllMocks());

describe('builtinFonts', () => {
  it('holds 70 faces, first and last as fixed', () => {
    expect(builtinFonts).toHaveLength(70);
    expect(JSON.stringify(builtinFonts[0])).toBe(
      '{"category":"sans","family":"Archivo","style":"normal","weight":100,"src":"./fonts/Archivo-Thin.ttf","builtin":true}',
    );
    expect(builtinFonts[69]).toMatchObject({
      family: 'Quillaine',
      style: 'italic',
      weight: 700,
      src: './fonts/Quillaine-BoldItalic.ttf',
    });
  });

  it.each([
    ['Archivo', 'sans', 18, ['Archivo-Thin', 'Archivo-ThinItalic', 'Archivo-ExtraLight']],
    ['Inter', 'sans', 18, ['Inter-Thin', 'Inter-ThinItalic', 'Inter-ExtraLight']],
    ['Newsreader', 'serif', 14, ['Newsreader-ExtraLight', 'Newsreader-ExtraLightItalic', 'Newsreader-Light']],
    [
      'JetBrains Mono',
      'mono',
      16,
      ['JetBrainsMono-Thin', 'JetBrainsMono-ThinItalic', 'JetBrainsMono-ExtraLight'],
    ],
    [
      'Quillaine',
      'hand',
      4,
      ['Quillaine-Regular', 'Quillaine-Bold', 'Quillaine-Italic', 'Quillaine-BoldItalic'],
    ],
  ])('%s: %s, %i faces in order', (family, category, count, firstFiles) => {
    const faces = builtinFonts.filter((f) => f.family === family);
    expect(faces).toHaveLength(count);
    expect(faces.every((f) => f.category === category && f.builtin)).toBe(true);
    expect(faces.slice(0, firstFiles.length).map((f) => f.src)).toEqual(
      firstFiles.map((stem) => `./fonts/${stem}.ttf`),
    );
  });

  it('names the 400 italic "Italic" alone', () => {
    expect(builtinFonts.filter((f) => f.weight === 400 && f.style === 'italic').map((f) => f.src)).toEqual([
      './fonts/Archivo-Italic.ttf',
      './fonts/Inter-Italic.ttf',
      './fonts/Newsreader-Italic.ttf',
      './fonts/JetBrainsMono-Italic.ttf',
      './fonts/Quillaine-Italic.ttf',
    ]);
  });

  it('names exactly the files the build copies under /fonts/', () => {
    const copied = (fontFiles() as { name: string }[]).map((f) => `./fonts/${f.name}`).sort();
    expect(builtinFonts.map((f) => f.src).sort()).toEqual(copied);
  });
});

describe('font face rules', () => {
  it('writes the rule text exactly', () => {
    expect(toFontFaceRule(inter400)).toBe(
      "@font-face {\n  font-family: 'Inter';\n  font-style: normal;\n  font-weight: 400;\n  src: url('./fonts/Inter-Regular.ttf') format('truetype');\n}",
    );
  });

  it.each([
    [
      'a prefix drops the leading dot',
      { src: './fonts/JetBrainsMono-BoldItalic.ttf' },
      'https://velmo.app',
      "src: url('https://velmo.app/fonts/JetBrainsMono-BoldItalic.ttf') format('truetype');",
    ],
    [
      'a src without "./" keeps it whole',
      { src: 'fonts/X.ttf' },
      'https://velmo.app',
      "src: url('https://velmo.app" + "fonts/X.ttf') format('truetype');",
    ],
    [
      'a unicode range comes after src',
      { unicodeRange: 'U+0000-00FF, U+0131' },
      undefined,
      "format('truetype');\n  unicode-range: U+0000-00FF, U+0131;\n}",
    ],
    [
      'size adjust comes last',
      { unicodeRange: 'U+0041', sizeAdjust: '90%' },
      undefined,
      'unicode-range: U+0041;\n  size-adjust: 90%;\n}',
    ],
    ['no range means no range line', {}, undefined, "format('truetype');\n}"],
    ['a quote in the family is escaped', { family: "It's" }, undefined, "font-family: 'It\\'s';"],
    ['a backslash in the family is escaped', { family: 'a\\b' }, undefined, "font-family: 'a\\\\b';"],
    ['a line break in the family is escaped', { family: 'a\nb' }, undefined, "font-family: 'a\\a b';"],
    [
      '"<" cannot close the style element',
      { family: '</style><script>' },
      undefined,
      "font-family: '\\3c /style\\3e \\3c script\\3e ';",
    ],
    ['the url is escaped too', { src: "./x').y{" }, undefined, "src: url('./x\\').y{') format('truetype');"],
  ] as const)('%s', (_case, change, prefix, expected) => {
    expect(toFontFaceRule({ ...inter400, ...change }, prefix)).toContain(expected);
  });

  it.each([
    ['style', { style: 'oblique; color: red' }],
    ['weight', { weight: 450.5 }],
    ['weight', { weight: 0 }],
    ['unicode range', { unicodeRange: 'U+0041; } body { x' }],
    ['size adjust', { sizeAdjust: '90%; }' }],
  ])('refuses a bad %s', (_case, change) => {
    expect(() => toFontFaceRule({ ...inter400, ...change } as FontFaceInfo)).toThrow();
  });

  it('leaves plain names alone', () => {
    expect(escapeCssString('JetBrains Mono')).toBe('JetBrains Mono');
  });

  it('joins rules with a line break', () => {
    const css = toFontFaceCss([inter400, { ...inter400, weight: 700, src: './fonts/Inter-Bold.ttf' }]);
    expect(css.split('\n}\n@font-face {\n')).toHaveLength(2);
  });

  it('injects one text/css style element into the head', () => {
    const head = { appendChild: vi.fn() };
    const created: Record<string, unknown>[] = [];
    const doc = {
      head,
      createElement: (tag: string) => (created.push({ tag }), created[created.length - 1]),
    } as unknown as Document;
    injectFontFaces([inter400], undefined, doc);
    expect(created).toEqual([{ tag: 'style', type: 'text/css', textContent: toFontFaceRule(inter400) }]);
    expect(head.appendChild).toHaveBeenCalledWith(created[0]);
  });

  it.each([
    [inter400, " 400 1em 'Inter'"],
    [{ ...inter400, style: 'italic' }, "italic 400 1em 'Inter'"],
    [{ ...inter400, family: 'JetBrains Mono', weight: 800 }, " 800 1em 'JetBrains Mono'"],
  ])('asks the loader for %j as %j', (face, descriptor) => {
    expect(fontLoadDescriptor(face)).toBe(descriptor);
  });
});

function fakeLoader(
  answer: (font: string) => Promise<unknown[]> = async () => [{}],
): FontLoader & { asked: [string, string?][] } {
  const asked: [string, string?][] = [];
  return { asked, load: (font, text) => (asked.push([font, text]), answer(font)) };
}

describe('FontStore', () => {
  it('fetches every face with the sample text, then sets the list', async () => {
    const loader = fakeLoader();
    await useFontStore.getState().fetchFonts(builtinFonts, loader);
    expect(loader.asked).toHaveLength(70);
    expect(loader.asked.every(([, text]) => text === FONT_SAMPLE_TEXT)).toBe(true);
    const s = useFontStore.getState();
    expect(s.fetched).toBe(true);
    expect(s.fonts).toHaveLength(70);
    expect(s.getFamilies()).toEqual(['Archivo', 'Inter', 'Newsreader', 'JetBrains Mono', 'Quillaine']);
    expect(s.getFontWeights('Quillaine')).toEqual([400, 700]);
    expect(s.getFontWeights('Newsreader')).toEqual([200, 300, 400, 500, 600, 700, 800]);
  });

  it.each([
    [
      'a face fails',
      async (font: string) => (font.includes('Quillaine') ? Promise.reject(new Error('network')) : [{}]),
    ],
    ['a face matches nothing', async (font: string) => (font.includes("'Inter'") ? [] : [{}])],
  ])('fails and changes nothing when %s', async (_case, answer) => {
    await expect(useFontStore.getState().fetchFonts(builtinFonts, fakeLoader(answer))).rejects.toThrow();
    expect(useFontStore.getState()).toMatchObject({ fonts: [], fetched: false });
  });

  it('adds faces with defaults, and answers the queries', () => {
    const s = useFontStore.getState();
    s.addFonts([
      { family: 'Caveat', category: 'hand', src: '/c.ttf' },
      { ...inter400, weight: 700 },
      { family: 'Old', deprecated: true, weight: 900 },
    ]);
    s.addFonts([{ family: 'Old', deprecated: true, weight: 100 }]);
    const now = useFontStore.getState();
    expect(now.fonts[0]).toEqual({
      family: 'Caveat',
      category: 'hand',
      src: '/c.ttf',
      style: 'normal',
      weight: 400,
      builtin: false,
    });
    expect(now.getFamilies()).toEqual(['Inter']);
    expect(now.getFamilies(false)).toEqual(['Caveat', 'Old']);
    expect(now.getDeprecatedFamilies()).toEqual(['Old']);
    expect(now.getFontWeights('Old')).toEqual([100, 900]);
  });
});

describe('setupFonts', () => {
  function fakeDocument() {
    const appended: { textContent: string }[] = [];
    return {
      appended,
      doc: {
        head: { appendChild: (el: { textContent: string }) => appended.push(el) },
        createElement: () => ({}),
      } as unknown as Document,
    };
  }

  // The loader's requests, as "<family> <weight> <style>".
  const facesAsked = (loader: ReturnType<typeof fakeLoader>) =>
    loader.asked.map(([font]) => {
      const m = /^(italic)? ?(\d+) 1em '(.*)'$/.exec(font);
      return m ? `${m[3]} ${m[2]} ${m[1] ?? 'normal'}` : font;
    });

  it('declares every face and waits only for the interface faces, then announces those', async () => {
    const { doc, appended } = fakeDocument();
    const announced = vi.fn();
    const listener = onFontFacesLoaded.addListener(announced);
    const loader = fakeLoader();
    await expect(setupFonts({ doc, loader })).resolves.toBe('loaded');
    listener.dispose();
    expect(appended[0]!.textContent).toBe(toFontFaceCss(builtinFonts));
    expect(facesAsked(loader)).toEqual(['Inter 400 normal', 'Inter 500 normal', 'Inter 600 normal']);
    expect(announced).toHaveBeenCalledWith(builtinFonts.filter(isInterfaceFace));
    // Every face is listed at once; the store tells when all of them have come.
    expect(useFontStore.getState()).toMatchObject({ fonts: builtinFonts, fetched: false });
  });

  it('logs a failure and goes on', async () => {
    const { doc } = fakeDocument();
    const announced = vi.fn();
    const listener = onFontFacesLoaded.addListener(announced);
    await expect(
      setupFonts({ doc, loader: fakeLoader(() => Promise.reject(new Error('gone'))) }),
    ).resolves.toBe('failed');
    listener.dispose();
    expect(console.error).toHaveBeenCalledWith('Failed to load fonts', expect.any(Error));
    expect(announced).toHaveBeenCalled();
  });

  it('stops waiting at the time limit and announces the faces when they come', async () => {
    const { doc } = fakeDocument();
    let finish: () => void = () => {};
    const late = new Promise<unknown[]>((resolve) => (finish = () => resolve([{}])));
    const announced = vi.fn();
    const listener = onFontFacesLoaded.addListener(announced);
    await expect(setupFonts({ doc, loader: fakeLoader(() => late), timeLimitMs: 10 })).resolves.toBe(
      'timed-out',
    );
    expect(announced).not.toHaveBeenCalled();
    finish();
    await vi.waitFor(() => expect(announced).toHaveBeenCalled());
    listener.dispose();
  });

  it('loads the faces asked for alone, within the limit', async () => {
    const loader = fakeLoader();
    const faces = builtinFonts.filter((f) => f.family === 'Quillaine' && f.style === 'italic');
    await expect(loadFacesInTime(faces, { loader })).resolves.toBe('loaded');
    expect(facesAsked(loader)).toEqual(['Quillaine 400 italic', 'Quillaine 700 italic']);
    const failing = fakeLoader(async () => []);
    await expect(loadFacesInTime(faces, { loader: failing })).resolves.toBe('failed');
  });

  it('loads every face in the background, lists them and announces them; a failure is logged', async () => {
    const announced = vi.fn();
    const listener = onFontFacesLoaded.addListener(announced);
    const loader = fakeLoader();
    await loadAllFaces({ loader });
    expect(loader.asked).toHaveLength(70);
    expect(useFontStore.getState()).toMatchObject({ fetched: true, fonts: builtinFonts });
    expect(announced).toHaveBeenCalledWith(builtinFonts);
    useFontStore.setState(initialFontState, true);
    await expect(
      loadAllFaces({ loader: fakeLoader(() => Promise.reject(new Error('gone'))) }),
    ).resolves.toBeUndefined();
    listener.dispose();
    expect(useFontStore.getState().fetched).toBe(false);
    expect(console.error).toHaveBeenCalledWith('Failed to load fonts', expect.any(Error));
    expect(announced).toHaveBeenCalledTimes(2);
  });
});
