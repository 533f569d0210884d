import { describe, expect, it } from 'vitest';

import type { DocRect } from '../web/editor';
import { outsideSurface, toolbarPlacement, vertAlignToFlex } from './placement';

const surface = { width: 1000, height: 600 };
const toolbar = { width: 200, height: 40 };

describe('toolbar placement', () => {
  it.each<[string, DocRect, number, { left: number; top: number; below: boolean }]>([
    // Upper half: below the rectangle, centred on it.
    [
      'upper half',
      [
        [400, 100],
        [600, 200],
      ],
      1,
      { left: 400, top: 226, below: true },
    ],
    // Lower half: above it.
    [
      'lower half',
      [
        [400, 400],
        [600, 500],
      ],
      1,
      { left: 400, top: 334, below: false },
    ],
    // The height counts at the view scale, about the centre.
    [
      'scaled',
      [
        [400, 100],
        [600, 200],
      ],
      2,
      { left: 400, top: 276, below: true },
    ],
    // Near the left edge: 16 px from the surface edge.
    [
      'left edge',
      [
        [0, 100],
        [40, 200],
      ],
      1,
      { left: 16, top: 226, below: true },
    ],
    [
      'right edge',
      [
        [960, 100],
        [1000, 200],
      ],
      1,
      { left: 784, top: 226, below: true },
    ],
    // Pushed back inside at the bottom.
    [
      'bottom edge',
      [
        [400, 40],
        [600, 540],
      ],
      1,
      { left: 400, top: 544, below: true },
    ],
    [
      'top edge',
      [
        [400, 60],
        [600, 560],
      ],
      1,
      { left: 400, top: 16, below: false },
    ],
  ])('%s', (_name, rect, scale, expected) => {
    expect(toolbarPlacement(surface, scale, rect, toolbar, 46)).toEqual(expected);
  });

  it('tells a rectangle wholly outside the surface', () => {
    expect(
      outsideSurface(
        [
          [-50, 10],
          [-1, 20],
        ],
        surface,
      ),
    ).toBe(true);
    expect(
      outsideSurface(
        [
          [1001, 10],
          [1100, 20],
        ],
        surface,
      ),
    ).toBe(true);
    expect(
      outsideSurface(
        [
          [10, 601],
          [20, 700],
        ],
        surface,
      ),
    ).toBe(true);
    expect(
      outsideSurface(
        [
          [-50, -50],
          [0, 0],
        ],
        surface,
      ),
    ).toBe(false);
  });

  it.each([
    ['top', 'start'],
    ['middle', 'center'],
    ['bottom', 'end'],
    ['sideways', 'start'],
    [undefined, 'start'],
  ])('vertical alignment %s is flex %s', (align, flex) => {
    expect(vertAlignToFlex(align)).toBe(flex);
  });
});
