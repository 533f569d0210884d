// The platform side of the shape clipboard: writing the one text entry a copy makes, and reading
// every item's entries in order for the engine, which decides what they hold. Text from other
// programs is outside input: oversized text is refused before it crosses into the engine, and
// pictures stay here (only their type crosses) until one is chosen and loaded.

/** The part of the platform clipboard the editor uses (navigator.clipboard). */
export interface SystemClipboard {
  writeText(text: string): Promise<void>;
  read(): Promise<readonly ClipboardItemLike[]>;
}

export interface ClipboardItemLike {
  readonly types: readonly string[];
  getType(type: string): Promise<Blob>;
}

export interface ClipboardEntryRecord {
  type: string;
  text?: string;
}

/** Larger clipboard text is refused whole (the engine holds the same limit). */
export const MAX_CLIPBOARD_TEXT_BYTES = 32 * 1024 * 1024;

export function systemClipboard(): SystemClipboard {
  const clipboard = typeof navigator !== 'undefined' ? navigator.clipboard : undefined;
  if (!clipboard) throw new Error('The clipboard is not available');
  return clipboard;
}

/** Each item's "text/plain" and "image/png" entries in order; the PNG pictures in the same order. */
export async function readClipboardEntries(
  clipboard: SystemClipboard,
): Promise<{ items: ClipboardEntryRecord[][]; pictures: Blob[] }> {
  const items: ClipboardEntryRecord[][] = [];
  const pictures: Blob[] = [];
  for (const item of await clipboard.read()) {
    const entries: ClipboardEntryRecord[] = [];
    for (const type of item.types) {
      if (type === 'text/plain') {
        const blob = await item.getType(type);
        if (blob.size > MAX_CLIPBOARD_TEXT_BYTES) throw new Error('The clipboard text is larger than 32 MB');
        entries.push({ type, text: await blob.text() });
      } else if (type === 'image/png') {
        pictures.push(await item.getType(type));
        entries.push({ type });
      }
    }
    items.push(entries);
  }
  return { items, pictures };
}
