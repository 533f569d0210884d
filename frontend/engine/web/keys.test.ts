import { afterEach, describe, expect, it, vi } from 'vitest';
import {
  buildKeyDescriptor,
  formatKeyDescriptor,
  mapKeycodeToKey,
  normalizeKeyDescriptor,
  translateKeyboardEvent,
  type KeyEventLike,
} from './keys';

afterEach(() => {
  vi.restoreAllMocks();
});

describe('normalizeKeyDescriptor', () => {
  it.each([
    ['Mod-Shift-Z', 'win32', 'ctrl-shift-z'],
    ['Mod-Shift-Z', 'linux', 'ctrl-shift-z'],
    ['mod-shift-z', 'darwin', 'cmd-shift-z'],
    ['shift-alt-ctrl-cmd-k', 'linux', 'cmd-ctrl-alt-shift-k'],
    ['mod-minus', 'darwin', 'cmd--'],
    ['mod-plus', 'linux', 'ctrl-+'],
    ['mod-=', 'linux', 'ctrl-='],
    ['delete', 'darwin', 'backspace'],
    ['delete', 'linux', 'delete'],
    ['mod-delete', 'darwin', 'cmd-backspace'],
    ['UP', 'linux', 'up'],
    ["mod-'", 'linux', "ctrl-'"],
    ['mod-ctrl-x', 'darwin', 'cmd-ctrl-x'],
  ])('%s on %s gives %s', (descriptor, platform, expected) => {
    expect(normalizeKeyDescriptor(descriptor, platform)).toBe(expected);
  });

  it('gives the empty text and logs when no key is left', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    expect(normalizeKeyDescriptor('mod-shift', 'linux')).toBe('');
    expect(warn).toHaveBeenCalledWith('KeymapManager buildKeyDescriptor() - No key provided!');
  });
});

describe('buildKeyDescriptor', () => {
  it.each([
    [[true, true, true, true, 'a'], 'cmd-ctrl-alt-shift-a'],
    [[false, true, false, false, 'plus'], 'ctrl-+'],
    [[true, false, false, false, 'minus'], 'cmd--'],
    [[false, false, false, false, 'escape'], 'escape'],
  ] as const)('%j gives %s', ([cmd, ctrl, alt, shift, key], expected) => {
    expect(buildKeyDescriptor(cmd, ctrl, alt, shift, key)).toBe(expected);
  });

  it('logs and gives the empty text without a key', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    expect(buildKeyDescriptor(true, false, false, false, undefined)).toBe('');
    expect(buildKeyDescriptor(true, false, false, false, '')).toBe('');
    expect(warn).toHaveBeenCalledTimes(2);
  });
});

describe('mapKeycodeToKey', () => {
  it.each([
    [48, '0'],
    [57, '9'],
    [96, '0'],
    [105, '9'],
    [186, ';'],
    [187, '='],
    [109, '-'],
    [189, '-'],
    [107, '+'],
    [110, '.'],
    [191, '/'],
    [192, '`'],
    [219, '['],
    [220, '\\'],
    [221, ']'],
    [222, "'"],
    [38, 'up'],
    [37, 'left'],
    [65, 'fallback'],
  ])('code %i gives %s', (code, expected) => {
    expect(mapKeycodeToKey(code, 'FallBack')).toBe(expected);
  });
});

function key(keyText: string, keyCode: number, mods: Partial<KeyEventLike> = {}): KeyEventLike {
  return { key: keyText, keyCode, metaKey: false, ctrlKey: false, altKey: false, shiftKey: false, ...mods };
}

describe('translateKeyboardEvent', () => {
  it.each([
    ['Command+Shift+Z', key('z', 90, { metaKey: true, shiftKey: true }), 'cmd-shift-z'],
    ['Control+Shift+Z (capital key text)', key('Z', 90, { ctrlKey: true, shiftKey: true }), 'ctrl-shift-z'],
    ['Command+minus', key('-', 189, { metaKey: true }), 'cmd--'],
    ['Command+keypad plus', key('+', 107, { metaKey: true }), 'cmd-+'],
    ['Command+=', key('=', 187, { metaKey: true }), 'cmd-='],
    ['Shift+1 gives the digit', key('!', 49, { shiftKey: true }), 'shift-1'],
    ['Shift+Up', key('ArrowUp', 38, { shiftKey: true }), 'shift-up'],
    ['Alt+Z typing a non-ASCII character', key('Ω', 90, { altKey: true }), 'alt-z'],
    ['Tab', key('Tab', 9), 'tab'],
    ['Space', key(' ', 32), 'space'],
    ['Escape', key('Escape', 27), 'escape'],
    ['Delete', key('Delete', 46), 'delete'],
    ['F1', key('F1', 112), 'f1'],
    ['a bracket', key('[', 219), '['],
    ['a key without text', key('', 65, { ctrlKey: true }), 'ctrl-a'],
  ])('%s', (_name, event, expected) => {
    expect(translateKeyboardEvent(event)).toBe(expected);
  });
});

describe('formatKeyDescriptor', () => {
  it.each([
    ['mod-shift-z', '⌘⇧Z', 'Ctrl+Shift+Z'],
    ['cmd--', '⌘-', 'cmd+-'],
    ['ctrl--', '⌃-', 'Ctrl+-'],
    ['ctrl-alt-delete', '⌃⌥⌫', 'Ctrl+Alt+Delete'],
    ['backspace', '⌫', 'Backspace'],
    ['shift-up', '⇧↑', 'Shift+↑'],
    ['mod-space', '⌘Space', 'Ctrl+Space'],
    ['escape', 'Escape', 'Escape'],
    ['enter', 'Enter', 'Enter'],
    ['f11', 'f11', 'f11'],
    ["mod-'", "⌘'", "Ctrl+'"],
  ])('%s reads %s on darwin and %s elsewhere', (descriptor, darwin, linux) => {
    expect(formatKeyDescriptor(descriptor, 'darwin')).toBe(darwin);
    expect(formatKeyDescriptor(descriptor, 'linux')).toBe(linux);
  });
});
