// The image tool's file picker: the platform's file-open chooser for one picture file, through a
// file input (which a window check can also fill).

/** The picker's one filter for picture files. */
export const IMAGE_FILE_FILTER = {
  description: 'Image files',
  accept: {
    'image/png': ['.png'],
    'image/jpeg': ['.jpeg', '.jpg'],
    'image/svg+xml': ['.svg'],
    'image/webp': ['.webp'],
  },
} as const;

/** Shows the platform's file-open picker for one picture file; null when cancelled. */
export function pickImageFile(parent: HTMLElement = document.body): Promise<File | null> {
  return new Promise((resolve) => {
    const input = document.createElement('input');
    input.type = 'file';
    input.accept = Object.entries(IMAGE_FILE_FILTER.accept)
      .flatMap(([type, extensions]) => [type, ...extensions])
      .join(',');
    input.hidden = true;
    input.dataset.imageToolInput = 'true';
    let settled = false;
    const settle = (file: File | null) => {
      if (settled) return;
      settled = true;
      input.remove();
      resolve(file);
    };
    input.addEventListener('change', () => settle(input.files?.[0] ?? null));
    input.addEventListener('cancel', () => settle(null));
    parent.appendChild(input);
    input.click();
  });
}
