import { describe, expect, it, vi } from 'vitest';
import { createDragGesture } from './dragGesture';

type Step = ['press' | 'move' | 'moveUp' | 'release', number, number];

describe('title-bar drag gesture', () => {
  it.each<[string, Step[], number]>([
    [
      'a click does not move the window',
      [
        ['press', 10, 10],
        ['release', 0, 0],
      ],
      0,
    ],
    [
      'a 3 px wobble does not',
      [
        ['press', 10, 10],
        ['move', 13, 12],
        ['move', 7, 8],
        ['release', 0, 0],
      ],
      0,
    ],
    [
      '4 px to the right does, once',
      [
        ['press', 10, 10],
        ['move', 14, 10],
        ['move', 30, 10],
      ],
      1,
    ],
    [
      '4 px up does',
      [
        ['press', 10, 10],
        ['move', 10, 6],
      ],
      1,
    ],
    ['moving without a press does not', [['move', 50, 50]], 0],
    [
      'moving after the release does not',
      [
        ['press', 10, 10],
        ['release', 0, 0],
        ['move', 40, 40],
      ],
      0,
    ],
    [
      'moving with the button already up ends the gesture',
      [
        ['press', 10, 10],
        ['moveUp', 40, 40],
        ['move', 60, 60],
      ],
      0,
    ],
    [
      'a second press after a drag can drag again',
      [
        ['press', 0, 0],
        ['move', 9, 0],
        ['press', 0, 0],
        ['move', 0, 9],
      ],
      2,
    ],
  ])('%s', async (_name, steps, drags) => {
    const startDragging = vi.fn(async () => null);
    const gesture = createDragGesture({ startDragging });
    for (const [kind, x, y] of steps) {
      if (kind === 'press') gesture.press(x, y);
      else if (kind === 'release') gesture.release();
      else gesture.move(x, y, kind === 'move');
    }
    expect(startDragging).toHaveBeenCalledTimes(drags);
  });

  it('ignores the host refusing a drag whose button is already up', async () => {
    const gesture = createDragGesture({
      startDragging: () => Promise.reject(new Error('no button pressed')),
    });
    const unhandled = vi.fn();
    process.on('unhandledRejection', unhandled);
    gesture.press(0, 0);
    gesture.move(10, 0, true);
    await new Promise((resolve) => setTimeout(resolve, 10));
    process.off('unhandledRejection', unhandled);
    expect(unhandled).not.toHaveBeenCalled();
  });
});
