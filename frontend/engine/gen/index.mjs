#!/usr/bin/env node
// Writes the front end's copies of the shared tables (TypeScript and CSS) into
// frontend/engine/web/generated/, or into the folder given as the first argument.
import { fileURLToPath } from 'node:url';
import { join } from 'node:path';
import { writeIfChanged } from './lib/files.mjs';
import { loadTables } from './lib/tables.mjs';
import { loadPalettes } from './lib/palettes.mjs';
import { colorsStyleSheet, constantsModule, palettesModule } from './lib/emit-web.mjs';

const outDir = process.argv[2] ?? fileURLToPath(new URL('../web/generated/', import.meta.url));
try {
  const palettes = loadPalettes();
  writeIfChanged(join(outDir, 'constants.ts'), constantsModule(loadTables()));
  writeIfChanged(join(outDir, 'palettes.ts'), palettesModule(palettes));
  writeIfChanged(join(outDir, 'colors.css'), colorsStyleSheet(palettes));
} catch (error) {
  console.error(`velmo gen: ${error.message}`);
  process.exit(1);
}
