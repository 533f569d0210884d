// Stored state as files in the application-data folder, through the host's fs commands.
import { BaseDirectory, exists, mkdir, readTextFile, remove, rename, writeTextFile } from '../../host/fs';
import { resolveDirectory } from '../../host/path';
import type { StateStorage } from './stateStorage';

// The host calls this storage uses; replaced by a fake in tests.
export interface StateFileHost {
  readTextFile(path: string, options: { baseDir: BaseDirectory }): Promise<string>;
  writeTextFile(path: string, text: string, options: { baseDir: BaseDirectory }): Promise<unknown>;
  exists(path: string, options: { baseDir: BaseDirectory }): Promise<boolean>;
  mkdir(path: string, options: { baseDir: BaseDirectory; recursive: boolean }): Promise<unknown>;
  remove(path: string, options: { baseDir: BaseDirectory }): Promise<unknown>;
  resolve(path: string): Promise<string>;
  rename(oldPath: string, newPath: string): Promise<unknown>;
}

const realHost: StateFileHost = {
  readTextFile,
  writeTextFile,
  exists,
  mkdir,
  remove,
  resolve: (path) => resolveDirectory(BaseDirectory.AppData, path),
  rename,
};

export class UnreadableStateError extends Error {
  constructor(name: string, cause: unknown) {
    super(`State file exists but cannot be read: ${name}`, { cause });
    this.name = 'UnreadableStateError';
  }
}

export class FileStateStorage implements StateStorage {
  private readonly options = { baseDir: BaseDirectory.AppData } as const;

  constructor(private readonly host: StateFileHost = realHost) {}

  // Null when the file is missing. A file that exists but cannot be read is an error, so the
  // store does not overwrite it with defaults.
  async getItem(name: string): Promise<string | null> {
    try {
      return await this.host.readTextFile(name, this.options);
    } catch (error) {
      console.warn(`Failed to read state from file: ${name}`, error);
      let present = false;
      try {
        present = await this.host.exists(name, this.options);
      } catch {
        // An unanswerable existence check leaves the file treated as missing, as the read was.
      }
      if (present) throw new UnreadableStateError(name, error);
      return null;
    }
  }

  async setItem(name: string, value: string): Promise<void> {
    try {
      // Creating the folder with its parents succeeds when it is already there.
      await this.host.mkdir('', { ...this.options, recursive: true });
      await this.host.writeTextFile(name, value, this.options);
    } catch (error) {
      console.warn(`Failed to write state to file: ${name}`, error);
    }
  }

  async removeItem(name: string): Promise<void> {
    try {
      await this.host.remove(name, this.options);
    } catch (error) {
      console.warn(`Failed to remove state file: ${name}`, error);
    }
  }

  // Renames the file beside itself (settings.json.corrupt-<time>); fails when it cannot.
  async keepAside(name: string, suffix: string): Promise<string> {
    const target = name + suffix;
    await this.host.rename(await this.host.resolve(name), await this.host.resolve(target));
    return target;
  }
}
