// Once per start, in the background: install a newer release if there is one, then offer a restart.
// The user sees nothing unless an update has been installed; every failure is only logged.
import { checkUpdate, downloadAndInstallUpdate, type AvailableUpdate } from '../host/updater';
import { confirm, restartProcess, type ConfirmOptions } from '../host/system';

export const RESTART_MESSAGE = 'A new version has been downloaded. Restart to apply the update?';
export const UNSAVED_RESTART_MESSAGE =
  'The document could not be saved. Restart anyway and lose the unsaved changes?';

export interface UpdateFlowHost {
  check(): Promise<AvailableUpdate | null>;
  downloadAndInstall(rid: number): Promise<unknown>;
  confirm(message: string, options: ConfirmOptions): Promise<boolean>;
  restart(): Promise<unknown>;
}

export interface UpdateFlowOptions {
  host?: UpdateFlowHost;
  // Writes the open document when it is modified; resolves false or rejects when it could not.
  // Absent while there is nothing that could be saved.
  ensureSave?: () => Promise<boolean>;
  log?: (message: string, error?: unknown) => void;
}

const hostUpdater: UpdateFlowHost = {
  check: checkUpdate,
  downloadAndInstall: downloadAndInstallUpdate,
  confirm,
  restart: restartProcess,
};

async function savedBeforeRestart(
  ensureSave: (() => Promise<boolean>) | undefined,
  log: NonNullable<UpdateFlowOptions['log']>,
): Promise<boolean> {
  if (!ensureSave) return true;
  try {
    if (await ensureSave()) return true;
    log('Saving before the update restart did not complete');
  } catch (error) {
    log('Saving before the update restart failed', error);
  }
  return false;
}

export async function checkForUpdates(options: UpdateFlowOptions = {}): Promise<void> {
  const host = options.host ?? hostUpdater;
  const log = options.log ?? ((message, error) => console.error(message, error));
  // The log names the step that failed: a refused signature reads differently from no network.
  let step = 'Update check failed';
  try {
    const update = await host.check();
    if (!update) return;
    step = `Installing the update to ${update.version} failed`;
    await host.downloadAndInstall(update.rid);
    step = 'Offering the restart into the update failed';
    const restart = await host.confirm(RESTART_MESSAGE, {
      title: update.version,
      okButtonLabel: 'Restart',
      cancelButtonLabel: 'Later',
    });
    if (!restart) return;
    // A restart would drop unsaved work: it waits for a confirmed save, or asks again.
    if (!(await savedBeforeRestart(options.ensureSave, log))) {
      // Enter keeps the program and its unsaved changes.
      const anyway = await host.confirm(UNSAVED_RESTART_MESSAGE, {
        title: update.version,
        okButtonLabel: 'Restart',
        cancelButtonLabel: 'Later',
        defaultCancel: true,
      });
      if (!anyway) return;
    }
    step = 'Restarting into the update failed';
    await host.restart();
  } catch (error) {
    log(step, error);
  }
}
