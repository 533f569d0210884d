import { describe, expect, it } from 'vitest';
import { MAX_COLOR_TEXT_LENGTH, normalizeColor } from './parseColor';

describe('normalizeColor', () => {
  it.each([
    ['#F00', '#ff0000'],
    ['#f00', '#ff0000'],
    ['#f008', '#ff000088'],
    ['#f00f', '#ff0000'],
    ['#AbCdEf', '#abcdef'],
    ['#11223344', '#11223344'],
    ['#112233ff', '#112233'],
    ['rebeccapurple', '#663399'],
    ['white', '#ffffff'],
    ['transparent', '#00000000'],
    ['rgb(255,0,0)', '#ff0000'],
    ['rgb(255, 0, 0)', '#ff0000'],
    ['rgb(255 0 0)', '#ff0000'],
    ['rgba(255,0,0,0.5)', '#ff000080'],
    ['rgba(255, 0, 0, 50%)', '#ff000080'],
    ['rgb(255 0 0 / 0.5)', '#ff000080'],
    ['rgb(255 0 0 / 1)', '#ff0000'],
    ['rgb(300,-5,0)', '#ff0000'],
    ['rgba(0,0,0,2)', '#000000'],
    ['rgba(0,0,0,-1)', '#00000000'],
    ['rgb(100%, 0%, 0%)', '#ff0000'],
    ['rgb(50% 50% 50%)', '#808080'],
    ['rgb(120%, -10%, 0%)', '#ff0000'],
  ])('%s → %s', (text, expected) => {
    expect(normalizeColor(text)).toBe(expected);
  });

  it.each([
    'Red',
    'RED',
    ' #ff0000',
    '#ff0000 ',
    '$red9',
    'hsl(0, 100%, 50%)',
    'hsla(0 100% 50% / 1)',
    '#ff00f0f',
    '#fffff',
    '#ggg',
    'rgb(255,0)',
    'rgb(255,0,0,0,0)',
    'rgb(1.5, 0, 0)',
    'rgb(100%, 0, 0)',
    'rgb(255,0,0) x',
    'rgb(255,0,0,)',
    'toString',
    'constructor',
    '',
    `rgb(${'0'.repeat(MAX_COLOR_TEXT_LENGTH)},0,0)`,
  ])('%j does not read', (text) => {
    expect(normalizeColor(text)).toBeNull();
  });
});
