// The item states the menus show, computed from the settings, the folder sort order and the
// editor's in-memory state. Reads only: it runs after every command.
import type { SelectionFacts } from '../../engine/web/editor';
import type { MenuItemState } from './menuStore';

export type { SelectionFacts };

export interface EditorMenuFacts {
  pageCount: number;
  // Index of the current page among the pages; -1 when there is none.
  pageIndex: number;
  canUndo: boolean;
  canRedo: boolean;
  selection: SelectionFacts;
}

export interface MenuStateInput {
  snapToGrid: boolean;
  snapToObjects: boolean;
  darkMode: boolean;
  sortBy: { field: string; direction: string };
  editor: EditorMenuFacts;
}

export function computeMenuStates(input: MenuStateInput): [string, MenuItemState][] {
  const { sortBy, editor } = input;
  const sorted = (field: string, direction: string) =>
    sortBy.field === field && sortBy.direction === direction;
  const selected = editor.selection;
  const any = selected.count > 0;
  return [
    ['view.snap-to-grid', { checked: input.snapToGrid }],
    ['view.snap-to-objects', { checked: input.snapToObjects }],
    ['view.dark-mode', { checked: input.darkMode }],
    ['view.sort-alphabetical-az', { checked: sorted('name', 'asc') }],
    ['view.sort-alphabetical-za', { checked: sorted('name', 'desc') }],
    ['view.sort-oldest-first', { checked: sorted('mtime', 'asc') }],
    ['view.sort-newest-first', { checked: sorted('mtime', 'desc') }],
    ['page.delete', { enabled: editor.pageCount > 1 }],
    ['page.previous', { enabled: editor.pageIndex > 0 }],
    ['page.next', { enabled: editor.pageIndex >= 0 && editor.pageIndex < editor.pageCount - 1 }],
    ['edit.undo', { enabled: editor.canUndo }],
    ['edit.redo', { enabled: editor.canRedo }],
    ['edit.copy', { enabled: any }],
    ['edit.cut', { enabled: any }],
    ['edit.paste', { enabled: true }],
    ['edit.duplicate', { enabled: any }],
    ['edit.delete', { enabled: any }],
    ['shape.group', { enabled: selected.count > 1 }],
    ['shape.ungroup', { enabled: selected.anyGroup }],
    ['shape.lock', { enabled: any, checked: selected.allLocked }],
    ['shape.hide', { enabled: any, checked: selected.allHidden }],
    ['shape.container', { enabled: any, checked: selected.allContainable }],
  ];
}

// What the menus read of the mounted editor (the canvas editor facade has all of it).
export interface MenuFactsSource {
  getPages(): readonly string[];
  getCurrentPage(): string | null;
  canUndo(): boolean;
  canRedo(): boolean;
  // One call for the whole selection: the menus refresh after every command.
  readonly selection: { facts(): SelectionFacts };
}

export function editorMenuFacts(editor: MenuFactsSource): EditorMenuFacts {
  const pages = editor.getPages();
  const current = editor.getCurrentPage();
  return {
    pageCount: pages.length,
    pageIndex: current === null ? -1 : pages.indexOf(current),
    canUndo: editor.canUndo(),
    canRedo: editor.canRedo(),
    selection: editor.selection.facts(),
  };
}
