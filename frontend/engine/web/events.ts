// Engine events on the TypeScript side: each event of the map is offered as
// `onX.addListener(fn) → { dispose }`. Listeners run after the engine finished the call that emitted;
// an exception a listener throws is caught at the boundary and logged, never unwinding into the engine.

export interface Disposable {
  dispose(): void;
}

export interface EventSource<Payload> {
  addListener(listener: (payload: Payload) => void): Disposable;
}

/** The part of a module that events cross: one C++ binding for every emitter. */
export interface EventModule {
  addEngineListener(event: string, listener: (payload: unknown) => void): number;
  removeEngineListener(handle: number): void;
}

/** A typed source for one event of `Events`, registered through the module's one event binding. */
export function eventSource<Events, Name extends keyof Events & string>(
  module: EventModule,
  name: Name,
): EventSource<Events[Name]> {
  return {
    addListener(listener) {
      let handle: number | undefined = module.addEngineListener(name, (payload) =>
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
