import { afterEach, describe, expect, it, vi } from 'vitest';

import { FrameFlusher, type FrameClock } from './editorFrames';

// A clock whose animation frames come when the test says.
function manualClock() {
  let callbacks: (() => void)[] = [];
  const clock: FrameClock = { request: (callback) => callbacks.push(callback) };
  const tick = () => {
    const due = callbacks;
    callbacks = [];
    for (const callback of due) callback();
  };
  return { clock, tick, waiting: () => callbacks.length };
}

describe('FrameFlusher', () => {
  type Step = 'request' | 'entry' | 'frame' | 'now';
  const cases: { name: string; steps: Step[]; draws: number }[] = [
    { name: 'an entry that asked draws at its end', steps: ['request', 'entry'], draws: 1 },
    {
      name: 'requests within one entry draw once',
      steps: ['request', 'request', 'request', 'entry'],
      draws: 1,
    },
    { name: 'an entry that asked nothing draws nothing', steps: ['entry', 'entry', 'frame'], draws: 0 },
    {
      name: 'a second entry in the same frame waits for the frame',
      steps: ['request', 'entry', 'request', 'entry'],
      draws: 1,
    },
    {
      name: 'the waiting request is drawn by the frame',
      steps: ['request', 'entry', 'request', 'entry', 'frame'],
      draws: 2,
    },
    {
      name: 'after a frame an entry draws at once again',
      steps: ['request', 'entry', 'frame', 'frame', 'request', 'entry'],
      draws: 2,
    },
    { name: 'a request outside any entry is drawn by the frame', steps: ['request', 'frame'], draws: 1 },
    {
      name: 'drawing now ignores the frame limit',
      steps: ['request', 'entry', 'request', 'now', 'frame'],
      draws: 2,
    },
    { name: 'drawing now with nothing pending draws nothing', steps: ['now'], draws: 0 },
  ];
  for (const { name, steps, draws } of cases) {
    it(name, () => {
      const { clock, tick } = manualClock();
      let drawn = 0;
      const frames = new FrameFlusher(() => drawn++, clock);
      for (const step of steps) {
        if (step === 'request') frames.request();
        else if (step === 'entry') frames.afterEntry();
        else if (step === 'frame') tick();
        else frames.drawNow();
      }
      expect(drawn).toBe(draws);
    });
  }

  it('stops asking for frames once nothing is pending', () => {
    const { clock, tick, waiting } = manualClock();
    const frames = new FrameFlusher(() => {}, clock);
    frames.request();
    frames.afterEntry();
    expect(waiting()).toBe(1);
    tick();
    expect(waiting()).toBe(0);
  });

  describe('idle', () => {
    afterEach(() => vi.useRealTimers());

    it('is told once, when no frame has been drawn for its time since the last one', () => {
      vi.useFakeTimers();
      const { clock, tick } = manualClock();
      let idle = 0;
      const frames = new FrameFlusher(() => {}, clock, { afterMs: 100, run: () => idle++ });
      vi.advanceTimersByTime(500);
      expect(idle).toBe(0);
      frames.request();
      frames.afterEntry();
      vi.advanceTimersByTime(60);
      tick();
      frames.request();
      frames.afterEntry();
      vi.advanceTimersByTime(99);
      expect(idle).toBe(0);
      vi.advanceTimersByTime(1);
      expect(idle).toBe(1);
      vi.advanceTimersByTime(1000);
      expect(idle).toBe(1);
    });

    it('is not told once the flusher is disposed', () => {
      vi.useFakeTimers();
      const { clock } = manualClock();
      let idle = 0;
      const frames = new FrameFlusher(() => {}, clock, { afterMs: 100, run: () => idle++ });
      frames.request();
      frames.afterEntry();
      frames.dispose();
      vi.advanceTimersByTime(1000);
      expect(idle).toBe(0);
    });
  });

  it('a draw that throws does not leave the frame pending', () => {
    const { clock, tick } = manualClock();
    let calls = 0;
    const frames = new FrameFlusher(() => {
      calls++;
      throw new Error('draw failed');
    }, clock);
    frames.request();
    expect(() => frames.afterEntry()).toThrow('draw failed');
    tick();
    expect(calls).toBe(1);
  });
});
