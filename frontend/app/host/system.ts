// Dialogs, clipboard, opening addresses, the process and the application's own commands.
import { invoke } from './bridge';

export interface ConfirmOptions {
  title?: string;
  okButtonLabel?: string;
  cancelButtonLabel?: string;
}

// True when the user chose the confirming button.
export const confirm = (message: string, options: ConfirmOptions = {}) =>
  invoke<boolean>('plugin:dialog|confirm', { message, ...options });

export interface OpenDialogOptions {
  directory?: boolean;
  multiple?: boolean;
  title?: string;
  defaultPath?: string;
}

// The chosen path (a list with `multiple`), or null when the user cancels.
export const openDialog = (options: OpenDialogOptions = {}) =>
  invoke<string | string[] | null>('plugin:dialog|open', { options });

// Makes an image resource of encoded bytes (PNG, JPEG, WebP); answers its resource id.
export const imageFromBytes = (bytes: Uint8Array) => invoke<number>('plugin:image|from_bytes', { bytes });
export const closeResource = (rid: number) => invoke<null>('plugin:resources|close', { rid });
export const writeImageToClipboard = (image: number) => invoke<null>('plugin:clipboard-manager|write_image', { image });

// Opens a web, mail or phone address with the system's handler.
export const openExternal = (path: string) => invoke<null>('plugin:shell|open', { path });
export const openUrl = (url: string) => invoke<null>('plugin:opener|open_url', { url });

export const exitProcess = (code = 0) => invoke<null>('plugin:process|exit', { code });
export const restartProcess = () => invoke<null>('plugin:process|restart');
export const osPlatform = () => invoke<string>('plugin:os|platform');

// The installed font families, sorted by their bytes.
export const getSystemFonts = () => invoke<string[]>('get_system_fonts');
export const openDevtools = () => invoke<null>('open_devtools');
