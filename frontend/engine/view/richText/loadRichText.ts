// Loads the rich-text chunk once. Whoever hosts the in-place text editor starts it early and
// waits for it before text can be edited; the editor reads it synchronously from then on.
export type RichTextKit = typeof import('./richTextKit');

let loading: Promise<RichTextKit> | null = null;
let loaded: RichTextKit | null = null;

export function loadRichText(): Promise<RichTextKit> {
  loading ??= import('./richTextKit').then(
    (kit) => (loaded = kit),
    (error: unknown) => {
      // A failed fetch may be retried by the next call.
      loading = null;
      throw error;
    },
  );
  return loading;
}

// The chunk once it has arrived, else null.
export const richTextKit = (): RichTextKit | null => loaded;
