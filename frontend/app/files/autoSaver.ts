// Saves the open document a few seconds after the last edit. Idle time is measured on a
// monotonic clock, so a change of the wall clock neither hurries nor stalls a save. A failed save
// keeps the document marked and is retried after 1, 2, 4 … 60 seconds; the user is told once
// per run of failures.
import type { SaveOutcome } from './saveSession';

export const AUTOSAVE_CHECK_INTERVAL = 1000;
export const AUTOSAVE_IDLE_DELAY = 3000;
export const AUTOSAVE_MAX_BACKOFF = 60_000;

export interface AutoSaverOptions {
  save: () => Promise<SaveOutcome>;
  // Each edit, undo and redo is reported on to the save session.
  onTick?: () => void;
  // Called once when saves start failing.
  onFailure?: () => void;
  now?: () => number;
  setInterval?: (run: () => void, ms: number) => unknown;
}

export class AutoSaver {
  lastTransactionTime: number;
  modified = false;
  private readonly options: AutoSaverOptions;
  private readonly now: () => number;
  private saving = false;
  // A tick that came while a save ran: that save did not cover it.
  private tickedDuringSave = false;
  private failures = 0;
  private retryAt = 0;

  constructor(options: AutoSaverOptions) {
    this.options = options;
    this.now = options.now ?? (() => performance.now());
    this.lastTransactionTime = this.now();
    const every = options.setInterval ?? ((run, ms) => setInterval(run, ms));
    every(() => void this.check(), AUTOSAVE_CHECK_INTERVAL);
  }

  tick(): void {
    this.lastTransactionTime = this.now();
    this.modified = true;
    if (this.saving) this.tickedDuringSave = true;
    this.options.onTick?.();
  }

  async check(): Promise<void> {
    if (!this.modified || this.saving) return;
    const now = this.now();
    if (now - this.lastTransactionTime <= AUTOSAVE_IDLE_DELAY) return;
    if (now < this.retryAt) return;
    await this.save();
  }

  async save(): Promise<void> {
    if (this.saving) return;
    this.saving = true;
    this.tickedDuringSave = false;
    let outcome: SaveOutcome;
    try {
      outcome = await this.options.save();
    } catch {
      outcome = 'failed';
    } finally {
      this.saving = false;
    }
    if (outcome === 'failed') {
      if (this.failures === 0) this.options.onFailure?.();
      this.retryAt = this.now() + Math.min(AUTOSAVE_MAX_BACKOFF, 1000 * 2 ** this.failures);
      this.failures++;
      return;
    }
    this.failures = 0;
    this.retryAt = 0;
    if (!this.tickedDuringSave) this.modified = false;
  }
}
