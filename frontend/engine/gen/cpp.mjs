#!/usr/bin/env node
// Writes the engine's C++ copies of the shared tables into the folder given as the first argument.
import { join } from 'node:path';
import { writeIfChanged } from './lib/files.mjs';
import { loadTables } from './lib/tables.mjs';
import { loadPalettes } from './lib/palettes.mjs';
import { constantsHeader, paletteSource } from './lib/emit-cpp.mjs';
import { loadContextCommands } from './lib/context-commands.mjs';
import {
  contextCommandsHeader,
  contextReplayJsHeader,
  contextVocabularyHeader,
} from './lib/emit-context.mjs';

const outDir = process.argv[2];
if (!outDir) {
  console.error('usage: node cpp.mjs <output folder>');
  process.exit(2);
}
try {
  writeIfChanged(join(outDir, 'engine_constants.h'), constantsHeader(loadTables()));
  writeIfChanged(join(outDir, 'palette_tables.cpp'), paletteSource(loadPalettes()));
  const context = loadContextCommands();
  writeIfChanged(join(outDir, 'context_vocabulary.h'), contextVocabularyHeader(context));
  writeIfChanged(join(outDir, 'context_commands.h'), contextCommandsHeader(context));
  writeIfChanged(join(outDir, 'context_replay_js.h'), contextReplayJsHeader(context));
} catch (error) {
  console.error(`velmo gen: ${error.message}`);
  process.exit(1);
}
