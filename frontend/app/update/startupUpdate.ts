// The update flow as the application runs it after set-up: a restart waits for the open
// document's save, and a save that failed makes the flow ask again.
import type { SaveSession } from '../files/saveSession';
import { checkForUpdates, type UpdateFlowOptions } from './checkForUpdates';

export function applicationUpdateFlow(saves: Pick<SaveSession, 'save'>, options: UpdateFlowOptions = {}) {
  return () =>
    checkForUpdates({
      ensureSave: () => saves.save().then((outcome) => outcome !== 'failed'),
      ...options,
    });
}
