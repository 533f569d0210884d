import { describe, expect, it, vi } from 'vitest';
import { makeActionsFacade } from './editorActions';
import { checkPixelBudget, fitImageSize, svgDataUrl } from './imageLoading';
import { MAX_CLIPBOARD_TEXT_BYTES, type ClipboardItemLike, type SystemClipboard } from './shapeClipboard';

// An engine that logs each call and answers from a table; a clipboard held in memory.
function rig(
  answers: Record<string, unknown> = {},
  items: ClipboardItemLike[] = [],
  beforePaste?: (objs: readonly unknown[]) => Promise<unknown>,
) {
  const calls: string[] = [];
  const written: string[] = [];
  const call = <T>(name: string, ...args: unknown[]): T => {
    calls.push(`${name} ${JSON.stringify(args)}`);
    return answers[name] as T;
  };
  const clipboard: SystemClipboard = {
    writeText: async (text) => void written.push(text),
    read: async () => items,
  };
  const actions = makeActionsFacade({ call, imageResize: () => ({}), clipboard, beforePaste });
  return { actions, calls, written };
}

const item = (entries: Record<string, Blob>): ClipboardItemLike => ({
  types: Object.keys(entries),
  getType: async (type) => entries[type] ?? Promise.reject(new Error('no such type')),
});

describe('editor actions facade', () => {
  it('copies the engine’s clipboard text and cuts only after the write', async () => {
    const r = rig({
      'actions.clipboardText': { ids: ['a', 'b'], text: '<vzk>x</vzk>' },
      'actions.cut': ['a'],
    });
    expect(await r.actions.copy()).toEqual(['a', 'b']);
    expect(await r.actions.cut(['a', 'b'])).toEqual(['a']);
    expect(r.written).toEqual(['<vzk>x</vzk>', '<vzk>x</vzk>']);
    expect(r.calls).toEqual([
      'actions.clipboardText [null]',
      'actions.clipboardText [["a","b"]]',
      'actions.cut [["a","b"]]',
    ]);
  });

  it('leaves the clipboard alone with nothing to copy, and a failed write cuts nothing', async () => {
    const r = rig({ 'actions.clipboardText': { ids: [], text: null } });
    expect(await r.actions.copy()).toEqual([]);
    expect(r.written).toEqual([]);
    const failing = rig({ 'actions.clipboardText': { ids: ['a'], text: 't' } });
    const denied = makeActionsFacade({
      call: <T>(name: string, ...args: unknown[]) => {
        failing.calls.push(`${name} ${JSON.stringify(args)}`);
        return { ids: ['a'], text: 't' } as T;
      },
      imageResize: () => ({}),
      clipboard: { writeText: () => Promise.reject(new Error('denied')), read: async () => [] },
    });
    await expect(denied.cut()).rejects.toThrow('denied');
    expect(failing.calls.some((c) => c.startsWith('actions.cut'))).toBe(false);
  });

  it('inserts pasted shapes only once what drawing them needs has arrived; a pasted text does not wait', async () => {
    let arrive = () => {};
    const prepared: unknown[] = [];
    const answers = { 'clipboard.read': { objs: [{ fontFamily: 'Newsreader' }], image: null, text: null } };
    const r = rig({ ...answers, 'actions.paste': ['n1'] }, [], (objs) => {
      prepared.push(objs);
      r.calls.push('prepared');
      return new Promise<void>((resolve) => (arrive = resolve));
    });
    const pasting = r.actions.paste();
    await vi.waitFor(() => expect(prepared).toEqual([[{ fontFamily: 'Newsreader' }]]));
    expect(r.calls.some((c) => c.startsWith('actions.paste'))).toBe(false);
    arrive();
    expect(await pasting).toEqual(['n1']);
    expect(r.calls.slice(-2)).toEqual([
      'prepared',
      'actions.paste [{"objs":[{"fontFamily":"Newsreader"}]},null]',
    ]);
    const text = rig(
      { 'clipboard.read': { objs: [], image: null, text: 'abc' }, 'actions.paste': ['t'] },
      [],
      () => Promise.reject(new Error('not asked')),
    );
    expect(await text.actions.paste()).toEqual(['t']);
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    const failing = rig({ ...answers, 'actions.paste': ['n2'] }, [], () =>
      Promise.reject(new Error('no faces')),
    );
    expect(await failing.actions.paste()).toEqual(['n2']);
    expect(error).toHaveBeenCalledWith('Failed to prepare the pasted shapes', expect.any(Error));
    error.mockRestore();
  });

  it('pastes shapes first, then text, reading every entry in order', async () => {
    const shapes = rig(
      { 'clipboard.read': { objs: ['n1'], image: null, text: null }, 'actions.paste': ['n1'] },
      [item({ 'text/plain': new Blob(['<vzk>AA</vzk>']), 'text/html': new Blob(['<b>']) })],
    );
    expect(await shapes.actions.paste('p2')).toEqual(['n1']);
    expect(shapes.calls).toEqual([
      'clipboard.read [[[{"type":"text/plain","text":"<vzk>AA</vzk>"}]]]',
      'actions.paste [{"objs":["n1"]},"p2"]',
    ]);

    const text = rig({ 'clipboard.read': { objs: [], image: null, text: 'abc' }, 'actions.paste': ['t'] }, [
      item({ 'text/plain': new Blob(['abc']) }),
    ]);
    expect(await text.actions.paste()).toEqual(['t']);
    expect(text.calls[1]).toBe('actions.paste [{"text":"abc"},null]');

    const nothing = rig({ 'clipboard.read': { objs: [], image: null, text: null } });
    expect(await nothing.actions.paste()).toEqual([]);
    expect(nothing.calls).toHaveLength(1);
  });

  it('refuses oversized clipboard text before it reaches the engine', async () => {
    const huge = { size: MAX_CLIPBOARD_TEXT_BYTES + 1, text: async () => '' } as unknown as Blob;
    const r = rig({}, [item({ 'text/plain': huge })]);
    await expect(r.actions.paste()).rejects.toThrow('The clipboard text is larger than 32 MB');
    expect(r.calls).toEqual([]);
  });
});

describe('image loading', () => {
  it('fits pictures within the resize bounds without enlarging them', () => {
    const cases: [number, number, number, number, { width: number; height: number }][] = [
      [4000, 1000, 800, 800, { width: 800, height: 200 }],
      [4000, 1000, 1600, 1600, { width: 1600, height: 400 }],
      [300, 200, 800, 800, { width: 300, height: 200 }],
      [1000, 4000, 1600, 1600, { width: 400, height: 1600 }],
      [0, 10, 800, 800, { width: 0, height: 0 }],
    ];
    for (const [w, h, mw, mh, expected] of cases) expect(fitImageSize(w, h, mw, mh)).toEqual(expected);
  });

  it('refuses pictures over the pixel budget before decoding them', () => {
    expect(() => checkPixelBudget(4000, 3000)).not.toThrow();
    expect(() => checkPixelBudget(20000, 10)).toThrow('The picture is too large (20000 × 10 pixels)');
    expect(() => checkPixelBudget(10000, 10000)).toThrow('too large');
    expect(() => checkPixelBudget(0, 0)).toThrow('The picture has no size');
  });

  it('keeps SVG text byte for byte in its data address', () => {
    const svg = '<svg xmlns="http://www.w3.org/2000/svg"><text>é</text></svg>';
    const url = svgDataUrl(svg);
    expect(url.startsWith('data:image/svg+xml;base64,')).toBe(true);
    const bytes = Uint8Array.from(atob(url.split(',')[1] ?? ''), (c) => c.charCodeAt(0));
    expect(new TextDecoder().decode(bytes)).toBe(svg);
  });
});
