// The commands that act on the mounted editor or export from it, wired to the window: the canvas
// editor, the stores, the host's folders, files and clipboard.
import type { CanvasEditor } from '../../engine/web/editor';
import { join } from '../../workspace/files/posixPath';
import { isAlreadyExists } from '../../workspace/files/workspaceHost';
import { PRODUCT_SITE_URL } from '../constants';
import { toFontFaceCss } from '../fonts/fontFaceRules';
import { useFontStore } from '../fonts/fontStore';
import { mkdir, writeFile } from '../host/fs';
import { downloadDir } from '../host/path';
import { closeResource, imageFromBytes, writeImageToClipboard } from '../host/system';
import { useEditorStore, useSettingsStore } from '../stores';
import { explorer } from '../../workspace/session';
import { registerArrangeCommands } from './arrangeCommands';
import type { CommandManager } from './commandManager';
import { registerEditCommands } from './editCommands';
import { registerExportCommands } from './exportCommands';
import { registerFileSortCommand } from './fileSortCommand';
import { registerShapeCommands } from './shapeCommands';
import { registerToolCommands } from './toolCommands';
import { registerViewCommands } from './viewCommands';

export function registerEditorCommands(commands: CommandManager, editor: () => CanvasEditor | null): void {
  registerExportCommands(commands, {
    editor,
    darkMode: () => useSettingsStore.getState().darkMode,
    workingFileName: () => useEditorStore.getState().workingFile?.name ?? null,
    downloadsDir: downloadDir,
    makeFolder: (path) => mkdir(path, { recursive: true }),
    joinPath: join,
    writeNewFile: async (path, data) => {
      await writeFile(path, data, { createNew: true });
    },
    isAlreadyExists,
    fontRules: () => toFontFaceCss(useFontStore.getState().fonts, PRODUCT_SITE_URL),
    clipboard: {
      imageFromBytes,
      writeImage: writeImageToClipboard,
      closeImage: closeResource,
    },
  });
  registerEditCommands(commands, editor);
  registerShapeCommands(commands, editor);
  registerArrangeCommands(commands, editor);
  registerToolCommands(commands, editor);
  registerViewCommands(commands, {
    editor,
    setScale: (scale) => useEditorStore.getState().setScale(scale),
  });
  registerFileSortCommand(commands, (sortBy) => explorer.store.getState().setSortBy(sortBy));
}
