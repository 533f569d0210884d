// The light and dark palettes of the canvas and the colour variables of the style sheet, taken from
// two editions of the published 12-step colour scales (npm aliases named in palettes.json). The
// values resolved from them are kept in palette_values.json, so the engine's native build needs no
// npm packages; refresh-palettes.mjs rewrites that file and a test compares it with the packages.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';

const genDir = new URL('..', import.meta.url);
const require = createRequire(new URL('palettes.json', genDir));

const STEPS = 12;
const TOKEN_NAME = /^[A-Za-z0-9]+$/;
const HEX = /^#(?:[0-9a-f]{3}|[0-9a-f]{6}|[0-9a-f]{8})$/;

function loadScales(packageName) {
  try {
    return require(packageName);
  } catch (error) {
    throw new Error(
      `colour scales "${packageName}" are not installed; run "npm ci" in frontend/ (${error.message})`,
      { cause: error },
    );
  }
}

// The older edition publishes hsl()/hsla() texts; the palettes hold lower-case hex.
function toHex(text) {
  if (HEX.test(text)) return text;
  const m = /^hsla?\(\s*([\d.]+),\s*([\d.]+)%,\s*([\d.]+)%(?:,\s*([\d.]+))?\s*\)$/.exec(text);
  if (!m) throw new Error(`unsupported colour text ${text}`);
  const h = Number(m[1]);
  const s = Number(m[2]) / 100;
  const l = Number(m[3]) / 100;
  const channel = (n) => {
    const k = (n + h / 30) % 12;
    const c = l - s * Math.min(l, 1 - l) * Math.max(-1, Math.min(k - 3, 9 - k, 1));
    return Math.round(c * 255)
      .toString(16)
      .padStart(2, '0');
  };
  const alpha =
    m[4] === undefined
      ? ''
      : Math.round(Number(m[4]) * 255)
          .toString(16)
          .padStart(2, '0');
  return `#${channel(0)}${channel(8)}${channel(4)}${alpha}`;
}

// One scale (e.g. "slateA" in the dark theme) as [name, value] rows for steps 1 to 12.
/** @returns {[string, any][]} */
function scaleRows(scales, family, alpha, dark) {
  const exportName = `${family}${dark ? 'Dark' : ''}${alpha ? 'A' : ''}`;
  const scale = scales[exportName];
  if (!scale) throw new Error(`colour scale ${exportName} is missing`);
  const tokenPrefix = `${family}${alpha ? 'A' : ''}`;
  /** @type {[string, any][]} */
  const rows = [];
  for (let step = 1; step <= STEPS; step++) {
    const value = scale[`${tokenPrefix}${step}`];
    if (value === undefined) throw new Error(`colour ${tokenPrefix}${step} is missing`);
    rows.push([`${tokenPrefix}${step}`, toHex(value)]);
  }
  return rows;
}

function checkRows(what, rows) {
  const names = new Set();
  for (const [name, value] of rows) {
    if (!TOKEN_NAME.test(name)) throw new Error(`${what}: token name ${name} is not letters and digits`);
    if (!HEX.test(value)) throw new Error(`${what}: ${name} has the value ${value}`);
    if (names.has(name)) throw new Error(`${what}: ${name} occurs twice`);
    names.add(name);
  }
  return rows;
}

// The palettes resolved from the installed packages.
export function resolvePalettes() {
  const source = JSON.parse(readFileSync(new URL('palettes.json', genDir), 'utf8'));
  const build = (section, withAlpha) => {
    const scales = loadScales(section.package);
    const result = {};
    for (const theme of ['light', 'dark']) {
      /** @type {[string, any][]} */
      const rows = Object.entries(section.base[theme]);
      for (const family of section.families) {
        rows.push(...scaleRows(scales, family, false, theme === 'dark'));
        if (withAlpha) rows.push(...scaleRows(scales, family, true, theme === 'dark'));
      }
      result[theme] = checkRows(`${section.package} ${theme}`, rows);
    }
    return result;
  };
  return { canvas: build(source.canvas, true), styleSheet: build(source.styleSheet, false) };
}

export const PALETTE_VALUES = new URL('palette_values.json', genDir);

// The palettes as kept in palette_values.json.
export function loadPalettes() {
  const kept = JSON.parse(readFileSync(PALETTE_VALUES, 'utf8'));
  for (const section of ['canvas', 'styleSheet']) {
    for (const theme of ['light', 'dark']) {
      const rows = kept[section]?.[theme];
      if (!Array.isArray(rows)) throw new Error(`palette_values.json: ${section}.${theme} is missing`);
      checkRows(`palette_values.json ${section} ${theme}`, rows);
    }
  }
  return kept;
}

// The kept file's text: one row per line, so a changed colour is a one-line difference.
export function paletteValuesText(palettes) {
  const theme = (rows) => rows.map((row) => `      ${JSON.stringify(row)}`).join(',\n');
  const section = (name) =>
    `  "${name}": {\n    "light": [\n${theme(palettes[name].light)}\n    ],\n    "dark": [\n${theme(palettes[name].dark)}\n    ]\n  }`;
  return `{\n${section('canvas')},\n${section('styleSheet')}\n}\n`;
}
