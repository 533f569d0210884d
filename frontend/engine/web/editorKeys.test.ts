// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';

import { listenForEditorKeys } from './editorKeys';

afterEach(() => {
  document.body.replaceChildren();
});

function keyDown(target: EventTarget, init: KeyboardEventInit & { keyCode: number }): KeyboardEvent {
  const event = new KeyboardEvent('keydown', { bubbles: true, cancelable: true, ...init });
  // Not every DOM keeps the legacy code from the init record.
  if (event.keyCode !== init.keyCode) Object.defineProperty(event, 'keyCode', { value: init.keyCode });
  target.dispatchEvent(event);
  return event;
}

function surface() {
  const host = document.createElement('div');
  const canvas = document.createElement('canvas');
  host.appendChild(canvas);
  document.body.appendChild(host);
  const seen: string[] = [];
  const bound = new Set(['ctrl-z', 'shift-right', "ctrl-'"]);
  const keys = {
    handleKeyDown: vi.fn((descriptor: string) => {
      seen.push(descriptor);
      return bound.has(descriptor);
    }),
  };
  // What the surface's own listeners (tools) would hear after the bindings.
  const reached: string[] = [];
  host.addEventListener('keydown', (event) => reached.push(event.key));
  return { host, canvas, keys, seen, reached };
}

describe('editor key listener', () => {
  it('runs bound keys, stops them and lets unbound keys through', () => {
    const { canvas, keys, seen, reached } = surface();
    listenForEditorKeys(keys, canvas);
    const undo = keyDown(canvas, { key: 'z', keyCode: 90, ctrlKey: true });
    const move = keyDown(canvas, { key: 'ArrowRight', keyCode: 39, shiftKey: true });
    const other = keyDown(canvas, { key: 'q', keyCode: 81 });
    // Alt+Z typing a non-ASCII character still reads as alt-z.
    keyDown(canvas, { key: 'Ω', keyCode: 90, altKey: true });
    expect(seen).toEqual(['ctrl-z', 'shift-right', 'q', 'alt-z']);
    expect([undo.defaultPrevented, move.defaultPrevented, other.defaultPrevented]).toEqual([
      true,
      true,
      false,
    ]);
    expect(reached).toEqual(['q', 'Ω']);
  });

  it.each([
    ['a text field has focus', () => document.body.appendChild(document.createElement('input')).focus()],
    [
      'an editable element has focus',
      () => {
        const div = document.body.appendChild(document.createElement('div'));
        div.contentEditable = 'true';
        div.tabIndex = 0;
        div.focus();
      },
    ],
    [
      'a dialog is open',
      () => {
        const dialog = document.body.appendChild(document.createElement('div'));
        dialog.setAttribute('role', 'dialog');
      },
    ],
  ])('runs nothing while %s', (_what, arrange) => {
    const { canvas, keys, reached } = surface();
    listenForEditorKeys(keys, canvas);
    arrange();
    const event = keyDown(canvas, { key: 'z', keyCode: 90, ctrlKey: true });
    expect(keys.handleKeyDown).not.toHaveBeenCalled();
    expect(event.defaultPrevented).toBe(false);
    expect(reached).toEqual(['z']);
  });

  it('skips keys of an input method composition', () => {
    const { canvas, keys } = surface();
    listenForEditorKeys(keys, canvas);
    keyDown(canvas, { key: 'Process', keyCode: 229 });
    keyDown(canvas, { key: 'z', keyCode: 90, ctrlKey: true, isComposing: true });
    expect(keys.handleKeyDown).not.toHaveBeenCalled();
  });

  it('spends a bound key whose command fails and logs the failure', () => {
    const { canvas } = surface();
    const failure = new Error('boom');
    const log = vi.fn();
    listenForEditorKeys(
      {
        handleKeyDown: () => {
          throw failure;
        },
      },
      canvas,
      { log },
    );
    const event = keyDown(canvas, { key: 'z', keyCode: 90, ctrlKey: true });
    expect(event.defaultPrevented).toBe(true);
    expect(log).toHaveBeenCalledWith('Key ctrl-z failed', failure);
  });

  it('listens on the given target and stops after dispose', () => {
    const { canvas, keys, host } = surface();
    const listening = listenForEditorKeys(keys, host);
    keyDown(canvas, { key: 'z', keyCode: 90, ctrlKey: true });
    listening.dispose();
    listening.dispose();
    keyDown(canvas, { key: 'z', keyCode: 90, ctrlKey: true });
    expect(keys.handleKeyDown).toHaveBeenCalledTimes(1);
  });
});
