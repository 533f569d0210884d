import { describe, expect, it } from 'vitest';
import type { ExportImageOptions } from '../../engine/web/imageExport';
import { CommandManager } from './commandManager';
import { registerExportCommands, type ExportCommandDeps, type ExportEditor } from './exportCommands';

const DOWNLOADS = '/home/u/Downloads';
const EEXIST = () => new Error('failed to write file: exists (os error 17)');

interface Options {
  page?: string | null;
  workingFile?: string | null;
  existing?: string[];
  writeImage?: () => Promise<unknown>;
  imageFromBytes?: () => Promise<number>;
  exportImage?: () => Promise<Blob>;
}

function exportHarness(options: Options = {}) {
  const files = new Map<string, Uint8Array>((options.existing ?? []).map((p) => [p, new Uint8Array()]));
  const exports: {
    ids: readonly string[] | undefined;
    options: ExportImageOptions;
    style?: string | null;
  }[] = [];
  const clipboard: string[] = [];
  const folders: string[] = [];
  const shapes: Record<string, { type: string; isShape: boolean; isPage: boolean }> = {
    a: { type: 'Rectangle', isShape: true, isPage: false },
    b: { type: 'Ellipse', isShape: true, isPage: false },
    page1: { type: 'Page', isShape: true, isPage: true },
    doc1: { type: 'Doc', isShape: false, isPage: false },
  };
  const editor: ExportEditor = {
    getCurrentPage: () => (options.page === undefined ? 'page1' : options.page),
    shape: (id) => {
      const s = shapes[id];
      return s ? { id, parent: null, children: [], isBox: false, ...s } : null;
    },
    exportImage: async (opts = {}, ids) => {
      exports.push({ ids, options: opts });
      if (options.exportImage) return options.exportImage();
      return new Blob([new Uint8Array([1, 2, 3])], { type: opts.format ?? 'image/png' });
    },
    exportSvg: async (opts = {}, style = null, ids) => {
      exports.push({ ids, options: opts, style });
      return '<svg/>';
    },
  };
  const deps: ExportCommandDeps = {
    editor: () => editor,
    darkMode: () => true,
    workingFileName: () => options.workingFile ?? null,
    downloadsDir: async () => DOWNLOADS,
    makeFolder: async (path) => void folders.push(path),
    joinPath: (folder, name) => `${folder}/${name}`,
    writeNewFile: async (path, data) => {
      // Let another export's write run in between (two exports at once).
      await new Promise((resolve) => setTimeout(resolve, 0));
      if (files.has(path)) throw EEXIST();
      files.set(path, data);
    },
    isAlreadyExists: (error) => String(error).includes('(os error 17)'),
    fontRules: () => '@font-face {}',
    clipboard: {
      imageFromBytes: async () => {
        clipboard.push('image');
        return options.imageFromBytes ? options.imageFromBytes() : 7;
      },
      writeImage: async (rid) => {
        clipboard.push(`write ${rid}`);
        if (options.writeImage) await options.writeImage();
      },
      closeImage: async (rid) => void clipboard.push(`close ${rid}`),
    },
    log: () => {},
  };
  const commands = new CommandManager();
  registerExportCommands(commands, deps);
  return { commands, files, exports, clipboard, folders };
}

describe('file:export-image', () => {
  it.each([
    ['image/png', null, [], 'Velmo.png'],
    ['image/jpeg', null, [], 'Velmo.jpg'],
    ['image/jpeg', null, ['Velmo.jpg'], 'Velmo (1).jpg'],
    ['image/webp', 'Plan', ['Plan.webp', 'Plan (1).webp'], 'Plan (2).webp'],
    ['image/svg+xml', 'Plan', ['Plan.png'], 'Plan.svg'],
  ])('%s with working file %s beside %j writes %s', async (format, workingFile, existing, written) => {
    const h = exportHarness({ workingFile, existing: existing.map((n) => `${DOWNLOADS}/${n}`) });
    await h.commands.execute('file:export-image', { format });
    const created = [...h.files.keys()].filter((p) => !existing.map((n) => `${DOWNLOADS}/${n}`).includes(p));
    expect([created, h.folders]).toEqual([[`${DOWNLOADS}/${written}`], [DOWNLOADS]]);
  });

  it('fills the defaults, takes dark from the settings and returns what it wrote', async () => {
    const h = exportHarness();
    const blob = await h.commands.execute('file:export-image');
    const svg = await h.commands.execute('file:export-image', {
      format: 'image/svg+xml',
      shapeIdArray: ['b', 'a'],
      dark: false,
      scale: 2,
      margin: 0,
      fillBackground: false,
    });
    expect(h.exports).toEqual([
      { ids: [], options: { scale: 1, dark: true, fillBackground: true, margin: 4, format: 'image/png' } },
      {
        ids: ['b', 'a'],
        options: { scale: 2, dark: false, fillBackground: false, margin: 0 },
        style: '@font-face {}',
      },
    ]);
    expect([blob instanceof Blob, svg]).toEqual([true, '<svg/>']);
    expect(new TextDecoder().decode(h.files.get(`${DOWNLOADS}/Velmo.svg`))).toBe('<svg/>');
  });

  it('two exports at once write two files', async () => {
    const h = exportHarness();
    await Promise.all([h.commands.execute('file:export-image'), h.commands.execute('file:export-image')]);
    expect([...h.files.keys()].sort()).toEqual([`${DOWNLOADS}/Velmo (1).png`, `${DOWNLOADS}/Velmo.png`]);
  });

  it.each([
    [{ page: null }, {}, 'No page found'],
    [{}, { shapeIdArray: ['a', 'gone'] }, 'Shape not found: shapeId=gone'],
    [{}, { shapeIdArray: ['doc1'] }, 'Shape not found: shapeId=doc1'],
    [{}, { shapeIdArray: ['page1'] }, 'Shape not found: shapeId=page1'],
    [{}, { scale: 0 }, 'Field "scale"'],
    [{}, { scale: Infinity }, 'Field "scale"'],
    [{}, { margin: -1 }, 'Field "margin"'],
    [{}, { format: 'image/gif' }, 'Field "format"'],
    [
      { exportImage: () => Promise.reject(new Error('The picture would be 20000 x 10000 pixels')) },
      {},
      'The picture would be 20000 x 10000 pixels',
    ],
  ] as [Options, object, string][])(
    'refuses (%j, %j) with "%s" and writes nothing',
    async (opts, args, text) => {
      const h = exportHarness(opts);
      await expect(h.commands.execute('file:export-image', args)).rejects.toThrow(text);
      expect(h.files.size).toBe(0);
    },
  );
});

describe('edit:copy-image-to-clipboard', () => {
  it('writes the picture as an image resource and releases it after the write', async () => {
    const h = exportHarness();
    const blob = await h.commands.execute('edit:copy-image-to-clipboard', { format: 'image/webp' });
    expect([h.clipboard, h.files.size, (blob as Blob).type]).toEqual([
      ['image', 'write 7', 'close 7'],
      0,
      'image/webp',
    ]);
  });

  it('fails when the clipboard write fails, and still releases the image', async () => {
    const h = exportHarness({ writeImage: () => Promise.reject(new Error('clipboard refused')) });
    await expect(h.commands.execute('edit:copy-image-to-clipboard')).rejects.toThrow('clipboard refused');
    expect(h.clipboard).toEqual(['image', 'write 7', 'close 7']);
  });

  it('fails when the host cannot decode the bytes, with nothing to release', async () => {
    const h = exportHarness({ imageFromBytes: () => Promise.reject(new Error('unknown image format')) });
    await expect(h.commands.execute('edit:copy-image-to-clipboard')).rejects.toThrow('unknown image format');
    expect(h.clipboard).toEqual(['image']);
  });

  it('returns SVG text and leaves the clipboard alone', async () => {
    const h = exportHarness();
    const svg = await h.commands.execute('edit:copy-image-to-clipboard', { format: 'image/svg+xml' });
    expect([svg, h.clipboard]).toEqual(['<svg/>', []]);
  });
});
