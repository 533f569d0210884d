// Engine constants and enumeration tables, read from constants.json.
import { readFileSync } from 'node:fs';

const genDir = new URL('..', import.meta.url);

// The cursor image keeps the literal "{{angle}}" so one text serves every direction; everything
// around it is URL-escaped for the data URL.
function cursorValue({ cursorImage, hotspot, fallback }) {
  const svg = readFileSync(new URL(cursorImage, genDir), 'utf8')
    .replace(/>\s+</g, '><')
    .replace(/\s+/g, ' ')
    .trim();
  const escaped = svg.split('{{angle}}').map(encodeURIComponent).join('{{angle}}');
  return `url('data:image/svg+xml;utf8,${escaped}') ${hotspot[0]} ${hotspot[1]}, ${fallback}`;
}

const NAME = /^[A-Za-z][A-Za-z0-9]*$/;
const KEY = /^[A-Z][A-Z0-9_]*$/;

export function loadTables() {
  const source = JSON.parse(readFileSync(new URL('constants.json', genDir), 'utf8'));
  const constants = Object.entries(source.constants).map(([name, value]) => {
    if (!KEY.test(name) || typeof value !== 'number') throw new Error(`bad constant ${name}`);
    return { name, value };
  });
  const enums = Object.entries(source.enums).map(([name, rows]) => {
    if (!NAME.test(name)) throw new Error(`bad enumeration name ${name}`);
    const entries = rows.map(([key, raw]) => {
      if (!KEY.test(key)) throw new Error(`bad key ${name}.${key}`);
      const value = typeof raw === 'object' ? cursorValue(raw) : raw;
      return { key, value };
    });
    const kinds = new Set(entries.map((e) => typeof e.value));
    if (kinds.size !== 1 || !(kinds.has('string') || kinds.has('number'))) {
      throw new Error(`enumeration ${name} mixes value kinds`);
    }
    if (new Set(entries.map((e) => e.key)).size !== entries.length) {
      throw new Error(`enumeration ${name} repeats a key`);
    }
    return { name, kind: kinds.has('number') ? 'number' : 'text', entries };
  });
  return { constants, enums };
}
