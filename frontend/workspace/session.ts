// The workspace of this page: the file service over the host, created once when the front end
// loads, and the set-up that lays out the workspace folder named in the settings.
import { documentDir } from '../app/host/path';
import { useSettingsStore } from '../app/stores';
import { WORKSPACE_FOLDER_NAME } from './files/layout';
import { join } from './files/posixPath';
import { createWorkspaceFiles } from './files/workspaceFiles';
import { bridgeHost } from './files/workspaceHost';

// The default folder chosen at set-up while the settings name none. Choosing it does not write
// the settings: that is left to the application controller's set-up.
let defaultDir: string | null = null;

// The folder that file-changing operations must stay inside.
export const getWorkspaceDir = () => useSettingsStore.getState().workspaceDir ?? defaultDir;

export const workspaceFiles = createWorkspaceFiles(bridgeHost, { workspaceRoot: getWorkspaceDir });

// Lays out the workspace folder: `dir`, else the one in the settings, else "Velmo" in the user's
// Documents folder. Returns the folder.
export async function setupWorkspace(dir?: string | null): Promise<string> {
  await useSettingsStore.persistence.loaded;
  const target =
    dir || useSettingsStore.getState().workspaceDir || join(await documentDir(), WORKSPACE_FOLDER_NAME);
  await workspaceFiles.ensureWorkspace(target);
  if (!useSettingsStore.getState().workspaceDir) defaultDir = target;
  return target;
}

declare global {
  interface Window {
    api?: { workspace?: typeof workspaceFiles; [member: string]: unknown };
    // Workspace set-up, for use from outside the components (the end-to-end suite) until the
    // application controller holds it.
    workspaceStores?: { setupWorkspace: typeof setupWorkspace };
  }
}

// Publishes the file service as `window.api.workspace` and sets the workspace up once the
// settings have loaded.
export function startWorkspace(): Promise<string | null> {
  window.api = { ...window.api, workspace: workspaceFiles };
  window.workspaceStores = { setupWorkspace };
  return setupWorkspace().catch((error: unknown) => {
    console.error('Failed to load workspace', error);
    return null;
  });
}
