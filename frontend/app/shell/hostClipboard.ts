// The editor's system clipboard in the window. The web view's own clipboard reading hands a page
// nothing that another program put there, so shapes, text and pictures are read through the
// host's clipboard commands; writing stays with the web view, which other programs read.
import { sniffPictureType } from '../../engine/web/imageSniffing';
import {
  systemClipboard,
  type ClipboardItemLike,
  type SystemClipboard,
} from '../../engine/web/shapeClipboard';
import { CLIPBOARD_EMPTY, readClipboardImage, readClipboardText } from '../host/system';

export interface ClipboardHost {
  readText(): Promise<string>;
  /** PNG bytes. */
  readImage(): Promise<Uint8Array>;
  writeText(text: string): Promise<void>;
}

const windowHost: ClipboardHost = {
  readText: readClipboardText,
  readImage: readClipboardImage,
  writeText: (text) => systemClipboard().writeText(text),
};

// The entry, or null when the clipboard offers none of that kind; the host rejects with its text.
async function offered<T>(read: () => Promise<T>): Promise<T | null> {
  try {
    return await read();
  } catch (error) {
    const text = error instanceof Error ? error.message : String(error);
    if (text === CLIPBOARD_EMPTY) return null;
    throw error instanceof Error ? error : new Error(text);
  }
}

/** One item holding the text and the PNG picture the clipboard offers, in that order; none when empty. */
export function hostClipboard(host: ClipboardHost = windowHost): SystemClipboard {
  return {
    writeText: (text) => host.writeText(text),
    read: async (): Promise<ClipboardItemLike[]> => {
      // One after the other: two reads of one X selection at once are not kept apart.
      const text = await offered(host.readText);
      const png = await offered(host.readImage);
      const entries = new Map<string, Blob>();
      if (text !== null) entries.set('text/plain', new Blob([text], { type: 'text/plain' }));
      // Bytes that are no PNG picture under a PNG entry are left out (the text still pastes).
      if (png !== null && sniffPictureType(png) === 'image/png')
        entries.set('image/png', new Blob([png.slice()], { type: 'image/png' }));
      if (entries.size === 0) return [];
      return [
        {
          types: [...entries.keys()],
          getType: async (type) => {
            const entry = entries.get(type);
            if (!entry) throw new Error(`The clipboard holds no ${type} entry`);
            return entry;
          },
        },
      ];
    },
  };
}
