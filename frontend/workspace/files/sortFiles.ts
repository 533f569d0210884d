// Ordering of file lists. One collator for the user's locale, made once: building one per
// comparison costs more than the comparison itself.
import type { FileEntry, SortBy } from './fileEntry';

let collator: Intl.Collator | undefined;

// Names as a person expects them: "Plan 2" before "Plan 10", case and accents secondary.
export function compareNames(a: string, b: string): number {
  collator ??= new Intl.Collator(undefined, { numeric: true, sensitivity: 'variant' });
  return collator.compare(a, b);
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
  let compare: (a: FileEntry, b: FileEntry) => number;
  if (field === 'name') compare = (a, b) => compareNames(a.name, b.name);
  else if (field === 'mtime' || field === 'birthtime')
    compare = (a, b) => timeOf(a, field) - timeOf(b, field);
  else return list;
  return list.sort((a, b) => sign * compare(a, b));
}
