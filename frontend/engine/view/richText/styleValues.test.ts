import { describe, expect, it } from 'vitest';

import {
  colorFromCss,
  cssColorOf,
  cssFontFamilyOf,
  cssFontSizeOf,
  fontFamilyFromCss,
  fontWeightValue,
} from './styleValues';

describe('rich-text style values', () => {
  it.each([
    ['$blue9', 'var(--colors-blue9)'],
    ['$notAColour', null],
    ['#ff0000', '#ff0000'],
    ['#f00a', '#f00a'],
    ['#ff000', null],
    ['red', 'red'],
    ['rgb(1, 2, 3)', 'rgb(1, 2, 3)'],
    ['hsl(120 50% 50% / 0.5)', 'hsl(120 50% 50% / 0.5)'],
    ['red; background: url(x)', null],
    ['rgb(1,2,3)); background: red', null],
    ['url(javascript:alert(1))', null],
    ['rgb(var(--x))', null],
    ['var(--colors-blue9)', null],
    [12, null],
    [null, null],
  ])('colour %j is written as %j', (value, css) => {
    expect(cssColorOf(value)).toBe(css);
  });

  it.each([
    ['var(--colors-blue9)', '$blue9'],
    ['var(--colors-nothing)', null],
    ['"#ffffff"', '#ffffff'],
    ['expression(alert(1))', null],
    ['', null],
  ])('colour markup %j reads as %j', (css, value) => {
    expect(colorFromCss(css)).toBe(value);
  });

  it.each([
    [16, '16px'],
    ['16', '16px'],
    ['12.5px', '12.5px'],
    ['16;color:red', null],
    ['-1', null],
    [0, null],
    ['1e400', null],
    [Number.NaN, null],
    ['large', null],
  ])('font size %j is written as %j', (value, css) => {
    expect(cssFontSizeOf(value)).toBe(css);
  });

  it.each([
    [700, '700'],
    ['400', '400'],
    ['Bold', 'bold'],
    ['700;color:red', null],
    [1001, null],
    ['heavy', null],
  ])('font weight %j is written as %j', (value, css) => {
    expect(fontWeightValue(value)).toBe(css);
  });

  it.each([
    ['Inter', '"Inter"'],
    ['"Noto Sans"', '"Noto Sans"'],
    ["'Noto Sans'", '"Noto Sans"'],
    ['Ünïcode Sans', '"Ünïcode Sans"'],
    ['a"b', null],
    ['x; color: red', null],
    ['x}</style>', null],
    ['line\nbreak', null],
    ['  ', null],
    [3, null],
  ])('font family %j is written as %j', (value, css) => {
    expect(cssFontFamilyOf(value)).toBe(css);
  });

  it('reads the first family of a list from markup', () => {
    expect(fontFamilyFromCss('"Noto Sans", sans-serif')).toBe('Noto Sans');
    expect(fontFamilyFromCss('x\\"; y')).toBeNull();
  });
});
