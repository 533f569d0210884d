// A card's picture state: asked for once the card is on screen, asked again when the document
// changes (its time or size), the theme does or the card's picture area is resized well beyond
// the size it was drawn for; dropped when the card goes away.
import { useEffect, useRef, useState, useSyncExternalStore, type RefObject } from 'react';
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
const onSeen = new WeakMap<Element, (shown: boolean) => void>();

function watch(element: Element, seen: (shown: boolean) => void): () => void {
  shared ??= new IntersectionObserver((records) => {
    for (const record of records) onSeen.get(record.target)?.(record.isIntersecting);
  });
  onSeen.set(element, seen);
  shared.observe(element);
  return () => {
    onSeen.delete(element);
    shared?.unobserve(element);
  };
}

// A picture is drawn again for a picture area whose width changed by more than this share of
// the width it was drawn for (a resized window), once the resizing has rested this long.
const REDRAW_SHARE = 1 / 6;
const RESIZE_REST_MS = 250;

// One size observer for every card, like the visibility one.
let sizes: ResizeObserver | null = null;
const onResized = new WeakMap<Element, (width: number) => void>();

function watchSize(element: Element, resized: (width: number) => void): () => void {
  sizes ??= new ResizeObserver((records) => {
    for (const record of records) onResized.get(record.target)?.(record.contentRect.width);
  });
  onResized.set(element, resized);
  sizes.observe(element);
  return () => {
    onResized.delete(element);
    sizes?.unobserve(element);
  };
}

// Counts the times the area has been resized enough, since `drawnWidth` was measured, to need a
// new picture.
function useResizes(
  area: RefObject<HTMLElement | null> | undefined,
  active: boolean,
  drawnWidth: RefObject<number>,
): number {
  const [count, setCount] = useState(0);
  useEffect(() => {
    const element = area?.current;
    if (!active || !element || typeof ResizeObserver === 'undefined') return;
    let timer: ReturnType<typeof setTimeout> | undefined;
    const stop = watchSize(element, (width) => {
      clearTimeout(timer);
      timer = setTimeout(() => {
        if (Math.abs(width - drawnWidth.current) > drawnWidth.current * REDRAW_SHARE) setCount((n) => n + 1);
      }, RESIZE_REST_MS);
    });
    return () => {
      clearTimeout(timer);
      stop();
    };
  }, [area, active, drawnWidth]);
  return count;
}

// Whether the element is on screen now. Without an observer (test documents) it always is.
function useOnScreen(ref: RefObject<HTMLElement | null>): boolean {
  const [shown, setShown] = useState(typeof IntersectionObserver === 'undefined');
  useEffect(() => {
    const element = ref.current;
    if (!element || typeof IntersectionObserver === 'undefined') return;
    return watch(element, setShown);
  }, [ref]);
  return shown;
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
  // Only a picture depends on the card's size.
  const drawnWidth = useRef(0);
  const resizes = useResizes(area, onScreen && state.status === 'ready', drawnWidth);
  const { fullPath, mtime, size } = entry;
  // What the shown result was made for; a card asks again only when that changes.
  const wanted = `${fullPath}|${mtime}|${size}|${dark}|${resizes}`;
  const [made, setMade] = useState<string | null>(null);
  // A card scrolled past before its turn gives its place in the queue up, so the cards on screen
  // come first; it asks again when it is back.
  const asking = onScreen && made !== wanted;
  useEffect(() => {
    if (!asking) return;
    const abort = new AbortController();
    // What the card shows (a picture, the failure sign) stays until the new result is in (a new
    // theme, a saved change, a resized card).
    const box = area?.current;
    drawnWidth.current = box?.clientWidth ?? 0;
    const look =
      box && box.clientWidth > 0 ? { dark, width: box.clientWidth, height: box.clientHeight } : { dark };
    const settle = (next: ThumbnailState) => {
      if (abort.signal.aborted) return;
      setState(next);
      setMade(wanted);
    };
    renderer
      .load(fullPath, { mtime, size }, abort.signal, look)
      .then(settle)
      .catch((error: unknown) => {
        console.error('Failed to load file:', fullPath, error);
        settle({ status: 'failed' });
      });
    return () => abort.abort();
  }, [renderer, asking, wanted, area, fullPath, mtime, size, dark]);
  return state;
}
