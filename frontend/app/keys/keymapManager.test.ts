import { describe, expect, it, vi } from 'vitest';
import { KeymapManager } from './keymapManager';
import { defaultKeymap } from './defaultKeymap';

// A page reduced to what the keymap reads: the focused element (with its roles up the tree) and
// whether a dialog is open.
interface Page {
  focused?: { tag: string; editable?: boolean; roles?: string[] };
  dialog?: boolean;
}

function fakeDocument(page: Page): Document {
  const f = page.focused;
  const activeElement = f
    ? {
        tagName: f.tag,
        isContentEditable: f.editable ?? false,
        closest: (selector: string) =>
          (f.roles ?? []).some((r) => selector.includes(`[role="${r}"]`)) ? {} : null,
      }
    : null;
  return {
    activeElement,
    querySelector: (selector: string) => (page.dialog && selector.includes('dialog') ? {} : null),
  } as unknown as Document;
}

function manager(platform: string, page: Page = {}, inEditorView = true) {
  const execute = vi.fn(async (_id: string) => undefined);
  const log = vi.fn();
  const keys = new KeymapManager({
    platform,
    commandManager: { execute },
    inEditorView: () => inEditorView,
    log,
    document: fakeDocument(page),
  });
  keys.add(defaultKeymap);
  return { keys, execute, log };
}

interface Press {
  key: string;
  keyCode: number;
  meta?: boolean;
  ctrl?: boolean;
  alt?: boolean;
  shift?: boolean;
  repeat?: boolean;
  composing?: boolean;
}

const press = (p: Press) => ({
  key: p.key,
  keyCode: p.keyCode,
  metaKey: p.meta ?? false,
  ctrlKey: p.ctrl ?? false,
  altKey: p.alt ?? false,
  shiftKey: p.shift ?? false,
  repeat: p.repeat ?? false,
  isComposing: p.composing ?? false,
});

describe('default keymap', () => {
  it.each<[string, string, Press, string | undefined]>([
    ['darwin', 'Cmd+Z undoes', { key: 'z', keyCode: 90, meta: true }, 'edit:undo'],
    ['darwin', 'Cmd+Shift+Z redoes', { key: 'z', keyCode: 90, meta: true, shift: true }, 'edit:redo'],
    ['darwin', 'Backspace deletes', { key: 'Backspace', keyCode: 8 }, 'edit:delete'],
    ['darwin', 'forward Delete is unbound', { key: 'Delete', keyCode: 46 }, undefined],
    ['linux', 'Ctrl+Z undoes', { key: 'z', keyCode: 90, ctrl: true }, 'edit:undo'],
    ['linux', 'Delete deletes', { key: 'Delete', keyCode: 46 }, 'edit:delete'],
    ['linux', 'Backspace is unbound', { key: 'Backspace', keyCode: 8 }, undefined],
    [
      'darwin',
      'Option+W aligns top though it types a symbol',
      { key: '∑', keyCode: 87, alt: true },
      'align:align-top',
    ],
    ['darwin', 'Cmd+= zooms in', { key: '=', keyCode: 187, meta: true }, 'view:zoom-in'],
    ['darwin', 'Cmd+keypad + zooms in', { key: '+', keyCode: 107, meta: true }, 'view:zoom-in'],
    ['darwin', 'Cmd+Shift+= runs nothing', { key: '+', keyCode: 187, meta: true, shift: true }, undefined],
    ['linux', 'Ctrl+- zooms out', { key: '-', keyCode: 189, ctrl: true }, 'view:zoom-out'],
    ['darwin', "Cmd+' snaps to grid", { key: "'", keyCode: 222, meta: true }, 'view:snap-to-grid'],
    [
      'darwin',
      "Cmd+Shift+' snaps to objects",
      { key: '"', keyCode: 222, meta: true, shift: true },
      'view:snap-to-objects',
    ],
    [
      'linux',
      'Shift+/ shows the shortcuts',
      { key: '?', keyCode: 191, shift: true },
      'help:keyboard-shortcuts',
    ],
    ['linux', '[ brings forward', { key: '[', keyCode: 219 }, 'align:bring-forward'],
    ['linux', '] sends backward', { key: ']', keyCode: 221 }, 'align:send-backward'],
    ['linux', 'F picks the frame tool', { key: 'f', keyCode: 70 }, 'tool:frame'],
    ['linux', 'Shift+Up moves a grid step', { key: 'ArrowUp', keyCode: 38, shift: true }, 'shape:move-up'],
    [
      'linux',
      'Ctrl+Alt+I opens the developer tools',
      { key: 'i', keyCode: 73, ctrl: true, alt: true },
      'help:open-dev-tools',
    ],
    ['linux', 'an unbound key', { key: 'q', keyCode: 81 }, undefined],
  ])('%s: %s', (platform, _name, p, expected) => {
    const { keys } = manager(platform);
    const decision = keys.decide(press(p));
    expect(decision.commandId).toBe(expected);
    expect(decision.action).toBe(expected ? 'run' : 'ignore');
  });

  it('keeps every descriptor of the table on linux, both zoom-in keys included', () => {
    const { keys } = manager('linux');
    expect(keys.getKeymap().size).toBe(Object.keys(defaultKeymap).length);
    expect(keys.getKeymap().get('ctrl-=')).toBe('view:zoom-in');
    expect(keys.getKeymap().get('ctrl-+')).toBe('view:zoom-in');
  });
});

describe('when the keymap stays idle', () => {
  const ctrlB = { key: 'b', keyCode: 66, ctrl: true };
  const down = { key: 'ArrowDown', keyCode: 40 };
  it.each<[string, Page, Press, boolean]>([
    ['nothing focused', {}, ctrlB, true],
    ['a button focused', { focused: { tag: 'BUTTON' } }, ctrlB, true],
    ['a rename field', { focused: { tag: 'INPUT' } }, ctrlB, false],
    ['a text area', { focused: { tag: 'TEXTAREA' } }, ctrlB, false],
    ['a select', { focused: { tag: 'SELECT' } }, down, false],
    ['a text shape being edited', { focused: { tag: 'DIV', editable: true } }, ctrlB, false],
    ['an open dialog', { dialog: true }, ctrlB, false],
    ...['menu', 'listbox', 'slider', 'tablist', 'radiogroup', 'tree', 'grid', 'combobox', 'spinbutton'].map(
      (role): [string, Page, Press, boolean] => [
        `inside a ${role}`,
        { focused: { tag: 'DIV', roles: [role] } },
        down,
        false,
      ],
    ),
    ['inside a region', { focused: { tag: 'DIV', roles: ['region'] } }, down, true],
  ])('%s', (_name, page, p, runs) => {
    const { keys } = manager('linux', page);
    expect(keys.decide(press(p)).action).toBe(runs ? 'run' : 'ignore');
  });

  it('skips IME composition', () => {
    const { keys } = manager('linux');
    expect(keys.decide(press({ key: 'a', keyCode: 229, ctrl: true })).action).toBe('ignore');
    expect(keys.decide(press({ key: 'v', keyCode: 86, composing: true })).action).toBe('ignore');
  });

  it.each<[string, Press, boolean]>([
    ['an arrow (moves a shape)', down, false],
    ['a tool letter', { key: 'r', keyCode: 82 }, false],
    ['Ctrl+= (zoom)', { key: '=', keyCode: 187, ctrl: true }, false],
    ['Ctrl+Up (scroll)', { key: 'ArrowUp', keyCode: 38, ctrl: true }, false],
    ['Ctrl+Z (undo)', { key: 'z', keyCode: 90, ctrl: true }, false],
    ['Ctrl+N (new draft)', { key: 'n', keyCode: 78, ctrl: true }, true],
    ['Ctrl+B (sidebar)', ctrlB, true],
  ])('in the folder view: %s runs only if it does not act on the drawing', (_name, p, runs) => {
    const { keys } = manager('linux', {}, false);
    expect(keys.decide(press(p)).action).toBe(runs ? 'run' : 'ignore');
  });
});

describe('auto-repeat', () => {
  it.each<[string, Press, 'run' | 'consume']>([
    ['move', { key: 'ArrowLeft', keyCode: 37, repeat: true }, 'run'],
    ['move by a grid step', { key: 'ArrowLeft', keyCode: 37, shift: true, repeat: true }, 'run'],
    ['scroll', { key: 'ArrowDown', keyCode: 40, ctrl: true, repeat: true }, 'run'],
    ['zoom in', { key: '=', keyCode: 187, ctrl: true, repeat: true }, 'run'],
    ['zoom out', { key: '-', keyCode: 189, ctrl: true, repeat: true }, 'run'],
    ['undo', { key: 'z', keyCode: 90, ctrl: true, repeat: true }, 'run'],
    ['redo', { key: 'Z', keyCode: 90, ctrl: true, shift: true, repeat: true }, 'run'],
    ['new draft', { key: 'n', keyCode: 78, ctrl: true, repeat: true }, 'consume'],
    ['paste', { key: 'v', keyCode: 86, ctrl: true, repeat: true }, 'consume'],
    ['actual size', { key: '0', keyCode: 48, ctrl: true, repeat: true }, 'consume'],
    ['a tool letter', { key: 'r', keyCode: 82, repeat: true }, 'consume'],
  ])('a held key for %s: %s', (_name, p, action) => {
    const { keys } = manager('linux');
    expect(keys.decide(press(p)).action).toBe(action);
  });
});

describe('held move keys', () => {
  it.each<[string, Press, { repeat: boolean } | undefined]>([
    ['a first press moves as a new step', { key: 'ArrowRight', keyCode: 39 }, { repeat: false }],
    ['a held arrow joins its press', { key: 'ArrowUp', keyCode: 38, repeat: true }, { repeat: true }],
    ['a held grid step too', { key: 'ArrowDown', keyCode: 40, shift: true, repeat: true }, { repeat: true }],
    ['scrolling takes no flag', { key: 'ArrowDown', keyCode: 40, ctrl: true, repeat: true }, undefined],
  ])('%s', (_name, p, args) => {
    const { keys } = manager('linux');
    const decision = keys.decide(press(p));
    expect(decision.action).toBe('run');
    expect(decision.args).toEqual(args);
  });
});

describe('running commands', () => {
  it('starts the mapped command and logs its failure with the id', async () => {
    const { keys, execute, log } = manager('linux');
    execute.mockRejectedValueOnce(new Error('Command not found: shape:toggle-hide'));
    expect(keys.handleKey('ctrl-shift-h')).toBe(true);
    expect(execute).toHaveBeenCalledWith('shape:toggle-hide');
    await vi.waitFor(() => expect(log).toHaveBeenCalledTimes(1));
    expect(log.mock.calls[0]?.[0]).toContain('shape:toggle-hide');
  });

  it('logs a command that throws at once', () => {
    const { keys, execute, log } = manager('linux');
    execute.mockImplementationOnce(() => {
      throw new Error('boom');
    });
    expect(keys.handleKey('ctrl-n')).toBe(true);
    expect(log.mock.calls[0]?.[0]).toContain('file:new');
  });

  it('does nothing for an unmapped descriptor', () => {
    const { keys, execute } = manager('linux');
    expect(keys.handleKey('ctrl-k')).toBe(false);
    expect(execute).not.toHaveBeenCalled();
  });
});

describe('formatted keys', () => {
  it.each<[string, string, string | undefined]>([
    ['darwin', 'view:zoom-in', '⌘+'],
    ['linux', 'view:zoom-in', 'Ctrl++'],
    ['darwin', 'edit:delete', '⌫'],
    ['linux', 'edit:delete', 'Delete'],
    ['darwin', 'edit:redo', '⌘⇧Z'],
    ['linux', 'view:zoom-out', 'Ctrl+-'],
    ['linux', 'help:open-dev-tools', 'Ctrl+Alt+I'],
    ['darwin', 'align:distribute-horizontally', '⌥⇧H'],
    ['linux', 'file:open', undefined],
  ])('%s: %s reads %s', (platform, commandId, expected) => {
    expect(manager(platform).keys.getFormattedKey(commandId)).toBe(expected);
  });

  it.each([
    ['darwin', 'enter', '⏎'],
    ['linux', 'mod-enter', 'Ctrl+⏎'],
    ['darwin', 'mod', '⌘'],
    ['linux', 'shift', 'Shift'],
  ])('%s: %s reads %s', (platform, descriptor, expected) => {
    expect(manager(platform).keys.formatKeyDescriptor(descriptor)).toBe(expected);
  });
});

describe('isEditKey', () => {
  it.each([
    [{ keyCode: 67, ctrlKey: true, metaKey: false }, true],
    [{ keyCode: 89, ctrlKey: false, metaKey: true }, true],
    [{ keyCode: 46, ctrlKey: false, metaKey: false }, true],
    [{ keyCode: 8, ctrlKey: true, metaKey: false }, true],
    [{ keyCode: 67, ctrlKey: false, metaKey: false }, false],
    [{ keyCode: 66, ctrlKey: true, metaKey: false }, false],
  ])('%j is %s', (event, expected) => {
    expect(manager('linux').keys.isEditKey(event)).toBe(expected);
  });
});
