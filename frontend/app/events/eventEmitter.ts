// Listener lists with the engine's rules: listeners run in the order they were added, on a copy of
// the list (a listener may add or remove listeners); a listener that throws is logged and the
// others still run, so an emitter never fails its caller. Every member is bound, so it can be
// handed out as a plain function.

export type Listener<T> = (value: T) => void;

export interface Disposable {
  dispose(): void;
}

export class EventEmitter<T = void> {
  private listeners: Listener<T>[] = [];
  private listenersOnce: Listener<T>[] = [];

  readonly addListener = (fn: Listener<T>): Disposable => {
    this.listeners.push(fn);
    let disposed = false;
    return {
      dispose: () => {
        if (disposed) return;
        disposed = true;
        this.removeListener(fn);
      },
    };
  };

  readonly addOnceListener = (fn: Listener<T>): void => {
    this.listenersOnce.push(fn);
  };

  // Removes the first occurrence; one-shot listeners cannot be removed.
  readonly removeListener = (fn: Listener<T>): void => {
    const index = this.listeners.indexOf(fn);
    if (index >= 0) this.listeners.splice(index, 1);
  };

  readonly hasListeners = (): boolean => this.listeners.length > 0 || this.listenersOnce.length > 0;

  readonly emit = (value: T): void => {
    for (const fn of this.listeners.slice()) call(fn, value);
    if (this.listenersOnce.length === 0) return;
    const once = this.listenersOnce;
    this.listenersOnce = [];
    for (const fn of once) call(fn, value);
  };

  readonly pipe = (target: EventEmitter<T>): Disposable => this.addListener((value) => target.emit(value));
}

function call<T>(fn: Listener<T>, value: T): void {
  try {
    fn(value);
  } catch (error) {
    console.error('An event listener failed', error);
  }
}
