// A card's picture state: asked for once the card is on screen, asked again when the document
// changes (its time or size), dropped when the card goes away.
import { useEffect, useState, type RefObject } from 'react';
import type { FileEntry } from '../files/fileEntry';
import type { ThumbnailRenderer, ThumbnailState } from './thumbnails';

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
    const observer = new IntersectionObserver((records) => {
      if (records.some((r) => r.isIntersecting)) setSeen(true);
    });
    observer.observe(element);
    return () => observer.disconnect();
  }, [ref, seen]);
  return seen;
}

export function useThumbnail(
  renderer: ThumbnailRenderer,
  entry: FileEntry,
  ref: RefObject<HTMLElement | null>,
): ThumbnailState {
  const onScreen = useOnScreen(ref);
  const [state, setState] = useState<ThumbnailState>({ status: 'loading' });
  const { fullPath, mtime, size } = entry;
  useEffect(() => {
    if (!onScreen) return;
    const abort = new AbortController();
    setState({ status: 'loading' });
    renderer
      .load(fullPath, { mtime, size }, abort.signal)
      .then((next) => {
        if (!abort.signal.aborted) setState(next);
      })
      .catch((error: unknown) => {
        console.error('Failed to load file:', fullPath, error);
        if (!abort.signal.aborted) setState({ status: 'failed' });
      });
    return () => abort.abort();
  }, [renderer, onScreen, fullPath, mtime, size]);
  return state;
}
