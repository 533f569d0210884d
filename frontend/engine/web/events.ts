// Engine events on the TypeScript side: each event of a typed map is offered as
// `onX.addListener(fn) → { dispose }`. The engine copies its listener list before calling, hands
// every listener the same plain, frozen payload, and catches what a listener throws at the
// boundary (logged through the engine's log sink), so it never unwinds into the engine.

export interface Disposable {
  dispose(): void;
}

export interface EventSource<Payload> {
  addListener(listener: (payload: Payload) => void): Disposable;
}

/** The part of a module that events cross: one C++ binding for every emitter. */
export interface EventModule {
  /** `target` names the emitter's owner (a document handle; 0 for engine-wide events). */
  addEngineListener(event: string, target: number, listener: (payload: unknown) => void): number;
  removeEngineListener(handle: number): void;
}

/** A typed source for one event of `Events`, registered through the module's one event binding. */
export function eventSource<Events, Name extends keyof Events & string>(
  module: EventModule,
  name: Name,
  target = 0,
): EventSource<Events[Name]> {
  return {
    addListener(listener) {
      let handle: number | undefined = module.addEngineListener(name, target, (payload) =>
        listener(payload as Events[Name]),
      );
      return {
        dispose() {
          if (handle === undefined) return;
          module.removeEngineListener(handle);
          handle = undefined;
        },
      };
    },
  };
}
