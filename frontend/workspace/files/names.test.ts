import { describe, expect, it } from 'vitest';
import { childPath, validateName } from './names';

describe('user-typed names', () => {
  it.each([
    ['Plan', 'Plan'],
    ['  Plan  ', 'Plan'],
    ['Plan v2.1', 'Plan v2.1'],
    ['Ünïcødé ✓', 'Ünïcødé ✓'],
    ['a..b', 'a..b'],
  ])('%j is accepted as %j', (typed, name) => {
    expect(validateName(typed, '.velmo')).toEqual({ ok: true, name });
  });

  it.each([
    ['', 'empty'],
    ['   ', 'empty'],
    ['.', '"." or ".."'],
    ['..', '"." or ".."'],
    ['a/b', '"/"'],
    ['../x', '"/"'],
    ['/abs', '"/"'],
    ['a\u0000b', 'control'],
    ['a\nb', 'control'],
    ['a\u007fb', 'control'],
    ['a\u0085b', 'control'],
    ['.hidden', 'begin with "."'],
    ['x'.repeat(250), 'too long'],
    ['é'.repeat(125), 'too long'],
  ])('%j is refused (%s)', (typed, why) => {
    const check = validateName(typed, '.velmo');
    expect(check.ok).toBe(false);
    if (!check.ok) expect(check.reason).toContain(why);
  });

  it('counts the extension in the 255-byte limit', () => {
    expect(validateName('x'.repeat(249), '.velmo').ok).toBe(true);
    expect(validateName('x'.repeat(250), '.velmo').ok).toBe(false);
    expect(validateName('x'.repeat(255)).ok).toBe(true);
  });

  it('joins an accepted name as a child of its folder', () => {
    expect(childPath('/w/Docs', ' Plan ', '.velmo')).toEqual({ ok: true, path: '/w/Docs/Plan.velmo' });
    expect(childPath('/w/Docs/', 'Sub')).toEqual({ ok: true, path: '/w/Docs/Sub' });
    expect(childPath('/w/Docs', '../x').ok).toBe(false);
  });
});
