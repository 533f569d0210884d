import { describe, expect, it } from 'vitest';
import { appLocation, bytesReply, jsonReply, loadBridge } from './testBridge';

describe('the page side of the command bridge', () => {
  it('sends JSON commands with the key to the bridge path and resolves with the answer', async () => {
    const { ipc, sent, window } = loadBridge(() => jsonReply({ size: 5 }));
    expect(window.__VELMO_IPC__).toBe(ipc);
    expect([ipc.platform, ipc.separator, ipc.windowLabel]).toEqual(['linux', '/', 'main']);
    await expect(ipc.invoke('plugin:fs|stat', { path: '/a b/c' })).resolves.toEqual({ size: 5 });
    expect(sent).toHaveLength(1);
    expect(sent[0]!.url).toBe('velmo://localhost/__velmo_ipc/plugin%3Afs%7Cstat');
    expect(sent[0]!.method).toBe('POST');
    expect(sent[0]!.headers['Velmo-Invoke-Key']).toBe('k3y');
    expect(sent[0]!.headers['Content-Type']).toBe('application/json');
    expect(JSON.parse(sent[0]!.body as string)).toEqual({ path: '/a b/c' });
  });

  it('turns byte views and channels inside JSON arguments into arrays and channel references', async () => {
    const { ipc, sent } = loadBridge();
    const channel = new ipc.Channel(() => {});
    await ipc.invoke('plugin:image|from_bytes', { bytes: new Uint8Array([1, 2, 255]), onEvent: channel });
    expect(JSON.parse(sent[0]!.body as string)).toEqual({
      bytes: [1, 2, 255],
      onEvent: `__CHANNEL__:${channel.id}`,
    });
    await ipc.invoke('plugin:os|platform');
    expect(sent[1]!.body).toBe('{}');
  });

  it('sends raw bodies with their headers and resolves byte answers as Uint8Array', async () => {
    const { ipc, sent } = loadBridge(() => bytesReply(new Uint8Array([0, 200, 7])));
    const body = new Uint8Array([9, 8, 7]);
    const answer = await ipc.invoke('plugin:fs|write_file', body, {
      headers: { path: '%2Fx', options: '{}' },
    });
    expect(sent[0]!.headers).toMatchObject({
      'Content-Type': 'application/octet-stream',
      path: '%2Fx',
      options: '{}',
      'Velmo-Invoke-Key': 'k3y',
    });
    expect(Array.from(sent[0]!.body as Uint8Array)).toEqual([9, 8, 7]);
    expect(answer).toBeInstanceOf(Uint8Array);
    expect(Array.from(answer)).toEqual([0, 200, 7]);
  });

  it('rejects with the host error text', async () => {
    const { ipc } = loadBridge(() => jsonReply('Command plugin:window|maximize not allowed by ACL', 400));
    await expect(ipc.invoke('plugin:window|maximize', {})).rejects.toBe(
      'Command plugin:window|maximize not allowed by ACL',
    );
  });

  it('runs callbacks by id, one-shot ones only once', () => {
    const { ipc } = loadBridge();
    const seen: unknown[] = [];
    const lasting = ipc.transformCallback((p: unknown) => seen.push(['lasting', p]));
    const once = ipc.transformCallback((p: unknown) => seen.push(['once', p]), true);
    ipc.runCallback(once, 1);
    ipc.runCallback(once, 2);
    ipc.runCallback(lasting, 3);
    ipc.unregisterCallback(lasting);
    ipc.runCallback(lasting, 4);
    ipc.runCallback(123456, 5);
    expect(seen).toEqual([
      ['once', 1],
      ['lasting', 3],
    ]);
  });

  it('hands channel messages over in their numbered order and stops at the end marker', () => {
    const { ipc } = loadBridge();
    const got: string[] = [];
    const channel = new ipc.Channel((m: string) => got.push(m));
    ipc.runCallback(channel.id, { index: 2, message: 'c' });
    ipc.runCallback(channel.id, { index: 0, message: 'a' });
    expect(got).toEqual(['a']);
    ipc.runCallback(channel.id, { index: 1, message: 'b' });
    expect(got).toEqual(['a', 'b', 'c']);
    ipc.runCallback(channel.id, { index: 3, end: true });
    ipc.runCallback(channel.id, { index: 4, message: 'late' });
    expect(got).toEqual(['a', 'b', 'c']);
  });

  it('stays out of documents of any other origin', () => {
    const locations = [
      { protocol: 'http:', host: '127.0.0.1:8080' },
      { protocol: 'https:', host: 'localhost' },
      { protocol: 'velmo:', host: 'localhost.evil' },
      { protocol: 'about:', host: '' },
    ];
    for (const location of locations) {
      const { window, ipc } = loadBridge(undefined, { location });
      expect(ipc, JSON.stringify(location)).toBeNull();
      expect(window.__VELMO_IPC__, JSON.stringify(location)).toBeUndefined();
    }
    expect(loadBridge(undefined, { location: appLocation }).ipc).not.toBeNull();
  });

  it('cannot be replaced by page script', () => {
    const { window, ipc } = loadBridge();
    expect(() => {
      'use strict';
      window.__VELMO_IPC__ = {};
    }).toThrow();
    expect(window.__VELMO_IPC__).toBe(ipc);
    expect(Object.isFrozen(ipc)).toBe(true);
  });
});
