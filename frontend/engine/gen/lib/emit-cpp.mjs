// C++ forms of the shared tables, written into the engine build's generated folder.
import { GENERATED_NOTE } from './files.mjs';

// All shared texts are printable ASCII (checked here), so plain escapes suffice.
export function cppString(text) {
  if (!/^[\x20-\x7e]*$/.test(text)) throw new Error(`non-ASCII text in a shared table: ${text}`);
  return `"${text.replace(/[\\"]/g, (c) => `\\${c}`)}"`;
}

function cppNumber(value) {
  if (!Number.isFinite(value)) throw new Error(`constant ${value} is not finite`);
  return String(value);
}

export function constantsHeader({ constants, enums }) {
  const out = [
    `// ${GENERATED_NOTE}`,
    '#pragma once',
    '',
    '#include <cstdint>',
    '#include <iterator>',
    '#include <optional>',
    '#include <string_view>',
    '',
    '#include "model/constants/enum_table.h"',
    '',
  ];
  out.push('namespace velmo {', '');
  for (const { name, value } of constants) {
    const type = Number.isInteger(value) ? 'int' : 'double';
    out.push(`inline constexpr ${type} ${name} = ${cppNumber(value)};`);
  }
  out.push('');
  for (const { name, kind, entries } of enums) {
    const valueType = kind === 'text' ? 'std::string_view' : 'int';
    const literal = (v) => (kind === 'text' ? cppString(v) : cppNumber(v));
    out.push(`namespace ${name} {`);
    for (const { key, value } of entries)
      out.push(`inline constexpr ${valueType} ${key} = ${literal(value)};`);
    out.push(`inline constexpr EnumEntry<${valueType}> entries[] = {`);
    for (const { key } of entries) out.push(`    {${cppString(key)}, ${key}},`);
    out.push('};');
    out.push(
      `inline constexpr ${kind === 'text' ? 'TextEnum' : 'NumberEnum'} table{${cppString(name)}, entries};`,
    );
    if (kind === 'text') {
      // A typed form for code that decides by the value: convert once, then switch on it.
      out.push(`enum class Kind : std::uint8_t { ${entries.map((e) => e.key).join(', ')} };`);
      out.push(
        'constexpr std::string_view text(Kind kind) { return entries[static_cast<int>(kind)].value; }',
      );
      out.push('// The first kind with this stored value; none when the table lacks it.');
      out.push('constexpr std::optional<Kind> kindOf(std::string_view value) {');
      out.push('  for (std::size_t i = 0; i < std::size(entries); ++i) {');
      out.push('    if (entries[i].value == value) return static_cast<Kind>(i);');
      out.push('  }');
      out.push('  return std::nullopt;');
      out.push('}');
    }
    out.push(`}  // namespace ${name}`, '');
  }
  for (const kind of ['text', 'number']) {
    const type = kind === 'text' ? 'TextEnum' : 'NumberEnum';
    const tables = enums.filter((e) => e.kind === kind).map((e) => `&${e.name}::table`);
    out.push(`inline constexpr const ${type}* ${kind}EnumTables[] = {${tables.join(', ')}};`);
  }
  out.push('', '}  // namespace velmo', '');
  return out.join('\n');
}

export function paletteSource({ canvas }) {
  const out = [
    `// ${GENERATED_NOTE}`,
    '#include "model/colors/palette_tables.h"',
    '',
    'namespace velmo {',
    'namespace {',
  ];
  for (const theme of ['light', 'dark']) {
    out.push(`constexpr ColorEntry ${theme}Entries[] = {`);
    for (const [name, value] of canvas[theme]) out.push(`    {${cppString(name)}, ${cppString(value)}},`);
    out.push('};');
  }
  out.push('}  // namespace', '');
  out.push('std::span<const ColorEntry> lightPaletteEntries() { return lightEntries; }');
  out.push('std::span<const ColorEntry> darkPaletteEntries() { return darkEntries; }');
  out.push('', '}  // namespace velmo', '');
  return out.join('\n');
}
