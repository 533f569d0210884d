// The palette values the native build reads are the ones the colour-scale packages publish.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { PALETTE_VALUES, loadPalettes, paletteValuesText, resolvePalettes } from '../../gen/lib/palettes.mjs';

const require = createRequire(new URL('../../gen/palettes.json', import.meta.url));
const installed = (() => {
  try {
    require.resolve('radix-colors-v3');
    require.resolve('radix-colors-v1');
    return true;
  } catch {
    return false;
  }
})();

test(
  'palette_values.json is what refresh-palettes.mjs writes from the packages',
  { skip: !installed && 'the colour-scale packages are not installed (npm ci in frontend/)' },
  () => {
    assert.equal(readFileSync(PALETTE_VALUES, 'utf8'), paletteValuesText(resolvePalettes()));
  },
);

test('the kept values load and hold both themes of both palettes', () => {
  const palettes = loadPalettes();
  for (const section of ['canvas', 'styleSheet']) {
    const light = new Map(palettes[section].light);
    const dark = new Map(palettes[section].dark);
    assert.deepEqual([...light.keys()], [...dark.keys()], `${section}: the themes name the same colours`);
    assert.ok(light.has('foreground') && light.has('background'), section);
  }
  assert.equal(new Map(palettes.canvas.light).get('blue9'), '#0090ff');
});
