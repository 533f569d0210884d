// Stored state kept as files in the workspace's ".velmo" folder (the recents and favourites lists).
import type { StateStorage } from '../../app/stores/persistence';
import type { WorkspaceFiles } from '../files/workspaceFiles';

export interface WorkspaceConfigStorageOptions {
  files: Pick<
    WorkspaceFiles,
    'ensureWorkspace' | 'readConfigFile' | 'writeConfigFile' | 'deleteConfigFile' | 'keepConfigFileAside'
  >;
  // The workspace folder from the settings; null while they are still loading.
  workspaceDir: () => string | null;
  log?: (message: string, cause?: unknown) => void;
}

const isMissing = (error: unknown) =>
  /\(os error 2\)/.test(String(error instanceof Error ? error.message : error));

export function createWorkspaceConfigStorage({
  files,
  workspaceDir,
  log = console.warn,
}: WorkspaceConfigStorageOptions): StateStorage {
  const dir = () => {
    const set = workspaceDir();
    if (!set) throw new Error('No workspace folder is set');
    return set;
  };
  // Writes lay the folders out first; a read needs no folder to exist (a missing one reads as
  // nothing stored).
  const root = async () => {
    const set = dir();
    await files.ensureWorkspace(set);
    return set;
  };
  return {
    // Null when there is nothing to read (no workspace yet, no folder, no file). A file that is
    // there but cannot be read is an error, so the store neither trusts nor overwrites it.
    async getItem(name) {
      try {
        return await files.readConfigFile(dir(), name);
      } catch (error) {
        log(`Failed to read state from file: ${name}`, error);
        if (!workspaceDir() || isMissing(error)) return null;
        throw error;
      }
    },
    async setItem(name, text) {
      try {
        await files.writeConfigFile(await root(), name, text);
      } catch (error) {
        log(`Failed to write state to file: ${name}`, error);
      }
    },
    async removeItem(name) {
      try {
        await files.deleteConfigFile(await root(), name);
      } catch (error) {
        log(`Failed to remove state file: ${name}`, error);
      }
    },
    async keepAside(name, suffix) {
      return files.keepConfigFileAside(await root(), name, suffix);
    },
  };
}
