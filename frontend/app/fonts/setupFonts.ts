// Start-up: declare the built-in faces and wait for them, within a time limit, so the first frame
// measures and draws text with the right faces. A failure or a timeout is logged and start-up goes
// on with whatever has loaded; the window is never left blank waiting.
import { EventEmitter } from '../events/eventEmitter';
import { builtinFonts } from './builtinFonts';
import type { FontFaceInfo } from './fontFaceInfo';
import { injectFontFaces } from './fontFaceRules';
import { useFontStore, type FontLoader } from './fontStore';

// All faces take about 4 s to arrive on a heavily loaded machine (the files come through the
// asset scheme); the limit leaves room for that and still never leaves the window blank for long.
export const FONT_LOAD_TIME_LIMIT_MS = 8000;

// Emitted when faces have finished loading (also after a timeout, when they finish late). The
// engine caches text measurements by font, so start-up clears that cache from here.
export const onFontFacesLoaded = new EventEmitter<readonly FontFaceInfo[]>();

export type FontSetupOutcome = 'loaded' | 'failed' | 'timed-out';

export interface FontSetupOptions {
  faces?: readonly FontFaceInfo[];
  loader?: FontLoader;
  timeLimitMs?: number;
  doc?: Document;
}

export async function setupFonts(options: FontSetupOptions = {}): Promise<FontSetupOutcome> {
  const faces = options.faces ?? builtinFonts;
  const doc = options.doc ?? document;
  injectFontFaces(faces, undefined, doc);
  // Faces may have loaded even when the fetch as a whole failed, so the event follows either way.
  const loading = useFontStore
    .getState()
    .fetchFonts(faces, options.loader ?? doc.fonts)
    .finally(() => onFontFacesLoaded.emit(faces));
  const limitMs = options.timeLimitMs ?? FONT_LOAD_TIME_LIMIT_MS;
  let timer: ReturnType<typeof setTimeout> | undefined;
  const limit = new Promise<'timed-out'>((resolve) => {
    timer = setTimeout(() => resolve('timed-out'), limitMs);
  });
  try {
    const outcome = await Promise.race([loading.then(() => 'loaded' as const), limit]);
    if (outcome === 'timed-out') {
      console.error('Failed to load fonts', `not all faces loaded within ${limitMs} ms`);
      // A failure after the time limit is logged rather than left unhandled.
      loading.catch((error: unknown) => console.error('Failed to load fonts', error));
    }
    return outcome;
  } catch (error) {
    console.error('Failed to load fonts', error);
    return 'failed';
  } finally {
    clearTimeout(timer);
  }
}
