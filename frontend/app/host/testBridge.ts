/// <reference types="node" />
// Loads the real page script of the command bridge into a test window with a recording fetch.
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

const scriptPath = fileURLToPath(new URL('../../../src/shell/page/ipc.js', import.meta.url));

export interface SentRequest {
  url: string;
  method: string;
  headers: Record<string, string>;
  body: string | Uint8Array;
}

export type Reply = (request: SentRequest) => Response | Promise<Response>;

export interface TestBridge {
  window: Record<string, any>;
  ipc: any;
  sent: SentRequest[];
}

export const jsonReply = (value: unknown, status = 200) =>
  new Response(JSON.stringify(value), { status, headers: { 'Content-Type': 'application/json' } });

export const bytesReply = (bytes: Uint8Array) =>
  new Response(bytes as BodyInit, { status: 200, headers: { 'Content-Type': 'application/octet-stream' } });

// The app's own document, as the host's pages see their location.
export const appLocation = { protocol: 'velmo:', host: 'localhost' };

export function loadBridge(
  reply: Reply = () => jsonReply(null),
  target: Record<string, any> = { location: appLocation },
): TestBridge {
  const sent: SentRequest[] = [];
  const fakeFetch = async (
    url: string,
    init: { method: string; headers: Record<string, string>; body: any },
  ) => {
    const body =
      typeof init.body === 'string'
        ? init.body
        : new Uint8Array(ArrayBuffer.isView(init.body) ? init.body.buffer : init.body);
    const request = { url, method: init.method, headers: { ...init.headers }, body };
    sent.push(request);
    return reply(request);
  };
  const source = readFileSync(scriptPath, 'utf8');
  const factory = new Function('window', 'fetch', `return (${source});`)(target, fakeFetch);
  const ipc = factory({
    key: 'k3y',
    origin: 'velmo://localhost',
    platform: 'linux',
    separator: '/',
    label: 'main',
  });
  return { window: target, ipc, sent };
}
