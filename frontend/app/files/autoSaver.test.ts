import { describe, expect, it } from 'vitest';
import { AutoSaver } from './autoSaver';
import type { SaveOutcome } from './saveSession';

// A monotonic clock and the one periodic timer, stepped by hand.
function rig(outcomes: (SaveOutcome | 'hold')[] = []) {
  let now = 0;
  let check: () => void = () => {};
  const saves: number[] = [];
  const failures: number[] = [];
  let release: (() => void) | null = null;
  const saver = new AutoSaver({
    now: () => now,
    setInterval: (run, ms) => {
      expect(ms).toBe(1000);
      check = run;
    },
    save: async () => {
      saves.push(now);
      const outcome = outcomes.shift() ?? 'saved';
      if (outcome === 'hold') {
        await new Promise<void>((resolve) => (release = resolve));
        return 'saved';
      }
      return outcome;
    },
    onFailure: () => failures.push(now),
  });
  // Runs the clock for `ms` more; the timer checks on every whole second since construction.
  let nextCheck = 1000;
  const run = async (ms: number) => {
    const end = now + ms;
    while (nextCheck <= end) {
      now = nextCheck;
      nextCheck += 1000;
      check();
      await Promise.resolve();
      await Promise.resolve();
    }
    now = end;
  };
  return { saver, saves, failures, run, release: () => release?.() };
}

describe('AutoSaver', () => {
  it.each([
    ['one edit: saved once at the first check more than 3 s after it', [0], 20_000, [4000]],
    ['edits every 2 s for 12 s: saved once, 3-4 s after the last', [0, 2, 4, 6, 8, 10, 12], 30_000, [16_000]],
    ['an edit at 0.5 s: saved at 4 s', [0.5], 10_000, [4000]],
    ['no edits: never saved', [], 30_000, []],
  ])('%s', async (_, editSeconds, total, expected) => {
    const r = rig();
    let elapsed = 0;
    for (const second of editSeconds) {
      await r.run(second * 1000 - elapsed);
      elapsed = second * 1000;
      r.saver.tick();
    }
    await r.run(total - elapsed);
    expect(r.saves).toEqual(expected);
  });

  it('retries a failing save after 1, 2, 4 … 60 s without new edits, telling the user once', async () => {
    const r = rig(Array<SaveOutcome>(9).fill('failed'));
    r.saver.tick();
    await r.run(300_000);
    const gaps = r.saves.slice(1).map((at, i) => at - (r.saves[i] ?? 0));
    expect(gaps.slice(0, 9)).toEqual([1000, 2000, 4000, 8000, 16_000, 32_000, 60_000, 60_000, 60_000]);
    expect(r.saver.modified).toBe(false);
    expect(r.failures).toEqual([4000]);
  });

  it('tells the user again when a new run of failures starts', async () => {
    const r = rig(['failed', 'saved', 'failed']);
    r.saver.tick();
    await r.run(10_000);
    r.saver.tick();
    await r.run(10_000);
    expect(r.failures).toEqual([4000, 14_000]);
  });

  it('starts no second save while one runs, and keeps an edit made during it', async () => {
    const r = rig(['hold']);
    r.saver.tick();
    await r.run(4000);
    expect(r.saves).toEqual([4000]);
    r.saver.tick();
    await r.run(10_000);
    expect(r.saves).toEqual([4000]);
    r.release();
    await r.run(0);
    await Promise.resolve();
    expect(r.saver.modified).toBe(true);
    await r.run(1000);
    expect(r.saves).toEqual([4000, 15_000]);
  });
});
