// One write of a stored value at a time, in order of the changes. While a write is under way only
// the newest pending text is kept: the earlier ones would be overwritten anyway. Needed because the
// host runs commands on a thread pool, so two writes of one file could otherwise land out of order.

export class WriteQueue {
  private inFlight: Promise<void> | null = null;
  private pending: string | null = null;
  private idle: Promise<void> = Promise.resolve();

  constructor(private readonly write: (text: string) => void | Promise<void>) {}

  enqueue(text: string): void {
    this.pending = text;
    if (!this.inFlight) this.idle = this.drain();
  }

  // Resolves once every text enqueued so far has been written (or has failed).
  whenIdle(): Promise<void> {
    return this.idle;
  }

  private async drain(): Promise<void> {
    while (this.pending !== null) {
      const text = this.pending;
      this.pending = null;
      this.inFlight = Promise.resolve()
        .then(() => this.write(text))
        .catch((error: unknown) => console.warn('A stored state write failed', error));
      await this.inFlight;
    }
    this.inFlight = null;
  }
}

const queues = new WeakMap<object, Map<string, WriteQueue>>();

// The queue of one stored name in one storage, shared by everything that writes it.
export function writeQueueFor(
  storage: { setItem(name: string, value: string): void | Promise<void> },
  name: string,
): WriteQueue {
  let byName = queues.get(storage);
  if (!byName) {
    byName = new Map();
    queues.set(storage, byName);
  }
  let queue = byName.get(name);
  if (!queue) {
    queue = new WriteQueue((text) => storage.setItem(name, text));
    byName.set(name, queue);
  }
  return queue;
}
