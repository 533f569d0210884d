// Text measured before its face arrived (a face a shape's script names, one whose load timed out)
// was measured in a stand-in face: when faces arrive, the engine's cached measures go, the shapes
// that used them measure again, and the page is drawn again.
import type { Engine } from '../../engine/web/engine';

export interface RemeasureDeps {
  // The engine's load once something has started it, else null (see loadingEngine).
  loadingEngine: () => Promise<Pick<Engine, 'clearTextMetricsCache'>> | null;
  // The window's editor, once mounted.
  editor: () => { fontsLoaded(): void } | null | undefined;
}

// Returns the reaction to an arrival. Arrivals while one is under way share it. Faces that arrive
// before anything asked for the engine need nothing (no text has been measured yet), and must not
// load the engine, which comes with the window's first frame.
export function remeasureOnArrival({ loadingEngine, editor }: RemeasureDeps): () => void {
  let pending = false;
  return () => {
    const loading = loadingEngine();
    if (pending || !loading) return;
    pending = true;
    loading
      .then((engine) => {
        engine.clearTextMetricsCache();
        editor()?.fontsLoaded();
      })
      .catch(() => {
        // The engine reports its own loading failure.
      })
      .finally(() => (pending = false));
  };
}
