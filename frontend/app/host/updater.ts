// The host's updater: it fetches the release feed, checks the archive's signature and installs it.
import { createChannel, invoke } from './bridge';

// The host's answer to a check when a newer release exists.
export interface AvailableUpdate {
  rid: number;
  currentVersion: string;
  version: string;
  date?: string;
  body?: string;
  rawJson?: unknown;
}

export const checkUpdate = () => invoke('plugin:updater|check', {});

// Resolves once the update is installed; progress events go to a channel nobody listens to.
export const downloadAndInstallUpdate = (rid: number) =>
  invoke('plugin:updater|download_and_install', { onEvent: createChannel<unknown>(), rid });
