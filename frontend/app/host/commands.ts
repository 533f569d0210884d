// The one manifest of host commands the page calls: each command's arguments and answer. `invoke`
// takes its types from here, so a misspelt command or a wrong argument fails to compile.
import type { HostChannel } from './bridge';
import type { DirEntry, FileInfo, FsOptions } from './fs';
import type { AvailableUpdate } from './updater';

export type Theme = 'light' | 'dark';

export interface WindowTarget {
  kind: 'Any' | 'Window' | 'Webview' | 'WebviewWindow';
  label?: string;
}

export interface ConfirmOptions {
  title?: string;
  okButtonLabel?: string;
  cancelButtonLabel?: string;
  // Enter answers with the cancelling button.
  defaultCancel?: boolean;
}

export interface OpenDialogOptions {
  directory?: boolean;
  multiple?: boolean;
  title?: string;
  defaultPath?: string;
}

type Labelled = { label: string };
type NoArgs = Record<string, never>;
// File contents travel as the raw request body; the path and options go in headers.
type Body = Uint8Array;

export interface HostCommands {
  // File system
  'plugin:fs|exists': { args: { path: string; options?: FsOptions }; result: boolean };
  'plugin:fs|mkdir': {
    args: { path: string; options?: FsOptions & { recursive?: boolean; mode?: number } };
    result: null;
  };
  'plugin:fs|read_dir': {
    args: { path: string; options?: FsOptions & { stat?: boolean } };
    result: DirEntry[];
  };
  'plugin:fs|stat': { args: { path: string; options?: FsOptions }; result: FileInfo };
  'plugin:fs|lstat': { args: { path: string; options?: FsOptions }; result: FileInfo };
  'plugin:fs|rename': {
    args: {
      oldPath: string;
      newPath: string;
      options?: { oldPathBaseDir?: number; newPathBaseDir?: number; noReplace?: boolean };
    };
    result: null;
  };
  'plugin:fs|copy_file': {
    args: {
      fromPath: string;
      toPath: string;
      options?: { fromPathBaseDir?: number; toPathBaseDir?: number };
    };
    result: null;
  };
  'plugin:fs|remove': { args: { path: string; options?: FsOptions & { recursive?: boolean } }; result: null };
  'plugin:fs|size': { args: { path: string; options?: FsOptions }; result: number };
  'plugin:fs|truncate': { args: { path: string; len?: number; options?: FsOptions }; result: null };
  'plugin:fs|read_file': { args: { path: string; options?: FsOptions }; result: Uint8Array };
  'plugin:fs|read_text_file': { args: { path: string; options?: FsOptions }; result: Uint8Array };
  'plugin:fs|write_file': { args: Body; result: null };
  'plugin:fs|write_text_file': { args: Body; result: null };

  // Paths
  'plugin:path|join': { args: { paths: string[] }; result: string };
  'plugin:path|normalize': { args: { path: string }; result: string };
  'plugin:path|resolve': { args: { paths: string[] }; result: string };
  'plugin:path|is_absolute': { args: { path: string }; result: boolean };
  'plugin:path|dirname': { args: { path: string }; result: string };
  'plugin:path|basename': { args: { path: string; ext?: string }; result: string };
  'plugin:path|extname': { args: { path: string }; result: string };
  'plugin:path|resolve_directory': { args: { directory: number; path?: string }; result: string };

  // Window and events
  'plugin:window|set_theme': { args: Labelled & { value: Theme | null }; result: null };
  'plugin:window|destroy': { args: Labelled; result: null };
  'plugin:window|close': { args: Labelled; result: null };
  'plugin:window|minimize': { args: Labelled; result: null };
  'plugin:window|toggle_maximize': { args: Labelled; result: null };
  'plugin:window|start_dragging': { args: Labelled; result: null };
  'plugin:window|is_maximized': { args: Labelled; result: boolean };
  'plugin:window|get_all_windows': { args: NoArgs; result: string[] };
  'plugin:event|listen': { args: { event: string; target: WindowTarget; handler: number }; result: number };
  'plugin:event|unlisten': { args: { event: string; eventId: number }; result: null };
  'plugin:event|emit': { args: { event: string; payload?: unknown }; result: null };
  'plugin:event|emit_to': { args: { event: string; target: WindowTarget; payload?: unknown }; result: null };

  // Dialogs, clipboard, images and resources
  'plugin:dialog|confirm': { args: ConfirmOptions & { message: string }; result: boolean };
  'plugin:dialog|ask': { args: ConfirmOptions & { message: string }; result: boolean };
  'plugin:dialog|message': {
    args: { message: string; title?: string; kind?: string; okButtonLabel?: string };
    result: null;
  };
  'plugin:dialog|open': { args: { options: OpenDialogOptions }; result: string | string[] | null };
  'plugin:dialog|save': { args: { options: OpenDialogOptions }; result: string | null };
  'plugin:image|from_bytes': { args: { bytes: Uint8Array }; result: number };
  'plugin:resources|close': { args: { rid: number }; result: null };
  'plugin:clipboard-manager|write_image': { args: { image: number }; result: null };
  'plugin:clipboard-manager|write_text': { args: { text: string }; result: null };
  'plugin:clipboard-manager|read_text': { args: NoArgs; result: string };
  // The PNG bytes another program offers.
  'plugin:clipboard-manager|read_image': { args: NoArgs; result: Uint8Array };

  // The system
  'plugin:shell|open': { args: { path: string }; result: null };
  'plugin:opener|open_url': { args: { url: string }; result: null };
  'plugin:process|exit': { args: { code?: number }; result: null };
  'plugin:process|restart': { args: NoArgs; result: null };
  'plugin:os|platform': { args: NoArgs; result: string };

  // Updates
  'plugin:updater|check': { args: Record<string, never>; result: AvailableUpdate | null };
  'plugin:updater|download_and_install': {
    args: { onEvent: HostChannel<unknown>; rid: number };
    result: null;
  };

  // The application's own commands
  get_system_fonts: { args: NoArgs; result: string[] };
  open_devtools: { args: NoArgs; result: null };
  greet: { args: { name: string }; result: string };
}

export type CommandName = keyof HostCommands;
export type CommandArgs<K extends CommandName> = HostCommands[K]['args'];
export type CommandResult<K extends CommandName> = HostCommands[K]['result'];
