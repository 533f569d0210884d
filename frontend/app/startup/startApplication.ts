// The front end's entry: publish the application object and the host API, run set-up in order,
// then draw the window. A failing set-up step never leaves the window blank.
import { loadRichText } from '../../engine/view/richText/loadRichText';
import { loadEngine, loadingEngine, onEngineLoaded } from '../../engine/web/loadEngine';
import { notify } from '../../ui/kit/notify';
import { ApplicationController, type ControllerHost } from '../controller/applicationController';
import { createHostApi } from '../controller/hostApi';
import { hostWorkspace } from '../controller/hostWorkspace';
import { detectPlatform } from '../controller/platform';
import { registerShellCommands } from '../controller/shellCommands';
import { registerDialogCommands } from '../dialogs/dialogCommands';
import { registerSessionWorkspaceCommands } from '../../workspace/screensSession';
import { bridgeHost } from '../../workspace/files/workspaceHost';
import { registerFileCommands } from '../files/fileCommands';
import { newDocumentText } from '../files/newDocument';
import { sessionFiles } from '../files/sessionFiles';
import { WORKSPACE_FOLDER_NAME } from '../constants';
import { builtinFonts } from '../fonts/builtinFonts';
import { facesNamedIn } from '../fonts/faceNeeds';
import { useFontStore } from '../fonts/fontStore';
import { remeasureOnArrival } from '../fonts/remeasure';
import { loadAllFaces, loadFacesInTime, onFontFacesLoaded, setupFonts } from '../fonts/setupFonts';
import { hostPlatform } from '../host/bridge';
import { documentDir, resolveDirectory } from '../host/path';
import { BaseDirectory } from '../host/fs';
import { confirm, exitProcess, openDevtools } from '../host/system';
import { destroyWindow, onCloseRequested, setTheme } from '../host/window';
import { useMenuStore } from '../menus';
import { useAppStateStore, useEditorStore, useSettingsStore } from '../stores';
import { useKeyHintStore } from '../stores/keyHintStore';
import { styleStore } from '../styles';
import { styleChanges, windowEditor } from '../shell/windowEditor';
import { registerEditorCommands } from '../commands/registerEditorCommands';
import { afterFirstFrame } from './firstFrame';
import type { StyleChanges } from '../shell/styleChanges';
import { applicationUpdateFlow } from '../update/startupUpdate';
import { explorer, favorites, recents, setupWorkspace, workspaceFiles } from '../../workspace/session';

export interface ApplicationObject extends ApplicationController {
  // Reachable from the developer tools and the end-to-end tests.
  stores: {
    appState: typeof useAppStateStore;
    settings: typeof useSettingsStore;
    editor: typeof useEditorStore;
    fonts: typeof useFontStore;
    menus: typeof useMenuStore;
    keyHints: typeof useKeyHintStore;
    view: typeof explorer.store;
    styles: typeof styleStore;
  };
  // The inspector's preview / commit / cancel path for style changes.
  styleChanges: StyleChanges;
  // Checks for a newer release, installs it and offers the restart (run once after set-up).
  checkForUpdates: () => Promise<void>;
}

declare global {
  interface Window {
    app?: ApplicationObject;
  }
}

// Marked on the page's performance timeline when every built-in face has loaded.
export const FONTS_LOADED_MARK = 'velmo:fonts-loaded';
// Marked when the wait for the interface's own faces has ended.
export const INTERFACE_FONTS_MARK = 'velmo:interface-fonts-loaded';
// Marked at the first frame after the window's content was first rendered.
export const FIRST_RENDER_MARK = 'velmo:first-render';

const host: ControllerHost = {
  onCloseRequested,
  destroyWindow,
  setTheme,
  documentDir,
  homeDir: () => resolveDirectory(BaseDirectory.Home),
  confirm,
  exit: () => exitProcess(0),
  openDevtools,
  notifyError: (text) => void notify.error(text),
};

function watchFonts(): void {
  onFontFacesLoaded.addListener(() => {
    if (useFontStore.getState().fetched && performance.getEntriesByName(FONTS_LOADED_MARK).length === 0)
      performance.mark(FONTS_LOADED_MARK);
  });
  // Besides the start-up's groups of faces, the engine reports each font it measured too early,
  // whose face is then loaded and waited for.
  const remeasure = remeasureOnArrival({ loadingEngine, editor: () => windowEditor.get() });
  onFontFacesLoaded.addListener(remeasure);
  // The engine loads with the window's first frame; waiting for it here must not load it sooner.
  onEngineLoaded((engine) => engine.onLateFaceArrived(remeasure));
}

// The faces a document's text (or the remembered styles, for new shapes) is drawn in.
const documentFaces = (bytes: Uint8Array) =>
  loadFacesInTime(facesNamedIn(new TextDecoder().decode(bytes), builtinFonts));
const styleFaces = () => loadFacesInTime(facesNamedIn(JSON.stringify(styleStore.getState()), builtinFonts));

export async function startApplication(render: () => void): Promise<ApplicationObject> {
  const stores = {
    appState: useAppStateStore,
    settings: useSettingsStore,
    editor: useEditorStore,
    fonts: useFontStore,
    menus: useMenuStore,
    keyHints: useKeyHintStore,
    view: explorer.store,
    styles: styleStore,
  };
  const controller = new ApplicationController({
    platform: detectPlatform(hostPlatform),
    host,
    workspace: hostWorkspace,
    stores,
    setupFonts: () => setupFonts().finally(() => performance.mark(INTERFACE_FONTS_MARK)),
    loadDocumentFaces: documentFaces,
    loadStyleFaces: styleFaces,
    loadTextEditing: loadRichText,
    onReady: () => void loadAllFaces(),
    workspaceFolderName: WORKSPACE_FOLDER_NAME,
    files: sessionFiles(workspaceFiles, bridgeHost),
    onSaved: (path) => {
      explorer.store
        .getState()
        .updateFile(path)
        .catch((error: unknown) => console.error('Failed to refresh the file list', error));
      recents.store.getState().addToRecents(path);
    },
    registerCommands: (controller) => {
      registerFileCommands(controller.commands, {
        session: controller.saves,
        files: workspaceFiles,
        explorer: explorer.store,
        recents: recents.store,
        draftsDir: () => (controller.getWorkspaceDir() ? controller.getDraftsDir() : null),
        trashFolder: () => (controller.getWorkspaceDir() ? controller.getTrashFolder() : null),
        newDocumentText: async () => newDocumentText(await loadEngine()),
        notifyError: (text) => void notify.error(text),
      });
      registerEditorCommands(controller.commands, () => windowEditor.get());
      registerShellCommands(controller);
      registerDialogCommands(controller.commands);
      registerSessionWorkspaceCommands(controller.commands, controller.saves);
    },
  });
  const app = Object.assign(controller, {
    stores,
    styleChanges,
    checkForUpdates: applicationUpdateFlow(controller.saves),
  });
  window.app = app;
  window.api = createHostApi(workspaceFiles);
  window.workspaceStores = { recents, favorites, explorer, setupWorkspace };
  watchFonts();
  // Fetched and parsed while set-up waits on the host, not before the first frame.
  loadRichText().catch((error: unknown) => console.error('Failed to load the text editor', error));
  await app.setup();
  render();
  // React commits the first render on its own schedule; the frame after it is the first paint.
  requestAnimationFrame(() => performance.mark(FIRST_RENDER_MARK));
  // What waits for the first frame starts right after that one, not after a later frame.
  void afterFirstFrame();
  for (const problem of app.startupProblems) notify.error(problem);
  return app;
}
