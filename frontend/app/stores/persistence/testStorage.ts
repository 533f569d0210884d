// An in-memory storage whose writes finish only when the test says so, in any order.
import type { StateStorage } from './stateStorage';

export interface HeldWrite {
  name: string;
  value: string;
  finish(): void;
}

export class FakeStorage implements StateStorage {
  readonly items = new Map<string, string>();
  readonly held: HeldWrite[] = [];
  writes: string[] = [];
  inFlight = 0;
  maxInFlight = 0;
  holdWrites = false;
  readError: unknown = null;
  keepAsideError: unknown = null;
  private pendingRead: { resolve(text: string | null): void } | null = null;
  holdReads = false;

  constructor(initial: Record<string, string> = {}) {
    for (const [name, value] of Object.entries(initial)) this.items.set(name, value);
  }

  getItem(name: string): Promise<string | null> {
    if (this.readError !== null) return Promise.reject(this.readError);
    const value = this.items.get(name) ?? null;
    if (!this.holdReads) return Promise.resolve(value);
    return new Promise((resolve) => {
      this.pendingRead = { resolve: () => resolve(this.items.get(name) ?? null) };
    });
  }

  finishRead(): void {
    this.pendingRead?.resolve(null);
    this.pendingRead = null;
  }

  setItem(name: string, value: string): Promise<void> {
    this.writes.push(value);
    this.inFlight += 1;
    this.maxInFlight = Math.max(this.maxInFlight, this.inFlight);
    const land = () => {
      this.items.set(name, value);
      this.inFlight -= 1;
    };
    if (!this.holdWrites) {
      return Promise.resolve().then(land);
    }
    return new Promise((resolve) => this.held.push({ name, value, finish: () => (land(), resolve()) }));
  }

  removeItem(name: string): void {
    this.items.delete(name);
  }

  async keepAside(name: string, suffix: string): Promise<string> {
    if (this.keepAsideError !== null) throw this.keepAsideError;
    const value = this.items.get(name);
    if (value !== undefined) this.items.set(name + suffix, value);
    this.items.delete(name);
    return name + suffix;
  }

  keptAside(name: string): string[] {
    return [...this.items.keys()].filter((key) => key.startsWith(`${name}.corrupt-`));
  }
}

// Lets pending promise callbacks run.
export const settle = () => new Promise<void>((resolve) => setTimeout(resolve, 0));
