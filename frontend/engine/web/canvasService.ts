// The canvas side of the engine in the web view: faces that text was measured without.
// The engine measures text in a face still loading with a stand-in face (and says so); this web
// view fires no font loading events, so each such font is loaded here once and its arrival told.

/** The engine module's hook for a font measured before its face arrived. */
export interface LateFaceHook {
  velmoLateFace?: (font: string) => void;
}

/** The page's font loader (document.fonts), replaceable in tests. */
export interface FaceLoader {
  load(font: string): Promise<unknown>;
}

/**
 * Calls `arrived` once the faces of each font measured too early have loaded (or failed to: the
 * stand-in is then final, and measuring again costs nothing wrong). A font already awaited is
 * not asked for again. Returns the unsubscribe.
 */
export function watchLateFaces(module: LateFaceHook, fonts: FaceLoader, arrived: () => void): () => void {
  const awaited = new Set<string>();
  module.velmoLateFace = (font) => {
    if (awaited.has(font)) return;
    awaited.add(font);
    void fonts
      .load(font)
      .catch(() => undefined)
      .then(() => {
        awaited.delete(font);
        if (module.velmoLateFace) arrived();
      });
  };
  return () => {
    delete module.velmoLateFace;
  };
}
