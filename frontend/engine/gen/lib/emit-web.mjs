// TypeScript and CSS forms of the shared tables for the front end.
import { GENERATED_NOTE } from './files.mjs';

const js = (value) => JSON.stringify(value);

export function constantsModule({ constants, enums }) {
  const out = [`// ${GENERATED_NOTE}`, ''];
  for (const { name, value } of constants) out.push(`export const ${name} = ${js(value)};`);
  out.push('');
  for (const { name, entries } of enums) {
    out.push(`export const ${name} = Object.freeze({`);
    for (const { key, value } of entries) out.push(`  ${key}: ${js(value)},`);
    out.push('} as const);');
    out.push(`export type ${name} = (typeof ${name})[keyof typeof ${name}];`, '');
  }
  out.push(`export const enumTables = Object.freeze({ ${enums.map((e) => e.name).join(', ')} });`, '');
  out.push('/** The values of a table in table order (choice lists, error texts). */');
  out.push(
    'export function enumValues<T extends Readonly<Record<string, string | number>>>(table: T): T[keyof T][] {',
  );
  out.push('  return Object.values(table) as T[keyof T][];', '}', '');
  out.push('/** Whether a stored value belongs to a table (document readers check enumerated fields so). */');
  out.push('export function isEnumValue<T extends Readonly<Record<string, string | number>>>(');
  out.push('  table: T,', '  value: unknown,', '): value is T[keyof T] {');
  out.push('  return (Object.values(table) as unknown[]).includes(value);', '}', '');
  return out.join('\n');
}

export function palettesModule({ canvas }) {
  const out = [`// ${GENERATED_NOTE}`, '', 'export type Palette = Readonly<Record<string, string>>;', ''];
  out.push('export const themePalettes: Readonly<{ light: Palette; dark: Palette }> = Object.freeze({');
  for (const theme of ['light', 'dark']) {
    out.push(`  ${theme}: Object.freeze({`);
    for (const [name, value] of canvas[theme]) out.push(`    ${name}: ${js(value)},`);
    out.push('  }),');
  }
  out.push('});', '');
  return out.join('\n');
}

export function colorsStyleSheet({ styleSheet }) {
  const block = (selector, rows) =>
    [`${selector} {`, ...rows.map(([name, value]) => `  --colors-${name}: ${value};`), '}'].join('\n');
  return `/* ${GENERATED_NOTE} */\n${block(':root', styleSheet.light)}\n\n${block('.dark', styleSheet.dark)}\n`;
}
