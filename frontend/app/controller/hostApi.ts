// The host functions published as window.api for use from outside the application's components.
import { exitProcess, getSystemFonts } from '../host/system';

export function createHostApi<Workspace>(workspace: Workspace) {
  return {
    window: {
      // Returns at once; the process ends.
      quit: () => void exitProcess(0).catch((error: unknown) => console.error('Failed to quit', error)),
    },
    workspace,
    system: {
      async getSystemFonts(): Promise<string[]> {
        try {
          return await getSystemFonts();
        } catch (error) {
          console.error('Failed to get system fonts:', error);
          return [];
        }
      },
    },
  };
}

export type HostApi = ReturnType<typeof createHostApi>;
