// Dialogs, clipboard, opening addresses, the process and the application's own commands.
import { invoke } from './bridge';
import type { ConfirmOptions, OpenDialogOptions } from './commands';

export type { ConfirmOptions, OpenDialogOptions } from './commands';

// True when the user chose the confirming button.
export const confirm = (message: string, options: ConfirmOptions = {}) =>
  invoke('plugin:dialog|confirm', { message, ...options });

// The chosen path (a list with `multiple`), or null when the user cancels.
export const openDialog = (options: OpenDialogOptions = {}) => invoke('plugin:dialog|open', { options });

// Makes an image resource of encoded bytes (PNG, JPEG, WebP); answers its resource id.
export const imageFromBytes = (bytes: Uint8Array) => invoke('plugin:image|from_bytes', { bytes });
export const closeResource = (rid: number) => invoke('plugin:resources|close', { rid });
export const writeImageToClipboard = (image: number) =>
  invoke('plugin:clipboard-manager|write_image', { image });
// Both refuse with CLIPBOARD_EMPTY when the clipboard offers no such entry.
export const readClipboardText = () => invoke('plugin:clipboard-manager|read_text');
export const readClipboardImage = () => invoke('plugin:clipboard-manager|read_image');
export const CLIPBOARD_EMPTY =
  'The clipboard contents were not available in the requested format or the clipboard is empty.';

// Opens a web, mail or phone address with the system's handler.
export const openExternal = (path: string) => invoke('plugin:shell|open', { path });
export const openUrl = (url: string) => invoke('plugin:opener|open_url', { url });

export const exitProcess = (code = 0) => invoke('plugin:process|exit', { code });
export const restartProcess = () => invoke('plugin:process|restart');
export const osPlatform = () => invoke('plugin:os|platform');

// The installed font families, sorted by their bytes.
export const getSystemFonts = () => invoke('get_system_fonts');
export const openDevtools = () => invoke('open_devtools');
