// Exporting shapes of the current page as a picture: into the Downloads folder as a new file, or
// onto the clipboard. The engine plans the picture first and refuses one beyond its pixel budget,
// so a refused export writes nothing.
import { z } from 'zod';
import type { ExportFormat } from '../../engine/web/imageExport';
import { PRODUCT_NAME } from '../constants';
import type { CommandManager } from './commandManager';
import { getShapesByIds, requireEditor, type CommandEditor, type EditorGetter } from './commandEditor';

export type ExportEditor = Pick<CommandEditor, 'getCurrentPage' | 'shape' | 'exportImage' | 'exportSvg'>;

export const SVG_FORMAT = 'image/svg+xml';

export const EXTENSIONS = {
  'image/png': '.png',
  'image/jpeg': '.jpg',
  'image/webp': '.webp',
  [SVG_FORMAT]: '.svg',
} as const;

export const exportParams = {
  shapeIdArray: z.array(z.string()).optional().default([]),
  format: z.enum(['image/png', 'image/jpeg', 'image/webp', SVG_FORMAT]).optional().default('image/png'),
  scale: z.number().positive().optional().default(1),
  dark: z.boolean().optional(),
  fillBackground: z.boolean().optional().default(true),
  margin: z.number().min(0).optional().default(4),
};
type ExportArgs = z.output<z.ZodObject<typeof exportParams>>;

export interface ExportCommandDeps {
  editor: EditorGetter<ExportEditor>;
  darkMode(): boolean;
  // The open document's name (without its extension), or null without a working file.
  workingFileName(): string | null;
  downloadsDir(): Promise<string>;
  // Makes the folder (and its parents) when missing.
  makeFolder(path: string): Promise<unknown>;
  joinPath(folder: string, name: string): string;
  // Creates the file; fails with the host's "exists" error when something is already there.
  writeNewFile(path: string, data: Uint8Array): Promise<void>;
  isAlreadyExists(error: unknown): boolean;
  // The @font-face rules an SVG carries for its texts.
  fontRules(): string;
  clipboard: {
    // An image resource of encoded bytes; fails for an encoding the host cannot decode.
    imageFromBytes(bytes: Uint8Array): Promise<number>;
    writeImage(image: number): Promise<unknown>;
    closeImage(image: number): Promise<unknown>;
  };
  log?: (message: string, error?: unknown) => void;
}

const MAX_NAME_ATTEMPTS = 1000;

// Claims "name.ext", then "name (1).ext", … by creating the file, so two exports at once never
// write over each other or over an earlier file. Answers the path written.
export async function writeUniqueFile(
  deps: Pick<ExportCommandDeps, 'joinPath' | 'writeNewFile' | 'isAlreadyExists'>,
  folder: string,
  name: string,
  extension: string,
  data: Uint8Array,
): Promise<string> {
  for (let n = 0; n <= MAX_NAME_ATTEMPTS; n++) {
    const path = deps.joinPath(folder, n === 0 ? `${name}${extension}` : `${name} (${n})${extension}`);
    try {
      await deps.writeNewFile(path, data);
      return path;
    } catch (error) {
      if (!deps.isAlreadyExists(error)) throw error;
    }
  }
  throw new Error(`No free name for "${name}${extension}" in ${folder}`);
}

export function registerExportCommands(commands: CommandManager, deps: ExportCommandDeps): void {
  const log = deps.log ?? ((message, error) => console.error(message, error));

  // The picture of the given shapes (the whole current page for none), as bytes or SVG text.
  async function render(args: ExportArgs): Promise<{ blob: Blob } | { svg: string }> {
    const editor = requireEditor(deps.editor);
    if (editor.getCurrentPage() === null) throw new Error('No page found');
    const ids = getShapesByIds(editor, args.shapeIdArray);
    const options = {
      scale: args.scale,
      dark: args.dark ?? deps.darkMode(),
      fillBackground: args.fillBackground,
      margin: args.margin,
    };
    if (args.format === SVG_FORMAT) return { svg: await editor.exportSvg(options, deps.fontRules(), ids) };
    return { blob: await editor.exportImage({ ...options, format: args.format as ExportFormat }, ids) };
  }

  const bytesOf = async (blob: Blob) => new Uint8Array(await blob.arrayBuffer());

  commands.register('file:export-image', 'Export as an image', exportParams, async (args) => {
    const picture = await render(args);
    const data = 'svg' in picture ? new TextEncoder().encode(picture.svg) : await bytesOf(picture.blob);
    const name = deps.workingFileName() || PRODUCT_NAME;
    const folder = await deps.downloadsDir();
    await deps.makeFolder(folder);
    await writeUniqueFile(deps, folder, name, EXTENSIONS[args.format], data);
    return 'svg' in picture ? picture.svg : picture.blob;
  });

  // Done once the clipboard holds the picture: a failed write fails the command. The host's image
  // resource is released whatever happens.
  commands.register(
    'edit:copy-image-to-clipboard',
    'Copy the current page image to clipboard',
    exportParams,
    async (args) => {
      const picture = await render(args);
      if ('svg' in picture) return picture.svg;
      const image = await deps.clipboard.imageFromBytes(await bytesOf(picture.blob));
      try {
        await deps.clipboard.writeImage(image);
      } finally {
        await deps.clipboard
          .closeImage(image)
          .catch((error: unknown) => log('Failed to release the copied image', error));
      }
      return picture.blob;
    },
  );
}
