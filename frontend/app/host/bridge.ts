// The page's only door to the host: `invoke` sends one named command and resolves with its one
// answer (JSON, or a Uint8Array for file contents); it rejects with the host's error text.
// Commands, their arguments and answers are typed by the manifest in commands.ts.
import type { CommandArgs, CommandName, CommandResult } from './commands';

export type { CommandArgs, CommandName, CommandResult } from './commands';

export type InvokeArgs = Record<string, unknown> | Uint8Array | ArrayBuffer;

export interface InvokeOptions {
  headers?: Record<string, string>;
}

export interface HostChannel<T> {
  readonly id: number;
  onmessage: (message: T) => void;
  toJSON(): string;
}

interface HostBridge {
  invoke(command: string, args?: InvokeArgs, options?: InvokeOptions): Promise<unknown>;
  transformCallback<T>(fn: (payload: T) => void, once?: boolean): number;
  unregisterCallback(id: number): void;
  Channel: new <T>(onmessage?: (message: T) => void) => HostChannel<T>;
  platform: string;
  separator: string;
  windowLabel: string;
}

declare global {
  interface Window {
    __VELMO_IPC__?: HostBridge;
  }
}

function bridge(): HostBridge {
  const ipc = window.__VELMO_IPC__;
  if (!ipc) throw new Error('The host bridge is not available in this page');
  return ipc;
}

// Arguments may be left out only for commands that take none.
type InvokeRest<K extends CommandName> =
  Record<string, never> extends CommandArgs<K>
    ? [args?: CommandArgs<K>, options?: InvokeOptions]
    : [args: CommandArgs<K>, options?: InvokeOptions];

export function invoke<K extends CommandName>(command: K, ...rest: InvokeRest<K>): Promise<CommandResult<K>> {
  const [args = {}, options] = rest;
  try {
    return bridge().invoke(command, args as InvokeArgs, options) as Promise<CommandResult<K>>;
  } catch (error) {
    return Promise.reject(error);
  }
}

export function transformCallback<T>(fn: (payload: T) => void, once = false): number {
  return bridge().transformCallback(fn, once);
}

export function unregisterCallback(id: number): void {
  bridge().unregisterCallback(id);
}

// A callback the host streams numbered messages to; they arrive in order.
export function createChannel<T>(onmessage?: (message: T) => void): HostChannel<T> {
  const ipc = bridge();
  return new ipc.Channel<T>(onmessage);
}

// Values the host fixes in the page before any script runs.
export function hostPlatform(): string {
  return bridge().platform;
}
export function pathSeparator(): string {
  return bridge().separator;
}
export function currentWindowLabel(): string {
  return bridge().windowLabel;
}
