import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';

import { init as initWebpEncoder } from '@jsquash/webp/encode';
import { describe, expect, it } from 'vitest';

import {
  EXPORT_DEFAULTS,
  hasImageSignature,
  renderShapesToImage,
  renderShapesToSvg,
  webPlatform,
  type ExportArea,
  type ExportEngine,
  type ExportFormat,
  type ExportImageOptions,
  type ExportPlatform,
  type ExportSurface,
} from './imageExport';

const PNG = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0];
const JPEG = [0xff, 0xd8, 0xff, 0xe0, 0, 0x10];
const WEBP = [...'RIFF']
  .map((c) => c.charCodeAt(0))
  .concat(
    [1, 2, 3, 4],
    [...'WEBPVP8 '].map((c) => c.charCodeAt(0)),
  );

describe('hasImageSignature', () => {
  const cases: [string, number[], ExportFormat, boolean][] = [
    ['PNG', PNG, 'image/png', true],
    ['JPEG', JPEG, 'image/jpeg', true],
    ['WebP', WEBP, 'image/webp', true],
    ['PNG bytes asked as WebP (the canvas fallback)', PNG, 'image/webp', false],
    ['PNG bytes asked as JPEG', PNG, 'image/jpeg', false],
    ['RIFF of another kind', [...WEBP.slice(0, 8), 0x41, 0x56, 0x49, 0x20], 'image/webp', false],
    ['empty', [], 'image/png', false],
    ['truncated PNG', PNG.slice(0, 4), 'image/png', false],
  ];
  it.each(cases)('%s', (_name, bytes, format, expected) => {
    expect(hasImageSignature(new Uint8Array(bytes), format)).toBe(expected);
  });
});

// A surface that records what is drawn on it and hands out fixed pixels.
function fakeSurface(width: number, height: number, hasContext = true): ExportSurface {
  const pixels = { data: new Uint8ClampedArray(width * height * 4), width, height } as unknown as ImageData;
  return {
    width,
    height,
    getContext: () => (hasContext ? { getImageData: () => pixels } : null),
  } as unknown as ExportSurface;
}

function fixture(
  area: Partial<ExportArea> = {},
  encoded: Partial<Record<ExportFormat, number[]>> = {},
  refuse?: string,
) {
  const calls: { name: string; options: ExportImageOptions; surface?: ExportSurface }[] = [];
  const engine: ExportEngine = {
    exportArea: (_source, _page, _ids, options) => {
      calls.push({ name: 'exportArea', options });
      if (refuse) throw new Error(refuse);
      return {
        left: 0,
        top: 0,
        width: 116,
        height: 66,
        pixelWidth: 116,
        pixelHeight: 66,
        fillBackground: true,
        ...area,
      };
    },
    drawExport: (_source, _page, _ids, surface, options) =>
      calls.push({ name: 'drawExport', options, surface }),
    exportSvg: (_source, _page, _ids, options) => {
      calls.push({ name: 'exportSvg', options });
      if (refuse) throw new Error(refuse);
      return '<svg/>';
    },
  };
  const surfaces: ExportSurface[] = [];
  const platform: ExportPlatform = {
    createSurface: (w, h) => {
      const surface = fakeSurface(w, h);
      surfaces.push(surface);
      return surface;
    },
    encodeSurface: (_surface, format) => Promise.resolve(new Uint8Array(encoded[format] ?? PNG)),
    encodeWebp: () => Promise.resolve(new Uint8Array(encoded['image/webp'] ?? WEBP)),
  };
  return { engine, platform, calls, surfaces };
}

describe('renderShapesToImage', () => {
  it('fills in the defaults, draws on a surface of the planned size and returns the encoded file', async () => {
    const { engine, platform, calls, surfaces } = fixture({ pixelWidth: 232, pixelHeight: 132 });
    const blob = await renderShapesToImage(engine, { document: 1 }, 'p', ['a'], { scale: 2 }, platform);
    expect(blob.type).toBe('image/png');
    expect([...new Uint8Array(await blob.arrayBuffer())]).toEqual(PNG);
    expect(calls.map((c) => c.name)).toEqual(['exportArea', 'drawExport']);
    expect(calls[0]?.options).toEqual({ ...EXPORT_DEFAULTS, scale: 2 });
    expect(surfaces.map((s) => [s.width, s.height])).toEqual([[232, 132]]);
    expect(calls[1]?.surface).toBe(surfaces[0]);
  });

  const formats: [ExportFormat, number[]][] = [
    ['image/jpeg', JPEG],
    ['image/webp', WEBP],
  ];
  it.each(formats)('encodes %s and checks its bytes', async (format, bytes) => {
    const { engine, platform } = fixture({}, { [format]: bytes });
    const blob = await renderShapesToImage(engine, { document: 1 }, 'p', [], { format }, platform);
    expect(blob.type).toBe(format);
    expect([...new Uint8Array(await blob.arrayBuffer())]).toEqual(bytes);
  });

  it.each(formats)('rejects %s when the encoder hands back other bytes', async (format) => {
    const { engine, platform } = fixture({}, { [format]: PNG });
    await expect(renderShapesToImage(engine, { document: 1 }, 'p', [], { format }, platform)).rejects.toThrow(
      `The picture could not be encoded as ${format}`,
    );
  });

  it('passes the engine refusal on and makes no surface', async () => {
    const refusal = 'Nothing to export: the picture would be 0 x 0 pixels';
    const { engine, platform, calls, surfaces } = fixture({}, {}, refusal);
    await expect(
      renderShapesToImage(engine, { document: 1 }, 'p', [], { margin: 0 }, platform),
    ).rejects.toThrow(refusal);
    expect(calls.map((c) => c.name)).toEqual(['exportArea']);
    expect(surfaces).toEqual([]);
  });

  it('refuses an unknown format before asking the engine', async () => {
    const { engine, platform, calls } = fixture();
    const options = { format: 'image/bmp' } as unknown as ExportImageOptions;
    await expect(renderShapesToImage(engine, { document: 1 }, 'p', [], options, platform)).rejects.toThrow(
      'Unknown export format',
    );
    expect(calls).toEqual([]);
  });

  it('fails when the web view gives no surface of that size', async () => {
    const { engine, platform, calls } = fixture();
    platform.createSurface = (w, h) => fakeSurface(w, h, false);
    await expect(renderShapesToImage(engine, { document: 1 }, 'p', [], {}, platform)).rejects.toThrow(
      'The web view could not make a surface of 116 x 66 pixels',
    );
    expect(calls.map((c) => c.name)).toEqual(['exportArea']);
  });
});

describe('renderShapesToSvg', () => {
  it('fills in the defaults and returns the engine document', async () => {
    const { engine, platform, calls } = fixture();
    await expect(
      renderShapesToSvg(engine, { document: 1 }, 'p', ['a'], { dark: true }, '@font-face{}', platform),
    ).resolves.toBe('<svg/>');
    expect(calls[0]?.options).toEqual({ ...EXPORT_DEFAULTS, dark: true });
  });

  it('rejects with the engine refusal', async () => {
    const { engine, platform } = fixture({}, {}, 'The export scale must be a number above zero');
    await expect(
      renderShapesToSvg(engine, { document: 1 }, 'p', [], { scale: 0 }, null, platform),
    ).rejects.toThrow('The export scale must be a number above zero');
  });
});

describe('the WebP encoder', () => {
  it('encodes pixels into a WebP file of the same size', async () => {
    const require = createRequire(import.meta.url);
    // Node has SIMD, so the encoder picks its SIMD build: hand it that module.
    const wasm = await readFile(require.resolve('@jsquash/webp/codec/enc/webp_enc_simd.wasm'));
    await initWebpEncoder(await WebAssembly.compile(wasm));
    const width = 6;
    const height = 4;
    const data = new Uint8ClampedArray(width * height * 4);
    for (let i = 0; i < data.length; i += 4) data.set([200, 40, 40, 255], i);
    const bytes = await webPlatform.encodeWebp({ data, width, height, colorSpace: 'srgb' } as ImageData);
    expect(hasImageSignature(bytes, 'image/webp')).toBe(true);
    // A lossy "VP8 " chunk: key frame start code, then 14-bit width and height.
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    expect(String.fromCharCode(...bytes.subarray(12, 16))).toBe('VP8 ');
    expect([...bytes.subarray(23, 26)]).toEqual([0x9d, 0x01, 0x2a]);
    expect([view.getUint16(26, true) & 0x3fff, view.getUint16(28, true) & 0x3fff]).toEqual([width, height]);
    expect(view.getUint32(4, true)).toBe(bytes.length - 8);
  });
});
