import { describe, expect, it } from 'vitest';
import { pressAt, select, visibleSelection } from './selection';

describe('selection rules', () => {
  it.each([
    ['plain select replaces', ['/a', '/b'], '/c', false, ['/c']],
    ['additive adds at the end', ['/a'], '/b', true, ['/a', '/b']],
    ['additive removes a selected path', ['/a', '/b'], '/a', true, ['/b']],
  ])('select: %s', (_, selection, path, additive, expected) => {
    expect(select(selection, path, additive)).toEqual(expected);
  });

  it.each([
    ['a press outside every card clears', ['/a'], null, false, []],
    ['a press on a selected card keeps a multiple selection', ['/a', '/b'], '/b', false, ['/a', '/b']],
    ['a Shift-press on a selected card removes nothing', ['/a', '/b'], '/a', true, ['/a', '/b']],
    ['a Shift-press on another card adds it', ['/a'], '/b', true, ['/a', '/b']],
    ['a plain press on another card selects only it', ['/a', '/b'], '/c', false, ['/c']],
  ])('pressAt: %s', (_, selection, path, shift, expected) => {
    expect(pressAt(selection, path, shift)).toEqual(expected);
  });

  it('keeps only the selected paths the view shows, in selection order', () => {
    const shown = [{ fullPath: '/t/x' }, { fullPath: '/t/y' }];
    expect(visibleSelection(['/d/a', '/t/y', '/t/x'], shown)).toEqual(['/t/y', '/t/x']);
    expect(visibleSelection(['/d/a'], shown)).toEqual([]);
  });
});
