// The file browser's selection: paths in the order they were chosen, and the rules of the pointer.

// Without `additive` the selection becomes just `path`; with it `path` is added when absent and
// removed when present.
export function select(selection: readonly string[], path: string, additive: boolean): string[] {
  if (!additive) return [path];
  return selection.includes(path) ? selection.filter((p) => p !== path) : [...selection, path];
}

// A press of the primary button (or the context menu) at `path` (null: outside every card). A
// card already selected keeps the selection, so a multiple selection can be dragged or used from
// the menu; Shift adds but never removes.
export function pressAt(selection: readonly string[], path: string | null, shift: boolean): string[] {
  if (path === null) return [];
  if (selection.includes(path)) return [...selection];
  return select(selection, path, shift);
}

// Only what the view shows can be acted on: a path selected in another folder and no longer on
// screen must never be trashed or deleted from here.
export function visibleSelection(
  selection: readonly string[],
  shown: readonly { fullPath: string }[],
): string[] {
  const paths = new Set(shown.map((entry) => entry.fullPath));
  return selection.filter((path) => paths.has(path));
}
