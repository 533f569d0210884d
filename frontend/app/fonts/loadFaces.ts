// Loading declared faces through the page's font loader, all or within a time limit. The loader
// fetches each face once; asking again for a face that has loaded answers at once.
import type { FontFaceInfo } from './fontFaceInfo';
import { fontLoadDescriptor } from './fontFaceRules';

// Latin, digits, Hangul, Chinese, Hiragana and two emoji (one with a skin-tone modifier): the
// loader fetches every part of a face this text needs.
export const FONT_SAMPLE_TEXT = 'Eng123한글中文ひらがな🙂🙏🏻';

// The page's font loader (document.fonts), replaceable in tests.
export interface FontLoader {
  load(font: string, text?: string): Promise<unknown[]>;
}

export type FaceLoadOutcome = 'loaded' | 'failed' | 'timed-out';

// Any failure fails the whole load. A load that matched no face at all also counts as a failure:
// its rule was never declared.
export async function loadFaces(faces: readonly FontFaceInfo[], loader: FontLoader): Promise<void> {
  await Promise.all(
    faces.map(async (face) => {
      const descriptor = fontLoadDescriptor(face);
      const loaded = await loader.load(descriptor, FONT_SAMPLE_TEXT);
      if (loaded.length === 0) throw new Error(`No font face matched ${descriptor}`);
    }),
  );
}

// Waits for `loading` at most `limitMs`; a failure or a timeout is logged, never thrown, so the
// caller goes on with whatever has arrived. A failure after the limit is logged too.
export async function within(
  loading: Promise<void>,
  limitMs: number,
  log: (message: string, detail: unknown) => void = console.error,
): Promise<FaceLoadOutcome> {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const limit = new Promise<'timed-out'>((resolve) => {
    timer = setTimeout(() => resolve('timed-out'), limitMs);
  });
  try {
    const outcome = await Promise.race([loading.then(() => 'loaded' as const), limit]);
    if (outcome === 'timed-out') {
      log('Failed to load fonts', `not all faces loaded within ${limitMs} ms`);
      loading.catch((error: unknown) => log('Failed to load fonts', error));
    }
    return outcome;
  } catch (error) {
    log('Failed to load fonts', error);
    return 'failed';
  } finally {
    clearTimeout(timer);
  }
}
