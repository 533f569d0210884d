// A card's picture state: asked for once the card is on screen, asked again when the document
// changes (its time or size) or the theme does, dropped when the card goes away.
import { useEffect, useState, useSyncExternalStore, type RefObject } from 'react';
import type { FileEntry } from '../files/fileEntry';
import type { ThumbnailRenderer, ThumbnailState } from './thumbnails';

// The window's theme, as the root element's class says.
const isDark = () => typeof document !== 'undefined' && document.documentElement.classList.contains('dark');
function subscribeTheme(changed: () => void): () => void {
  if (typeof MutationObserver === 'undefined' || typeof document === 'undefined') return () => {};
  const observer = new MutationObserver(changed);
  observer.observe(document.documentElement, { attributes: true, attributeFilter: ['class'] });
  return () => observer.disconnect();
}
export const useDarkTheme = () => useSyncExternalStore(subscribeTheme, isDark, isDark);

// One observer for every card: a folder shows up to thousands of them.
let shared: IntersectionObserver | null = null;
const onShown = new WeakMap<Element, () => void>();

function watch(element: Element, shown: () => void): () => void {
  shared ??= new IntersectionObserver((records) => {
    for (const record of records) {
      if (!record.isIntersecting) continue;
      onShown.get(record.target)?.();
    }
  });
  onShown.set(element, shown);
  shared.observe(element);
  return () => {
    onShown.delete(element);
    shared?.unobserve(element);
  };
}

function useOnScreen(ref: RefObject<HTMLElement | null>): boolean {
  const [seen, setSeen] = useState(false);
  useEffect(() => {
    const element = ref.current;
    if (seen || !element) return;
    // Without an observer (test documents) every card counts as shown.
    if (typeof IntersectionObserver === 'undefined') {
      setSeen(true);
      return;
    }
    return watch(element, () => setSeen(true));
  }, [ref, seen]);
  return seen;
}

export function useThumbnail(
  renderer: ThumbnailRenderer,
  entry: FileEntry,
  ref: RefObject<HTMLElement | null>,
  area?: RefObject<HTMLElement | null>,
): ThumbnailState {
  const onScreen = useOnScreen(ref);
  const dark = useDarkTheme();
  const [state, setState] = useState<ThumbnailState>({ status: 'loading' });
  const { fullPath, mtime, size } = entry;
  useEffect(() => {
    if (!onScreen) return;
    const abort = new AbortController();
    // A picture already shown stays until its redrawn one (a new theme, a saved change) is ready.
    setState((shown) => (shown.status === 'ready' ? shown : { status: 'loading' }));
    const box = area?.current;
    const look =
      box && box.clientWidth > 0 ? { dark, width: box.clientWidth, height: box.clientHeight } : { dark };
    renderer
      .load(fullPath, { mtime, size }, abort.signal, look)
      .then((next) => {
        if (!abort.signal.aborted) setState(next);
      })
      .catch((error: unknown) => {
        console.error('Failed to load file:', fullPath, error);
        if (!abort.signal.aborted) setState({ status: 'failed' });
      });
    return () => abort.abort();
  }, [renderer, onScreen, fullPath, mtime, size, dark, area]);
  return state;
}
