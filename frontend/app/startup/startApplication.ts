// The part of start-up that exists so far: publish the application object, load the settings and
// the built-in faces, then render. The application controller takes this over.
import { CommandManager } from '../commands/commandManager';
import { useFontStore } from '../fonts/fontStore';
import { onFontFacesLoaded, setupFonts } from '../fonts/setupFonts';
import { loadEngine } from '../../engine/web/loadEngine';
import { hostPlatform } from '../host/bridge';
import { useAppStateStore, useEditorStore, useSettingsStore } from '../stores';

export interface ApplicationObject {
  commands: CommandManager;
  // Reachable from the developer tools.
  stores: {
    appState: typeof useAppStateStore;
    settings: typeof useSettingsStore;
    editor: typeof useEditorStore;
    fonts: typeof useFontStore;
  };
}

declare global {
  interface Window {
    app?: ApplicationObject;
  }
}

// Marked on the page's performance timeline when every built-in face has loaded.
export const FONTS_LOADED_MARK = 'velmo:fonts-loaded';

function platform(): string {
  try {
    return hostPlatform();
  } catch {
    return 'unknown';
  }
}

export async function startApplication(render: () => void): Promise<void> {
  window.app = {
    commands: new CommandManager(),
    stores: {
      appState: useAppStateStore,
      settings: useSettingsStore,
      editor: useEditorStore,
      fonts: useFontStore,
    },
  };
  useAppStateStore.getState().setPlatform(platform());
  const marked = onFontFacesLoaded.addListener(() => {
    if (useFontStore.getState().fetched) performance.mark(FONTS_LOADED_MARK);
    marked.dispose();
  });
  // The engine caches text measurements by font; those taken before the faces arrived are stale.
  onFontFacesLoaded.addListener(() => {
    loadEngine()
      .then((engine) => engine.clearTextMetricsCache())
      .catch(() => {
        // The engine reports its own loading failure.
      });
  });
  // Neither wait fails: both log their problems and start-up goes on.
  await Promise.all([useSettingsStore.persistence.loaded, setupFonts()]);
  render();
}
