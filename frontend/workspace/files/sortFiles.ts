// Ordering of file lists. One collator for the user's locale, made once: building one per
// comparison costs more than the comparison itself.
import type { FileEntry, SortBy } from './fileEntry';

let collator: Intl.Collator | undefined;

// Names as a person expects them: "Plan 2" before "Plan 10", case and accents secondary.
function nameCollator(): Intl.Collator {
  collator ??= new Intl.Collator(undefined, { numeric: true, sensitivity: 'variant' });
  return collator;
}

export function compareNames(a: string, b: string): number {
  return nameCollator().compare(a, b);
}

function timeOf(entry: FileEntry, field: 'mtime' | 'birthtime'): number {
  const value = entry[field];
  return typeof value === 'number' && Number.isFinite(value) ? value : 0;
}

// Stable, in place; the list passed in is returned. Equal entries keep their order in both
// directions.
export function sortFiles(list: FileEntry[], sortBy: SortBy): FileEntry[] {
  const sign = sortBy.direction === 'asc' ? 1 : -1;
  const { field } = sortBy;
  if (field === 'name') {
    // The collator's own bound compare, called straight from the sort: this runs some 130,000
    // times for ten thousand names.
    const compare = nameCollator().compare;
    return list.sort(sign > 0 ? (a, b) => compare(a.name, b.name) : (a, b) => compare(b.name, a.name));
  }
  if (field === 'mtime' || field === 'birthtime')
    return list.sort((a, b) => sign * (timeOf(a, field) - timeOf(b, field)));
  return list;
}
