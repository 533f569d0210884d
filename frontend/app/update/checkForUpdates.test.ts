import { describe, expect, it, vi } from 'vitest';
import {
  checkForUpdates,
  RESTART_MESSAGE,
  UNSAVED_RESTART_MESSAGE,
  type UpdateFlowHost,
} from './checkForUpdates';
import type { AvailableUpdate } from '../host/updater';

const update: AvailableUpdate = { rid: 7, currentVersion: '0.1.1', version: '0.2.0' };

interface Scenario {
  found?: AvailableUpdate | null;
  checkFails?: boolean;
  installFails?: boolean;
  answers?: boolean[]; // the user's answers to the confirmation dialogs, in order
  save?: 'saved' | 'not saved' | 'throws' | 'none';
  restartFails?: boolean;
}

// A host that records each step the flow took, the save included.
function run(s: Scenario) {
  const steps: string[] = [];
  const answers = [...(s.answers ?? [])];
  const host: UpdateFlowHost = {
    check: async () => {
      steps.push('check');
      if (s.checkFails) throw new Error('no network');
      return s.found === undefined ? update : s.found;
    },
    downloadAndInstall: async (rid) => {
      steps.push(`install ${rid}`);
      if (s.installFails) throw new Error('bad signature');
      return null;
    },
    confirm: async (message, options) => {
      steps.push(
        `confirm ${message === RESTART_MESSAGE ? 'restart' : message === UNSAVED_RESTART_MESSAGE ? 'unsaved' : message} ${options.title} ${options.okButtonLabel}/${options.cancelButtonLabel}${options.defaultCancel ? ' (Later by default)' : ''}`,
      );
      return answers.shift() ?? false;
    },
    restart: async () => {
      steps.push('restart');
      if (s.restartFails) throw new Error('refused');
      return null;
    },
  };
  const save = s.save ?? 'saved';
  const ensureSave =
    save === 'none'
      ? undefined
      : async () => {
          steps.push('save');
          if (save === 'throws') throw new Error('disk full');
          return save === 'saved';
        };
  const log = vi.fn();
  return checkForUpdates({ host, ensureSave, log }).then(() => ({ steps, log }));
}

const asked = 'confirm restart 0.2.0 Restart/Later';
const askedUnsaved = 'confirm unsaved 0.2.0 Restart/Later (Later by default)';

describe('checkForUpdates', () => {
  it.each<[string, Scenario, string[], number]>([
    ['no update: nothing more', { found: null }, ['check'], 0],
    ['the check fails: logged, nothing shown', { checkFails: true }, ['check'], 1],
    ['the install fails: no question', { installFails: true }, ['check', 'install 7'], 1],
    ['"Later": no save, no restart', { answers: [false] }, ['check', 'install 7', asked], 0],
    [
      '"Restart": saved first, then restarted',
      { answers: [true] },
      ['check', 'install 7', asked, 'save', 'restart'],
      0,
    ],
    [
      '"Restart" without a document to save',
      { answers: [true], save: 'none' },
      ['check', 'install 7', asked, 'restart'],
      0,
    ],
    [
      'a save that did not complete asks again; "Later" keeps the program running',
      { answers: [true, false], save: 'not saved' },
      ['check', 'install 7', asked, 'save', askedUnsaved],
      1,
    ],
    [
      'a failing save asks again; "Restart" restarts',
      { answers: [true, true], save: 'throws' },
      ['check', 'install 7', asked, 'save', askedUnsaved, 'restart'],
      1,
    ],
    [
      'a refused restart is logged',
      { answers: [true], restartFails: true },
      ['check', 'install 7', asked, 'save', 'restart'],
      1,
    ],
  ])('%s', async (_name, scenario, expected, logged) => {
    const { steps, log } = await run(scenario);
    expect(steps).toEqual(expected);
    expect(log).toHaveBeenCalledTimes(logged);
  });

  it.each<[string, Scenario, string, string]>([
    ['check', { checkFails: true }, 'Update check failed', 'no network'],
    ['install', { installFails: true }, 'Installing the update to 0.2.0 failed', 'bad signature'],
    ['restart', { answers: [true], restartFails: true }, 'Restarting into the update failed', 'refused'],
  ])('logs the failed %s step by name with its error and resolves', async (_step, scenario, text, error) => {
    const { log } = await run(scenario);
    expect(log).toHaveBeenCalledWith(text, expect.objectContaining({ message: error }));
  });
});
