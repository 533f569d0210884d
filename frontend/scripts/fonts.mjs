// Copies the built-in font families into public/fonts under the names the front end asks for,
// with their licences beside them. The files come from npm packages that ship static TTFs.
import { copyFileSync, mkdirSync, existsSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const outDir = join(root, 'public', 'fonts');
const licenseDir = join(outDir, 'licenses');

const WEIGHTS = {
  100: 'Thin',
  200: 'ExtraLight',
  300: 'Light',
  400: 'Regular',
  500: 'Medium',
  600: 'SemiBold',
  700: 'Bold',
  800: 'ExtraBold',
  900: 'Black',
};

// stem: the name in the file; pkg: the npm package; prefix: the package's file prefix;
// weights: the weights shipped, each upright and italic.
const FAMILIES = [
  {
    stem: 'Inter',
    pkg: '@expo-google-fonts/inter',
    prefix: 'Inter',
    weights: [100, 200, 300, 400, 500, 600, 700, 800, 900],
  },
  {
    stem: 'Archivo',
    pkg: '@expo-google-fonts/archivo',
    prefix: 'Archivo',
    weights: [100, 200, 300, 400, 500, 600, 700, 800, 900],
  },
  {
    stem: 'JetBrainsMono',
    pkg: '@expo-google-fonts/jetbrains-mono',
    prefix: 'JetBrainsMono',
    weights: [100, 200, 300, 400, 500, 600, 700, 800],
  },
  {
    stem: 'Newsreader',
    pkg: '@expo-google-fonts/newsreader',
    prefix: 'Newsreader',
    weights: [200, 300, 400, 500, 600, 700, 800],
  },
  // The handwriting family: an open-licensed family with real bold and italic cuts.
  { stem: 'Quillaine', pkg: '@expo-google-fonts/comic-neue', prefix: 'ComicNeue', weights: [400, 700] },
];

export function styleName(weight, italic) {
  const w = WEIGHTS[weight];
  if (!italic) return w;
  return weight === 400 ? 'Italic' : `${w}Italic`;
}

export function fontFiles() {
  const files = [];
  for (const family of FAMILIES) {
    const pkgDir = join(root, 'node_modules', family.pkg);
    for (const weight of family.weights) {
      for (const italic of [false, true]) {
        const variant = `${weight}${WEIGHTS[weight]}${italic ? '_Italic' : ''}`;
        files.push({
          from: join(pkgDir, variant, `${family.prefix}_${variant}.ttf`),
          name: `${family.stem}-${styleName(weight, italic)}.ttf`,
        });
      }
    }
  }
  return files;
}

function main() {
  mkdirSync(licenseDir, { recursive: true });
  for (const { from, name } of fontFiles()) {
    if (!existsSync(from)) throw new Error(`font file missing: ${from} (run scripts/setup)`);
    copyFileSync(from, join(outDir, name));
  }
  for (const family of FAMILIES) {
    copyFileSync(
      join(root, 'node_modules', family.pkg, 'LICENSE_FONT'),
      join(licenseDir, `${family.stem}-OFL.txt`),
    );
  }
  console.log(`fonts: ${fontFiles().length} files in ${outDir}`);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) main();
