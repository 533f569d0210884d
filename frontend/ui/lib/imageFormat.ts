export type ImageFormatOptions = { readonly format?: string };

const EXTENSIONS: Readonly<Record<string, string>> = {
  'image/png': 'png',
  'image/jpeg': 'jpg',
  'image/webp': 'webp',
  'image/svg+xml': 'svg',
};

/** The file extension of an export format; "unknown" for any other format. */
export function imageFormatExtension(options: ImageFormatOptions): string {
  const format = options.format;
  return format !== undefined && Object.hasOwn(EXTENSIONS, format)
    ? (EXTENSIONS[format] ?? 'unknown')
    : 'unknown';
}
