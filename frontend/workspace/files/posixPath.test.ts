import { describe, expect, it } from 'vitest';
import { basename, dirname, extname, isInside, join, normalize, relativePath } from './posixPath';

// The same cases run against the host's path commands in the end-to-end suite.
describe('path arithmetic', () => {
  it.each([
    [['/w', 'Drafts'], '/w/Drafts'],
    [['/w/', 'a.velmo'], '/w/a.velmo'],
    [['/w', '', 'a'], '/w/a'],
    [['/w', '/abs', 'b'], '/abs/b'],
    [['a', 'b'], 'a/b'],
    [['/w', '../x'], '/w/../x'],
    [[], ''],
  ])('join %j is %s', (parts, expected) => {
    expect(join(...parts)).toBe(expected);
  });

  it.each([
    ['/w/a/b.velmo', '/w/a', 'b.velmo', 'velmo'],
    ['/w/a.b', '/w', 'a.b', 'b'],
    ['/w/a/', '/w', 'a', null],
    ['/w/.trash', '/w', '.trash', null],
    ['/w/A (1).velmo', '/w', 'A (1).velmo', 'velmo'],
    ['/a', '/', 'a', null],
    ['/w/x/.', '/w', 'x', null],
    ['/w/archive.tar.gz', '/w', 'archive.tar.gz', 'gz'],
  ])('%s splits into %s, %s, ext %s', (path, dir, base, ext) => {
    expect(dirname(path)).toBe(dir);
    expect(basename(path)).toBe(base);
    if (ext === null) expect(() => extname(path)).toThrow('path does not have an extension');
    else expect(extname(path)).toBe(ext);
  });

  it.each([['/'], ['']])('%j has neither parent nor name', (path) => {
    expect(() => dirname(path)).toThrow('path does not have a parent');
    expect(() => basename(path)).toThrow('path does not have a basename');
  });

  it.each([
    ['/w/./a//b', '/w/a/b'],
    ['/w/a/../../../x', '/x'],
    ['a/../../b', '../b'],
    ['', '.'],
    ['/', '/'],
  ])('normalize %j is %s', (path, expected) => {
    expect(normalize(path)).toBe(expected);
  });
});

describe('inside the workspace', () => {
  it.each([
    ['/w', '/w', true],
    ['/w', '/w/a/b.velmo', true],
    ['/w/', '/w/a', true],
    ['/w', '/wx/a', false],
    ['/w', '/w/../x', false],
    ['/w', '/w/a/../../w/b', true],
    ['/w', 'w/a', false],
    ['w', '/w/a', false],
    ['/', '/anything', true],
  ])('%s holds %s: %s', (root, path, expected) => {
    expect(isInside(root, path)).toBe(expected);
  });

  it.each([
    ['/w', '/w/Docs/x', 'Docs/x'],
    ['/w', '/other/x', '/other/x'],
    ['/w', '/w', ''],
    ['/w', '/wx/a', '/wx/a'],
    ['/w/', '/w/a', 'a'],
    [null, '/w/a', '/w/a'],
    ['/', '/a/b', 'a/b'],
  ])('relative to %s, %s is %j', (root, path, expected) => {
    expect(relativePath(root, path)).toBe(expected);
  });
});
