import { describe, expect, it } from 'vitest';
import {
  hasClosedPath,
  inspectorSections,
  inspectorVisible,
  shownCorners,
  shownValue,
  type StyleRecord,
} from './inspectorModel';

const rect: StyleRecord = { type: 'Rectangle' };
const line: StyleRecord = {
  type: 'Line',
  path: [
    [0, 0],
    [10, 0],
  ],
};
const image: StyleRecord = { type: 'Image' };
const freehand: StyleRecord = {
  type: 'Freehand',
  path: [
    [0, 0],
    [5, 5],
    [9, 1],
  ],
};
const closedFreehand: StyleRecord = {
  type: 'Freehand',
  path: [
    [0, 0],
    [10, 0],
    [10, 10],
    [0.5, 0.5],
  ],
};
const text: StyleRecord = { type: 'Text' };
const frame: StyleRecord = { type: 'Frame' };
const group: StyleRecord = { type: 'Group' };

describe('inspector sections', () => {
  it.each([
    {
      name: 'a rectangle and a line',
      tool: 'Select',
      records: [rect, line],
      expected:
        'fillColor fillStyle | strokeColor strokeWidth strokePattern | fontFamily fontSize textAlign | lineType | opacity | arrange align',
    },
    { name: 'one image', tool: 'Select', records: [image], expected: '| opacity | arrange' },
    {
      name: 'a rectangle and an image: no stroke colour',
      tool: 'Select',
      records: [rect, image],
      expected:
        'fillColor fillStyle | strokeWidth strokePattern | fontFamily fontSize textAlign | opacity | arrange align',
    },
    {
      name: 'a freehand stroke and a rectangle: stroke width, no pen width',
      tool: 'Select',
      records: [freehand, rect],
      expected:
        'fillColor fillStyle | strokeColor strokeWidth strokePattern | fontFamily fontSize textAlign | opacity | arrange align',
    },
    {
      name: 'one open freehand stroke',
      tool: 'Select',
      records: [freehand],
      expected: 'strokeColor penWidth | opacity | arrange',
    },
    {
      name: 'a closed freehand stroke gets the fill sections',
      tool: 'Select',
      records: [closedFreehand],
      expected: 'fillColor fillStyle | strokeColor penWidth | opacity | arrange',
    },
    {
      name: 'a frame has no text alignment',
      tool: 'Select',
      records: [frame],
      expected:
        'fillColor fillStyle | strokeColor strokeWidth strokePattern | fontFamily fontSize | opacity | arrange',
    },
    {
      name: 'a group has no stroke colour',
      tool: 'Select',
      records: [group],
      expected: '| opacity | arrange',
    },
    {
      name: 'text',
      tool: 'Select',
      records: [text],
      expected: 'strokeColor | fontFamily fontSize textAlign | opacity | arrange',
    },
    {
      name: 'highlighter defaults: one plain record, no align',
      tool: 'Highlighter',
      records: [{ type: 'Highlighter', strokeWidth: 28, opacity: 0.5 }],
      expected: 'strokeColor penWidth | opacity | arrange',
    },
    { name: 'a shape tool with no records', tool: 'Image', records: [], expected: '' },
  ])('$name', ({ tool, records, expected }) => {
    const shown = inspectorSections(tool, records)
      .join(' ')
      .replace(/separator/g, '|');
    expect(shown).toBe(expected);
  });

  it('the active tool counts as a shape type of its own', () => {
    expect(inspectorSections('Rectangle', [])).toContain('fillColor');
    expect(inspectorSections('Select', [])).not.toContain('fillColor');
  });

  it('tool-default records never count as closed paths', () => {
    expect(inspectorSections('Freehand', [closedFreehand], false)).not.toContain('fillColor');
  });

  it.each([
    { tool: 'Select', records: [], visible: false },
    { tool: null, records: [], visible: false },
    { tool: 'Icon', records: [], visible: true },
    { tool: 'Select', records: [image], visible: true },
  ])('visible with tool $tool and $records.length records: $visible', ({ tool, records, visible }) => {
    expect(inspectorVisible(tool, records)).toBe(visible);
  });
});

describe('closed paths', () => {
  it.each([
    {
      path: [
        [0, 0],
        [10, 0],
        [10, 10],
        [0, 0],
      ],
      closed: true,
    },
    {
      path: [
        [0, 0],
        [10, 0],
        [10, 10],
        [0.9, 0],
      ],
      closed: true,
    },
    {
      path: [
        [0, 0],
        [10, 0],
        [10, 10],
        [1, 0],
      ],
      closed: false,
    },
    {
      path: [
        [0, 0],
        [10, 10],
        [0, 0],
      ],
      closed: false,
    },
    { path: 'M0 0', closed: false },
    {
      path: [
        [0, 0],
        [10, 0],
        [10, 10],
        ['x', 0],
      ],
      closed: false,
    },
  ])('$path → $closed', ({ path, closed }) => {
    expect(hasClosedPath([{ type: 'Line', path }])).toBe(closed);
  });

  it("the engine's closedPath flag decides over the points", () => {
    const open = [
      [0, 0],
      [10, 0],
    ];
    expect(hasClosedPath([{ type: 'Freehand', closedPath: true }])).toBe(true);
    expect(hasClosedPath([{ type: 'Freehand', closedPath: false, path: closedFreehand.path }])).toBe(false);
    expect(hasClosedPath([{ type: 'Line', closedPath: true, path: open }])).toBe(true);
    expect(hasClosedPath([{ type: 'Rectangle', closedPath: true }])).toBe(false);
  });

  it('only path shapes count', () => {
    expect(
      hasClosedPath([
        {
          type: 'Rectangle',
          path: [
            [0, 0],
            [1, 0],
            [1, 1],
            [0, 0],
          ],
        },
      ]),
    ).toBe(false);
  });
});

describe('shown values', () => {
  it.each([
    { field: 'strokeWidth', records: [{ strokeWidth: 2 }, { strokeWidth: 2 }], expected: 2 },
    { field: 'strokeWidth', records: [{ strokeWidth: 2 }, { strokeWidth: 4 }], expected: undefined },
    { field: 'strokeWidth', records: [], expected: undefined },
    { field: 'opacity', records: [{ opacity: 0 }], expected: 0 },
    {
      field: 'strokePattern',
      records: [{ strokePattern: [3, 4] }, { strokePattern: [3, 4] }],
      expected: [3, 4],
    },
    {
      field: 'strokePattern',
      records: [{ strokePattern: [3, 4] }, { strokePattern: [] }],
      expected: undefined,
    },
  ])('$field of $records', ({ field, records, expected }) => {
    expect(shownValue(records, field)).toEqual(expected);
  });

  it.each([
    { records: [{ corners: [4, 4, 4, 4] }, { corners: [4, 4, 4, 4] }], expected: [4, 4, 4, 4] },
    { records: [{ corners: [8, 8, 8, 8] }, { corners: [16, 16, 16, 16] }], expected: [0, 0, 0, 0] },
    { records: [{}, { corners: [0, 0, 0, 0] }], expected: [0, 0, 0, 0] },
    { records: [{}, { corners: [8, 8, 8, 8] }], expected: [0, 0, 0, 0] },
  ])('corners of $records', ({ records, expected }) => {
    expect(shownCorners(records)).toEqual(expected);
  });
});
