// @vitest-environment happy-dom
import { describe, expect, it, vi } from 'vitest';

import type { LoadedImage } from './imageLoading';
import { IMAGE_FILE_FILTER, pickImageFile } from './imagePicker';
import { attachImageTool, type ImageToolEditor } from './imageTool';

const picture: LoadedImage = { dataUrl: 'data:image/png;base64,AAAA', width: 40, height: 20 };

// An editor whose tool changes the test emits, recording what reaches the image tool.
function fakeEditor(insertAnswer: string | null = 'img1') {
  let listener: ((id: string) => void) | null = null;
  const editor: ImageToolEditor = {
    onActiveHandlerChange: {
      addListener: (fn) => {
        listener = fn;
        return { dispose: () => (listener = null) };
      },
    },
    imageTool: { insert: vi.fn(() => insertAnswer), abandon: vi.fn() },
  };
  return { editor, activate: (id: string) => listener?.(id) };
}

function settled<T>() {
  let resolve: (value: T) => void = () => {};
  const promise = new Promise<T>((r) => (resolve = r));
  return { promise, resolve };
}

describe('attachImageTool', () => {
  it.each([
    ['a picked, readable file is inserted', 'file', 'insert', 'img1'],
    ['a cancelled picker only ends the tool', 'cancel', 'abandon', null],
    ['a file that cannot be read only ends the tool', 'broken', 'abandon', null],
  ])('%s', async (_name, outcome, call, shape) => {
    const { editor, activate } = fakeEditor();
    const done = settled<string | null>();
    const load = vi.fn(async (file: Blob) => {
      if ((await file.text()) === 'broken') throw new Error('not a picture');
      return picture;
    });
    const pick = async () => (outcome === 'cancel' ? null : new Blob([outcome]));
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    attachImageTool(editor, { pick, load, resize: { maxWidth: 10 }, onDone: done.resolve });
    activate('Rectangle');
    activate('Image');
    expect(await done.promise).toBe(shape);
    const other = call === 'insert' ? 'abandon' : 'insert';
    expect(editor.imageTool[call as 'insert' | 'abandon']).toHaveBeenCalledTimes(1);
    expect(editor.imageTool[other as 'insert' | 'abandon']).not.toHaveBeenCalled();
    if (call === 'insert') expect(editor.imageTool.insert).toHaveBeenCalledWith(picture);
    if (outcome !== 'cancel') expect(load).toHaveBeenCalledWith(expect.any(Blob), { maxWidth: 10 });
    expect(warn).toHaveBeenCalledTimes(outcome === 'broken' ? 1 : 0);
    warn.mockRestore();
  });

  it('shows one picker at a time and stops listening when disposed', async () => {
    const { editor, activate } = fakeEditor();
    const picked = settled<Blob | null>();
    const pick = vi.fn(() => picked.promise);
    const done = settled<string | null>();
    const attached = attachImageTool(editor, { pick, load: async () => picture, onDone: done.resolve });
    activate('Image');
    activate('Image');
    expect(pick).toHaveBeenCalledTimes(1);
    picked.resolve(null);
    await done.promise;
    attached.dispose();
    activate('Image');
    expect(pick).toHaveBeenCalledTimes(1);
  });
});

describe('pickImageFile', () => {
  it('offers one picker input for the four picture types, and reads its choice', async () => {
    const chosen = pickImageFile();
    const input = document.querySelector<HTMLInputElement>('input[data-image-tool-input]');
    expect(input?.type).toBe('file');
    expect(input?.accept).toBe('image/png,.png,image/jpeg,.jpeg,.jpg,image/svg+xml,.svg,image/webp,.webp');
    expect(Object.keys(IMAGE_FILE_FILTER.accept)).toHaveLength(4);
    input?.dispatchEvent(new Event('cancel'));
    expect(await chosen).toBeNull();
    expect(document.querySelector('input[data-image-tool-input]')).toBeNull();
  });
});
