// The canvas side of the engine in the web view: dropping measured text metrics when fonts load
// (metrics measured with a fallback font would otherwise stay cached).

import type { Engine } from './engine';

/** Clears the engine's text metrics whenever fonts finish loading; returns the unsubscribe. */
export function watchFontLoading(
  engine: Pick<Engine, 'clearTextMetricsCache'>,
  fonts: EventTarget,
): () => void {
  const onLoaded = () => engine.clearTextMetricsCache();
  fonts.addEventListener('loadingdone', onLoaded);
  return () => fonts.removeEventListener('loadingdone', onLoaded);
}
