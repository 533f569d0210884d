// What the dialogs ask of the application; the window passes the real one, tests a fake.
import { createContext, useContext } from 'react';

export interface DialogActions {
  /** The native folder chooser; the chosen path, or null when cancelled. */
  chooseFolder(title: string): Promise<string | null>;
  /** Saves the open document, then sets the workspace up in `dir`; false when the user declined. */
  switchWorkspace(dir: string): Promise<boolean>;
  /** Opens an address in the system's browser. */
  openExternalLink(url: string): Promise<unknown>;
  /** Runs an application command. */
  execute(command: string, args?: Record<string, unknown>): Promise<unknown>;
  /** The display text of a key descriptor ("mod", "shift", "alt") on this platform. */
  formatKey(descriptor: string): string;
  /** Ids of the shapes selected in the editor. */
  selectedShapeIds(): string[];
}

export const DialogActionsContext = createContext<DialogActions | null>(null);

export function useDialogActions(): DialogActions {
  const actions = useContext(DialogActionsContext);
  if (!actions) throw new Error('The dialogs are drawn outside their provider');
  return actions;
}
