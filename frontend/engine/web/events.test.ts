import { describe, expect, it } from 'vitest';

import { eventSource, type EventModule } from './events';

interface TestEvents {
  saved: { path: string };
  zoomed: number;
}

// The module side of events: listeners by handle, and an emit that calls those of one event.
function fakeEventModule() {
  const listeners = new Map<
    number,
    { event: string; target: number; listener: (payload: unknown) => void }
  >();
  let next = 1;
  const module: EventModule = {
    addEngineListener(event, target, listener) {
      listeners.set(next, { event, target, listener });
      return next++;
    },
    removeEngineListener(handle) {
      listeners.delete(handle);
    },
  };
  const emit = (event: string, payload: unknown, target = 0) => {
    for (const entry of [...listeners.values()]) {
      if (entry.event === event && entry.target === target) entry.listener(payload);
    }
  };
  return { module, emit, listeners };
}

describe('eventSource', () => {
  it('delivers the payloads of its own event until disposed', () => {
    const { module, emit, listeners } = fakeEventModule();
    const saved = eventSource<TestEvents, 'saved'>(module, 'saved');
    const paths: string[] = [];
    const registration = saved.addListener((payload) => paths.push(payload.path));
    emit('saved', { path: 'a.velmo' });
    emit('zoomed', 2);
    expect(paths).toEqual(['a.velmo']);
    registration.dispose();
    emit('saved', { path: 'b.velmo' });
    expect(paths).toEqual(['a.velmo']);
    expect(listeners.size).toBe(0);
  });

  it('disposes each registration once, leaving the others', () => {
    const { module, emit } = fakeEventModule();
    const zoomed = eventSource<TestEvents, 'zoomed'>(module, 'zoomed');
    const heard: string[] = [];
    const first = zoomed.addListener((scale) => heard.push(`first ${scale}`));
    zoomed.addListener((scale) => heard.push(`second ${scale}`));
    first.dispose();
    first.dispose();
    emit('zoomed', 3);
    expect(heard).toEqual(['second 3']);
  });

  it('listens to the emitter of its own target only', () => {
    const { module, emit } = fakeEventModule();
    const heard: number[] = [];
    eventSource<TestEvents, 'zoomed'>(module, 'zoomed', 7).addListener((scale) => heard.push(scale));
    emit('zoomed', 2, 8);
    emit('zoomed', 3);
    emit('zoomed', 4, 7);
    expect(heard).toEqual([4]);
  });
});
