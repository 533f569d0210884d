// An engine event for component tests: emit by hand, count who listens.
import type { EventSource } from '../../web/events';

export interface FakeEventSource<Payload> extends EventSource<Payload> {
  emit(payload: Payload): void;
  listeners(): number;
}

export function fakeEventSource<Payload>(): FakeEventSource<Payload> {
  const listeners = new Set<(payload: Payload) => void>();
  return {
    addListener(listener) {
      const own = (payload: Payload) => listener(payload);
      listeners.add(own);
      return { dispose: () => listeners.delete(own) };
    },
    emit(payload) {
      for (const listener of [...listeners]) listener(payload);
    },
    listeners: () => listeners.size,
  };
}
