// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';

import { CanvasEditor, type EditorOptions } from './editor';
import type { FrameClock } from './editorFrames';
import type { EditorCreateOptions, EngineModule } from './engineModule';
import type { WebEditorSurface } from './editorSurface';

// The engine side of one editor: operations are logged, a few of them ask for a frame or emit,
// like the engine's editor does.
function fakeModule() {
  const log: string[] = [];
  const listeners = new Map<number, { event: string; listener: (payload: unknown) => void }>();
  let surface: WebEditorSurface | undefined;
  const created: EditorCreateOptions[] = [];
  let nextListener = 1;
  const emit = (event: string, payload: unknown) => {
    for (const entry of [...listeners.values()]) if (entry.event === event) entry.listener(payload);
  };
  const module = {
    velmoServices: { images: {}, overlays: { setParent: () => {} } },
    registerImage: () => 1,
    pictureLoaded: () => {},
    editorCreate(host: WebEditorSurface, options: EditorCreateOptions) {
      surface = host;
      created.push(options);
      return 7;
    },
    editorRelease: (handle: number) => log.push(`release ${handle}`),
    editorFlush: (handle: number) => log.push(`flush ${handle}`),
    addEngineListener(event: string, target: number, listener: (payload: unknown) => void) {
      listeners.set(nextListener, { event: `${event}@${target}`, listener });
      return nextListener++;
    },
    removeEngineListener: (id: number) => listeners.delete(id),
    editorCall(handle: number, name: string, args: unknown[]): unknown {
      log.push(`${name}(${JSON.stringify(args)})`);
      if (name === 'setScale') {
        surface?.requestFrame();
        emit('editor.onZoom@7', args[0]);
      }
      if (name === 'keymap.handleKeyDown') return args[0] === 'ctrl-z';
      if (name === 'keymap.getKeymap') return [['ctrl-z', 'undo']];
      if (name === 'saveToJSON') return '{"type":"Doc","id":"d"}';
      if (name === 'loadFromJSON' && args[0] === '"bad"') throw new Error('Cannot load document');
      return undefined;
    },
  };
  return { module: module as unknown as EngineModule, log, listeners, created };
}

const noFrames: FrameClock = { request: () => {} };

function editor(options: Omit<EditorOptions, 'clock'> = {}) {
  const fake = fakeModule();
  const host = document.createElement('div');
  document.body.appendChild(host);
  const made = new CanvasEditor(fake.module, host, { clock: noFrames, platform: 'linux', ...options });
  return { ...fake, host, editor: made };
}

describe('CanvasEditor facade', () => {
  it('makes a focusable surface in its host and hides overflow', () => {
    const { host, editor: e } = editor();
    expect(host.style.overflow).toBe('hidden');
    expect(host.querySelector('canvas')).toBe(e.surface.screen);
    expect(e.surface.screen.tabIndex).toBe(0);
    e.surface.resize(200, 100, 100, 50);
    for (const canvas of [e.surface.screen, e.surface.layer]) {
      expect([canvas.width, canvas.height, canvas.style.width, canvas.style.height]).toEqual([
        200,
        100,
        '100px',
        '50px',
      ]);
    }
  });

  it('shows the page layer under the screen, which alone takes input, and fades both as one', () => {
    const { host, editor: e } = editor();
    const { screen, layer, stage } = e.surface;
    expect(stage.parentElement).toBe(host);
    expect([screen.parentElement, layer.parentElement]).toEqual([stage, stage]);
    expect(Number(screen.style.zIndex)).toBeGreaterThan(Number(layer.style.zIndex || 0));
    // ...within the stage alone: the controls laid over the editor stay above both.
    expect(stage.style.isolation).toBe('isolate');
    expect([layer.style.position, layer.style.left, layer.style.top]).toEqual(['absolute', '0px', '0px']);
    expect(layer.style.pointerEvents).toBe('none');
    e.surface.setOpacity('0.5');
    expect(stage.style.opacity).toBe('0.5');
    expect(screen.style.opacity).toBe('');
  });

  it('holds the pixels of the above layer only from a clear to a release', () => {
    const { editor: e } = editor();
    const above = () => [e.surface.above.width, e.surface.above.height];
    expect(above()).toEqual([0, 0]);
    e.surface.resize(200, 100, 100, 50);
    expect(above()).toEqual([0, 0]);
    e.surface.clearAbove();
    expect(above()).toEqual([200, 100]);
    e.surface.resize(300, 120, 150, 60);
    e.surface.clearAbove();
    expect(above()).toEqual([300, 120]);
    e.surface.releaseAbove();
    expect(above()).toEqual([0, 0]);
  });

  it('draws the frame an operation asked for when the operation returns', () => {
    const { editor: e, log } = editor();
    e.setScale(2);
    expect(log).toEqual(['setScale([2])', 'flush 7']);
    e.getScale();
    expect(log.filter((l) => l === 'flush 7')).toHaveLength(1);
  });

  it('does not draw half-way when a listener calls back in', () => {
    const { editor: e, log } = editor();
    e.onZoom.addListener(() => e.getScale());
    e.setScale(3);
    expect(log).toEqual(['setScale([3])', 'getScale([])', 'flush 7']);
  });

  it('passes documents as JSON text both ways and skips a missing one', () => {
    const { editor: e, log } = editor();
    e.loadFromJSON(null);
    e.loadFromJSON(undefined);
    e.loadFromJSON({ type: 'Doc', id: 'd', children: [] });
    expect(log).toEqual(['loadFromJSON(["{\\"type\\":\\"Doc\\",\\"id\\":\\"d\\",\\"children\\":[]}"])']);
    expect(e.saveToJSON()).toEqual({ type: 'Doc', id: 'd' });
    expect(() => e.loadFromJSON('bad')).toThrow('Cannot load document');
  });

  it('sends selections as id lists and releases everything on dispose', () => {
    const { editor: e, log, listeners, host } = editor();
    e.selection.select(['a', 'b'], false);
    e.selection.isChanged(null);
    // The editor itself listens for the clipboard keys' requests.
    const own = listeners.size;
    const registration = e.selection.onChange.addListener(() => {});
    expect(listeners.size).toBe(own + 1);
    registration.dispose();
    expect(listeners.size).toBe(own);
    e.dispose();
    expect(listeners.size).toBe(0);
    expect(log).toEqual(['selection.select([["a","b"],false])', 'selection.isChanged([[]])', 'release 7']);
    expect(host.querySelector('canvas')).toBeNull();
  });

  it('hands the engine the key grammar of its platform and the keymap that replaces the standard one', () => {
    const mac = editor({ platform: 'darwin', keymap: { 'Mod-K': 'zoomIn' } });
    const [options] = mac.created;
    expect(options?.normalizeKey('mod-shift-z')).toBe('cmd-shift-z');
    expect(options?.normalizeKey('delete')).toBe('backspace');
    expect(options?.keymap).toEqual([['Mod-K', 'zoomIn']]);
    const linux = editor();
    expect(linux.created[0]?.normalizeKey('mod-minus')).toBe('ctrl--');
    expect(linux.created[0]?.keymap).toBeUndefined();
    expect(linux.editor.keymap.getKeymap()).toEqual(new Map([['ctrl-z', 'undo']]));
  });

  it('sends key presses on the surface to the bindings until disposed', () => {
    const { editor: e, log } = editor();
    const press = () => {
      const event = new KeyboardEvent('keydown', {
        key: 'z',
        ctrlKey: true,
        bubbles: true,
        cancelable: true,
      });
      Object.defineProperty(event, 'keyCode', { value: 90 });
      e.surface.screen.dispatchEvent(event);
      return event;
    };
    expect(press().defaultPrevented).toBe(true);
    expect(log).toEqual(['keymap.handleKeyDown(["ctrl-z",false])']);
    e.dispose();
    press();
    expect(log.filter((l) => l.startsWith('keymap'))).toHaveLength(1);
  });
});
