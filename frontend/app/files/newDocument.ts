// The text of a new document: one page named "Page". The engine fills in every other field when
// it loads the record, and writes it in the file form.
import type { Engine } from '../../engine/web/engine';

export function blankDocumentRecord(newId: () => string): string {
  return JSON.stringify({
    type: 'Doc',
    id: newId(),
    parent: null,
    children: [{ type: 'Page', id: newId(), name: 'Page', children: [] }],
  });
}

export function newDocumentText(engine: Pick<Engine, 'newId' | 'openDocument'>): string {
  const doc = engine.openDocument(blankDocumentRecord(() => engine.newId()));
  try {
    return doc.saveToJSON();
  } finally {
    doc.close();
  }
}
