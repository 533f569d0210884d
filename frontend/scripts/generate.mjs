// Writes the tables shared between the engine and TypeScript (constants, palettes) before a build.
import { existsSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const generator = join(dirname(fileURLToPath(import.meta.url)), '..', 'engine', 'gen', 'index.mjs');
if (existsSync(generator)) await import(pathToFileURL(generator).href);
