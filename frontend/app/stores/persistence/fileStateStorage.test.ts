import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { loadBridge, jsonReply, bytesReply, type SentRequest } from '../../host/testBridge';
import { FileStateStorage, UnreadableStateError, type StateFileHost } from './fileStateStorage';

const global = globalThis as Record<string, any>;

function fakeHost(overrides: Partial<StateFileHost> = {}): StateFileHost {
  return {
    readTextFile: vi.fn().mockResolvedValue('text'),
    writeTextFile: vi.fn().mockResolvedValue(null),
    exists: vi.fn().mockResolvedValue(false),
    mkdir: vi.fn().mockResolvedValue(null),
    remove: vi.fn().mockResolvedValue(null),
    resolve: vi.fn(async (path: string) => `/home/u/.local/share/app/${path}`),
    rename: vi.fn().mockResolvedValue(null),
    ...overrides,
  };
}

beforeEach(() => vi.spyOn(console, 'warn').mockImplementation(() => {}));
afterEach(() => {
  vi.restoreAllMocks();
  delete global.window;
});

describe('FileStateStorage', () => {
  it('reads a file of the application-data folder', async () => {
    const host = fakeHost();
    await expect(new FileStateStorage(host).getItem('settings.json')).resolves.toBe('text');
    expect(host.readTextFile).toHaveBeenCalledWith('settings.json', { baseDir: 14 });
  });

  it('answers null with a warning when the file is missing', async () => {
    const host = fakeHost({ readTextFile: vi.fn().mockRejectedValue('not found') });
    await expect(new FileStateStorage(host).getItem('settings.json')).resolves.toBeNull();
    expect(console.warn).toHaveBeenCalledWith('Failed to read state from file: settings.json', 'not found');
  });

  it('fails when the file exists but cannot be read', async () => {
    const host = fakeHost({
      readTextFile: vi.fn().mockRejectedValue('permission denied'),
      exists: vi.fn().mockResolvedValue(true),
    });
    await expect(new FileStateStorage(host).getItem('settings.json')).rejects.toBeInstanceOf(
      UnreadableStateError,
    );
  });

  it('creates the folder before writing', async () => {
    const calls: string[] = [];
    const host = fakeHost({
      mkdir: vi.fn(async (path, options) => void calls.push(`mkdir ${path} ${JSON.stringify(options)}`)),
      writeTextFile: vi.fn(
        async (path, text, options) => void calls.push(`write ${path} ${text} ${JSON.stringify(options)}`),
      ),
    });
    await new FileStateStorage(host).setItem('settings.json', '{}');
    expect(calls).toEqual([
      'mkdir  {"baseDir":14,"recursive":true}',
      'write settings.json {} {"baseDir":14}',
    ]);
  });

  it.each([
    [
      'setItem',
      'Failed to write state to file: settings.json',
      { writeTextFile: vi.fn().mockRejectedValue('disk full') },
    ],
    [
      'setItem',
      'Failed to write state to file: settings.json',
      { mkdir: vi.fn().mockRejectedValue('read-only') },
    ],
    [
      'removeItem',
      'Failed to remove state file: settings.json',
      { remove: vi.fn().mockRejectedValue('busy') },
    ],
  ] as const)('%s logs "%s" and returns normally', async (method, warning, overrides) => {
    const storage = new FileStateStorage(fakeHost(overrides));
    await expect(storage[method]('settings.json', '{}')).resolves.toBeUndefined();
    expect(console.warn).toHaveBeenCalledWith(warning, expect.anything());
  });

  it('keeps a file aside by renaming it beside itself', async () => {
    const host = fakeHost();
    await expect(new FileStateStorage(host).keepAside('settings.json', '.corrupt-T')).resolves.toBe(
      'settings.json.corrupt-T',
    );
    expect(host.rename).toHaveBeenCalledWith(
      '/home/u/.local/share/app/settings.json',
      '/home/u/.local/share/app/settings.json.corrupt-T',
    );
  });

  it('speaks the host fs commands', async () => {
    const commands: SentRequest[] = [];
    global.window = loadBridge((request) => {
      commands.push(request);
      return request.url.endsWith('read_text_file')
        ? bytesReply(new TextEncoder().encode('{"é":1}'))
        : jsonReply(null);
    }).window;
    const storage = new FileStateStorage();
    await expect(storage.getItem('settings.json')).resolves.toBe('{"é":1}');
    await storage.setItem('settings.json', '{"é":2}');
    const names = commands.map((c) => decodeURIComponent(c.url.split('/').pop()!));
    expect(names).toEqual(['plugin:fs|read_text_file', 'plugin:fs|mkdir', 'plugin:fs|write_text_file']);
    expect(JSON.parse(commands[0]!.body as string)).toEqual({
      path: 'settings.json',
      options: { baseDir: 14 },
    });
    expect(commands[2]!.headers.path).toBe('settings.json');
    expect(JSON.parse(commands[2]!.headers.options!)).toEqual({ baseDir: 14 });
    expect(new TextDecoder().decode(commands[2]!.body as Uint8Array)).toBe('{"é":2}');
  });
});
