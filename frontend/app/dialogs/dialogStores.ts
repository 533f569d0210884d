// Open state of the dialogs that have no field in the application state. Kept in memory only.
import { create } from 'zustand';

export interface DialogState {
  open: boolean;
  show(open?: boolean): void;
}

function createDialogStore() {
  return create<DialogState>()((set) => ({
    open: false,
    show: (open = true) => set({ open }),
  }));
}

export const useAboutDialogStore = createDialogStore();
export const useKeyboardShortcutsDialogStore = createDialogStore();
export const useExportImageDialogStore = createDialogStore();
