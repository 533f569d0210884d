// The selected shapes as the style inspector (and the export dialog, for their ids) reads them:
// their ids, types and style fields, read from the editor in one call. The list keeps its identity while that reading is the same, so an edit
// that changes no style (a move of a thousand shapes) hands the inspector nothing new to draw.
import { STYLE_FIELDS, type StyleRecord } from '../inspector/inspectorModel';

export type SelectedStyle = StyleRecord & { readonly id: string; readonly type: string };

export interface SelectedFieldsSource {
  readonly selection: { fieldsText(names: readonly string[]): string };
}

export function selectedStyleReader(editor: SelectedFieldsSource): () => readonly SelectedStyle[] {
  let text: string | null = null;
  let records: readonly SelectedStyle[] = Object.freeze([]);
  return () => {
    const next = editor.selection.fieldsText(STYLE_FIELDS);
    if (next !== text) {
      text = next;
      records = Object.freeze((JSON.parse(next) as SelectedStyle[]).map((record) => Object.freeze(record)));
    }
    return records;
  };
}
