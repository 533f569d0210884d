#!/usr/bin/env node
// Rewrites palette_values.json from the colour-scale packages installed in frontend/ (npm ci).
import { fileURLToPath } from 'node:url';
import { writeIfChanged } from './lib/files.mjs';
import { PALETTE_VALUES, paletteValuesText, resolvePalettes } from './lib/palettes.mjs';

try {
  writeIfChanged(fileURLToPath(PALETTE_VALUES), paletteValuesText(resolvePalettes()));
} catch (error) {
  console.error(`velmo gen: ${error.message}`);
  process.exit(1);
}
