// The window the page lives in, and its close request.
import { currentWindowLabel, invoke, transformCallback, unregisterCallback } from './bridge';
import type { Theme } from './commands';

export type { Theme } from './commands';

const label = () => currentWindowLabel();

export const setTheme = (value: Theme | null) => invoke('plugin:window|set_theme', { label: label(), value });
export const destroyWindow = () => invoke('plugin:window|destroy', { label: label() });
export const closeWindow = () => invoke('plugin:window|close', { label: label() });
export const minimizeWindow = () => invoke('plugin:window|minimize', { label: label() });
export const toggleMaximize = () => invoke('plugin:window|toggle_maximize', { label: label() });
// Call while the mouse button that should move the window is still down.
export const startDragging = () => invoke('plugin:window|start_dragging', { label: label() });

export const CLOSE_REQUESTED_EVENT = 'velmo://close-requested';

export interface HostEvent<T> {
  event: string;
  id: number;
  payload: T;
}

// Subscribes to an event the host emits to this window; resolves once the subscription stands,
// with the function that ends it.
export async function listen<T>(
  event: string,
  handler: (event: HostEvent<T>) => void,
): Promise<() => Promise<void>> {
  const callback = transformCallback<HostEvent<T>>(handler);
  const eventId = await invoke('plugin:event|listen', {
    event,
    target: { kind: 'Window', label: label() },
    handler: callback,
  });
  return async () => {
    unregisterCallback(callback);
    await invoke('plugin:event|unlisten', { event, eventId });
  };
}

// While a handler is registered, closing the window asks the page instead of closing it; the
// handler ends the request with destroyWindow() when it agrees.
export const onCloseRequested = (handler: () => void) => listen<null>(CLOSE_REQUESTED_EVENT, () => handler());
