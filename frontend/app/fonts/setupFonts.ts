// Start-up: declare the built-in faces and wait, within a time limit, only for those the
// interface's own text is set in, so the first frame does not wait for the drawing faces. Those
// come when a document or the remembered styles need them (`loadFacesInTime`), and all of them
// in the background once the window is ready (`loadAllFaces`). A failure or a timeout is logged
// and start-up goes on with whatever has loaded; the window is never left blank waiting.
import { EventEmitter } from '../events/eventEmitter';
import { FONT_FAMILY_SANS } from '../constants';
import { builtinFonts } from './builtinFonts';
import type { FontFaceInfo } from './fontFaceInfo';
import { injectFontFaces } from './fontFaceRules';
import { useFontStore } from './fontStore';
import { loadFaces, within, type FaceLoadOutcome, type FontLoader } from './loadFaces';

// A few faces arrive in well under a second; on a heavily loaded machine all of them took about
// 4 s (the files come through the asset scheme). The limit leaves room for that and still never
// leaves the window blank for long.
export const FONT_LOAD_TIME_LIMIT_MS = 8000;

// The interface sets its text in the sans family, upright, in the weights its components use
// (normal, medium and semibold).
const INTERFACE_WEIGHTS: ReadonlySet<number> = new Set([400, 500, 600]);
export const isInterfaceFace = (face: FontFaceInfo): boolean =>
  face.family === FONT_FAMILY_SANS && face.style === 'normal' && INTERFACE_WEIGHTS.has(face.weight);

// Emitted with each group of faces that has finished loading (also after a timeout, when they
// finish late). The engine caches text measurements by font, so start-up clears that cache and
// redraws from here.
export const onFontFacesLoaded = new EventEmitter<readonly FontFaceInfo[]>();

export type FontSetupOutcome = FaceLoadOutcome;

export interface FontSetupOptions {
  faces?: readonly FontFaceInfo[];
  loader?: FontLoader;
  timeLimitMs?: number;
  doc?: Document;
}

// Faces may have loaded even when the load as a whole failed, so the event follows either way.
const announced = (faces: readonly FontFaceInfo[], loading: Promise<void>) =>
  loading.finally(() => onFontFacesLoaded.emit(faces));

export async function setupFonts(options: FontSetupOptions = {}): Promise<FontSetupOutcome> {
  const faces = options.faces ?? builtinFonts;
  const doc = options.doc ?? document;
  injectFontFaces(faces, undefined, doc);
  // Listed at once (an export names every declared face); `fetched` tells when all have loaded.
  useFontStore.setState({ fonts: [...faces] });
  return loadFacesInTime(faces.filter(isInterfaceFace), { ...options, doc });
}

// Loads `faces` (declared before), waiting at most the time limit; never throws.
export function loadFacesInTime(
  faces: readonly FontFaceInfo[],
  options: FontSetupOptions = {},
): Promise<FaceLoadOutcome> {
  const loader = options.loader ?? (options.doc ?? document).fonts;
  return within(announced(faces, loadFaces(faces, loader)), options.timeLimitMs ?? FONT_LOAD_TIME_LIMIT_MS);
}

// Every declared face, in the background; the font store lists them once all have arrived.
export async function loadAllFaces(options: FontSetupOptions = {}): Promise<void> {
  const faces = options.faces ?? builtinFonts;
  const loader = options.loader ?? (options.doc ?? document).fonts;
  try {
    await announced(faces, useFontStore.getState().fetchFonts(faces, loader));
  } catch (error) {
    console.error('Failed to load fonts', error);
  }
}
