import { describe, expect, it } from 'vitest';
import { detectPlatform } from './platform';
import { needsWorkspaceConfirmation } from './workspaceLayout';

describe('detectPlatform', () => {
  it.each([
    ['macos', 'darwin'],
    ['linux', 'linux'],
    ['windows', 'win32'],
    ['ios', 'unknown'],
    ['constructor', 'unknown'],
    ['', 'unknown'],
  ])('%s -> %s', (name, expected) => expect(detectPlatform(() => name)).toBe(expected));

  it('answers unknown when the page carries no platform', () =>
    expect(
      detectPlatform(() => {
        throw new Error('no bridge');
      }),
    ).toBe('unknown'));
});

describe('needsWorkspaceConfirmation', () => {
  it.each([
    ['/', '/home/ada', true],
    ['//', '/home/ada', true],
    ['/home/ada', '/home/ada', true],
    ['/home/ada/', '/home/ada', true],
    ['/home/ada/Documents/Velmo', '/home/ada', false],
    ['/home/adam', '/home/ada', false],
    ['/home', '/home/ada', false],
    ['/home/ada', null, false],
  ])('%s with home %s -> %s', (dir, home, expected) =>
    expect(needsWorkspaceConfirmation(dir, home)).toBe(expected),
  );
});
