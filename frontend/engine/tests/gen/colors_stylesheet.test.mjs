// The front end's generated copies of the shared tables: style sheet variables, palettes, enums.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

const generator = fileURLToPath(new URL('../../gen/index.mjs', import.meta.url));
const outDir = mkdtempSync(join(tmpdir(), 'velmo-gen-'));
execFileSync(process.execPath, [generator, outDir]);
const read = (name) => readFileSync(join(outDir, name), 'utf8');
test.after(() => rmSync(outDir, { recursive: true, force: true }));

function variables(css, selector) {
  const block = new RegExp(`^${selector.replace('.', '\\.')} \\{\\n([^}]*)\\}`, 'm').exec(css);
  assert.ok(block, `no ${selector} block`);
  return new Map([...block[1].matchAll(/^ {2}--colors-([^:]+): ([^;]+);$/gm)].map((m) => [m[1], m[2]]));
}

const FAMILIES = [
  'slate',
  'gray',
  'red',
  'pink',
  'purple',
  'blue',
  'cyan',
  'green',
  'brown',
  'orange',
  'yellow',
  'lime',
  'mint',
];

test('style sheet defines the older edition of 13 families per theme', () => {
  const css = read('colors.css');
  const light = variables(css, ':root');
  const dark = variables(css, '.dark');
  const expected = [
    'foreground',
    'background',
    ...FAMILIES.flatMap((f) => Array.from({ length: 12 }, (_, i) => `${f}${i + 1}`)),
  ];
  assert.deepEqual([...light.keys()], expected);
  assert.deepEqual([...dark.keys()], expected);
  assert.equal(light.size, 158);
  const quoted = [
    [light, 'slate4', '#eceef0'],
    [light, 'blue10', '#0081f1'],
    [dark, 'slate4', '#26292b'],
    [dark, 'blue10', '#369eff'],
    [light, 'foreground', '#000'],
    [light, 'background', '#fff'],
    [dark, 'foreground', '#fff'],
    [dark, 'background', '#000'],
  ];
  for (const [theme, name, value] of quoted) assert.equal(theme.get(name), value, name);
  for (const theme of [light, dark]) {
    for (const [name, value] of theme) {
      assert.match(name, /^[A-Za-z0-9]+$/);
      assert.match(value, /^#[0-9a-f]{3}(?:[0-9a-f]{3})?$/, `${name}: ${value}`);
    }
  }
  // The dark block comes later so that it wins over the root's variables.
  assert.ok(css.indexOf('.dark {') > css.indexOf(':root {'));
});

test('palette module matches the canvas palettes', async () => {
  const { themePalettes } = await import(
    `data:text/javascript,${encodeURIComponent(
      read('palettes.ts')
        .replace(/^export type .*$/m, '')
        .replace(/: Readonly<\{[^=]*\}> =/, ' ='),
    )}`
  );
  for (const theme of ['light', 'dark']) {
    const names = Object.keys(themePalettes[theme]);
    assert.equal(names.length, 747);
    assert.deepEqual(names.slice(0, 4), ['transparent', 'foreground', 'background', 'gray1']);
    assert.equal(names.at(-1), 'orangeA12');
  }
  assert.equal(themePalettes.light.slate4, '#e8e8ec');
  assert.equal(themePalettes.dark.blue10, '#3b9eff');
  assert.equal(themePalettes.dark.grayA3, '#ffffff12');
});

test('constants module keeps table order and the cursor placeholder', () => {
  const ts = read('constants.ts');
  assert.match(ts, /^export const HISTORY_DEPTH = 1000;$/m);
  const lineEnds = /export const LineEndType = Object\.freeze\(\{\n([^}]*)\}/.exec(ts)[1];
  const values = [...lineEnds.matchAll(/: "([^"]+)",/g)].map((m) => m[1]);
  assert.equal(values.length, 21);
  assert.equal(values[0], 'flat');
  assert.match(
    ts,
    /RESIZE: "url\('data:image\/svg\+xml;utf8,[^"]*rotate\(\{\{angle\}\}%209%209\)[^"]*'\) 9 9, pointer"/,
  );
  assert.match(ts, /BUTTON2: 1,/);
});
