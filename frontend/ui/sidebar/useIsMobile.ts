import { useSyncExternalStore } from 'react';

export const MOBILE_BREAKPOINT = 768;
const QUERY = `(max-width: ${MOBILE_BREAKPOINT - 1}px)`;

function subscribe(onChange: () => void): () => void {
  const list = window.matchMedia(QUERY);
  list.addEventListener('change', onChange);
  return () => list.removeEventListener('change', onChange);
}

const read = () => window.innerWidth < MOBILE_BREAKPOINT;

/**
 * Whether the window is narrower than the sidebar's breakpoint. Read synchronously on first render
 * (no flash of the wide layout on a narrow start), again on every change of the media query.
 */
export function useIsMobile(): boolean {
  return useSyncExternalStore(subscribe, read, () => false);
}
