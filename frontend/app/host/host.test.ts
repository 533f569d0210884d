import { afterEach, describe, expect, it } from 'vitest';
import { invoke } from './bridge';
import { BaseDirectory, readTextFile, writeTextFile } from './fs';
import { extname } from './path';
import { confirm, imageFromBytes } from './system';
import { jsonReply, bytesReply, loadBridge } from './testBridge';
import { onCloseRequested } from './window';

const global = globalThis as Record<string, any>;

function installBridge(reply?: Parameters<typeof loadBridge>[0]) {
  const bridge = loadBridge(reply);
  global.window = bridge.window;
  return bridge;
}

afterEach(() => {
  delete global.window;
});

describe('typed host commands', () => {
  it('writes text as UTF-8 bytes with the percent-encoded path and the options in headers', async () => {
    const { sent } = installBridge();
    await writeTextFile('settings é.json', '{"a":"ü"}', { baseDir: BaseDirectory.AppData });
    expect(sent[0]!.url).toBe('velmo://localhost/__velmo_ipc/plugin%3Afs%7Cwrite_text_file');
    expect(sent[0]!.headers.path).toBe('settings%20%C3%A9.json');
    expect(JSON.parse(sent[0]!.headers.options ?? '')).toEqual({ baseDir: 14 });
    expect(new TextDecoder().decode(sent[0]!.body as Uint8Array)).toBe('{"a":"ü"}');
  });

  it('reads text from the byte answer', async () => {
    const { sent } = installBridge(() => bytesReply(new TextEncoder().encode('héllo')));
    await expect(readTextFile('settings.json', { baseDir: BaseDirectory.AppData })).resolves.toBe('héllo');
    expect(JSON.parse(sent[0]!.body as string)).toEqual({ path: 'settings.json', options: { baseDir: 14 } });
  });

  it('passes host errors through unchanged', async () => {
    installBridge(() => jsonReply('path does not have an extension', 400));
    await expect(extname('/a/.bashrc')).rejects.toBe('path does not have an extension');
  });

  it('sends dialog and image arguments in the shapes the host reads', async () => {
    const { sent } = installBridge(() => jsonReply(true));
    await confirm('Rename folder "a" to "b"?', { title: 'Rename Folder' });
    expect(JSON.parse(sent[0]!.body as string)).toEqual({
      message: 'Rename folder "a" to "b"?',
      title: 'Rename Folder',
    });
    await imageFromBytes(new Uint8Array([137, 80]));
    expect(JSON.parse(sent[1]!.body as string)).toEqual({ bytes: [137, 80] });
  });

  it('hears close requests for its window until the subscription ends', async () => {
    let eventId = 41;
    const { sent, ipc } = installBridge(() => jsonReply(eventId++));
    let requests = 0;
    const stop = await onCloseRequested(() => requests++);
    const listen = JSON.parse(sent[0]!.body as string);
    expect(sent[0]!.url).toMatch(/plugin%3Aevent%7Clisten$/);
    expect(listen.event).toBe('velmo://close-requested');
    expect(listen.target).toEqual({ kind: 'Window', label: 'main' });
    ipc.runCallback(listen.handler, { event: 'velmo://close-requested', id: 41, payload: null });
    expect(requests).toBe(1);
    await stop();
    expect(JSON.parse(sent[1]!.body as string)).toEqual({ event: 'velmo://close-requested', eventId: 41 });
    ipc.runCallback(listen.handler, { event: 'velmo://close-requested', id: 41, payload: null });
    expect(requests).toBe(1);
  });

  it('types each command, its arguments and its answer from the manifest', async () => {
    const { sent } = installBridge(() => jsonReply(['/a', 'b']));
    const joined: string = await invoke('plugin:path|join', { paths: ['/a', 'b'] });
    expect(joined).toEqual(['/a', 'b']);
    await invoke('plugin:os|platform');
    expect(sent.map((request) => request.url.split('/').pop())).toEqual([
      'plugin%3Apath%7Cjoin',
      'plugin%3Aos%7Cplatform',
    ]);
    expect(sent[1]?.body).toBe('{}');
  });
});

// Checked by the type checker (the build runs it over the tests): each line must fail to compile.
export function commandsTheManifestRefuses() {
  // @ts-expect-error a command the manifest does not name
  void invoke('plugin:fs|no_such_command', {});
  // @ts-expect-error a required argument left out
  void invoke('plugin:fs|exists', {});
  // @ts-expect-error arguments left out of a command that needs them
  void invoke('plugin:path|join');
  // @ts-expect-error an argument of the wrong type
  void invoke('plugin:path|join', { paths: 'a' });
  // @ts-expect-error the answer's type is the manifest's
  const wrong: number = resultOf(invoke('plugin:os|platform'));
  return wrong;
}
function resultOf<T>(_promise: Promise<T>): T {
  throw new Error('never called');
}
