// C++ and JavaScript forms of the drawing context's command table: the enumerations and opcodes,
// the encoder (one method per call), the native decoder and the web build's replayer.
import { GENERATED_NOTE } from './files.mjs';
import { cppString } from './emit-cpp.mjs';

const CPP_PARAM = {
  number: (n) => `double ${n}`,
  flag: (n) => `bool ${n}`,
  text: (n) => `const std::string& ${n}`,
  path: (n) => `const Path2D& ${n}`,
  numbers: (n) => `const std::vector<double>& ${n}`,
  image: (n) => `ImageHandle ${n}`,
  kept: (n) => `std::uint64_t ${n}`,
};
const CPP_PUT = {
  number: (n) => `put(${n});`,
  flag: (n) => `put(${n} ? 1.0 : 0.0);`,
  text: (n) => `putText(${n});`,
  path: (n) => `putText(${n}.pathData);`,
  numbers: (n) => `putList(${n});`,
  image: (n) => `put(static_cast<double>(${n}.id));`,
  kept: (n) => `put(static_cast<double>(${n}));`,
};
const CPP_GET = {
  number: (k) => `a[${k}]`,
  flag: (k) => `a[${k}] != 0`,
  text: (k) => `str(a[${k}])`,
  path: (k) => `Path2D{str(a[${k}])}`,
  numbers: (k) => `std::vector<double>(a + ${k + 1}, a + ${k + 1} + static_cast<std::size_t>(a[${k}]))`,
  image: (k) => `ImageHandle{static_cast<int>(a[${k}])}`,
  kept: (k) => `static_cast<std::uint64_t>(a[${k}])`,
};
const JS_GET = {
  number: (k) => `c[a + ${k}]`,
  flag: (k) => `c[a + ${k}] !== 0`,
  text: (k) => `str(c[a + ${k}])`,
  path: (k) => `Module.velmoPath(str(c[a + ${k}]))`,
  numbers: (k) => `Array.from(c.subarray(a + ${k + 1}, a + ${k + 1} + c[a + ${k}]))`,
  image: (k) => `Module.velmoImages.get(c[a + ${k}])`,
  kept: (k) => `c[a + ${k}]`,
};

const lowerFirst = (name) => name[0].toLowerCase() + name.slice(1);

// The JavaScript that applies a call to `ctx`, given its argument expressions.
function jsApply(c, values) {
  if (c.js.set) return `ctx.${c.js.set} = ${values[0]}`;
  if (c.js.run) return `Module.${c.js.run}(${['ctx', ...values].join(', ')})`;
  return `ctx.${c.js.call}(${values.join(', ')})`;
}

export function contextVocabularyHeader({ enums, commands }) {
  const out = [
    `// ${GENERATED_NOTE}`,
    "// The drawing context's enumerations and opcodes (gen/context_commands.json).",
    '#pragma once',
    '',
  ];
  out.push('#include <cstdint>', '', 'namespace velmo {', '');
  for (const { name, entries } of enums) {
    out.push(`enum class ${name} : std::uint8_t { ${entries.map((e) => e.key).join(', ')} };`);
    out.push(
      `inline constexpr const char* ${lowerFirst(name)}Names[] = {${entries.map((e) => cppString(e.text)).join(', ')}};`,
    );
    out.push(`// The 2D context's text for the value ("${entries[0].text}", ...).`);
    out.push(
      `constexpr const char* cssName(${name} value) { return ${lowerFirst(name)}Names[static_cast<int>(value)]; }`,
      '',
    );
  }
  out.push(`enum class ContextOp : std::uint8_t {`);
  out.push(...commands.map((c) => `  ${c.key},`));
  out.push('};', '');
  out.push("// An opcode's call name and how many numbers follow it (-1: a count, then that many numbers).");
  out.push('struct ContextOpInfo {', '  const char* name;', '  int arity;', '};');
  out.push('inline constexpr ContextOpInfo contextOps[] = {');
  out.push(...commands.map((c) => `    {${cppString(c.op)}, ${c.arity}},`));
  out.push('};');
  out.push(`inline constexpr int contextOpCount = ${commands.length};`, '');
  out.push('}  // namespace velmo', '');
  return out.join('\n');
}

export function contextCommandsHeader({ commands }) {
  const out = [
    `// ${GENERATED_NOTE}`,
    "// Encoder and native decoder of the drawing context's commands (gen/context_commands.json).",
  ];
  out.push(
    '#pragma once',
    '',
    '#include <cstddef>',
    '#include <cstdint>',
    '#include <functional>',
    '#include <string>',
    '#include <vector>',
    '',
  );
  out.push('#include "graphics/context/command_encoding.h"', '', 'namespace velmo {', '');
  out.push('// Encodes every drawing call into the buffer; what must answer at once (measuring, image');
  out.push('// readiness) is left to the subclass.');
  out.push('class ContextCommandWriter : public CommandEncoding {', ' public:');
  for (const c of commands) {
    const params = c.args
      .map((a) => (a.isEnum ? `${a.kind} ${a.name}` : CPP_PARAM[a.kind](a.name)))
      .join(', ');
    const puts = c.args.map((a) =>
      a.isEnum ? `put(static_cast<double>(${a.name}));` : CPP_PUT[a.kind](a.name),
    );
    out.push(`  void ${c.method}(${params})${c.context ? ' override' : ''} {`);
    out.push(`    begin(ContextOp::${c.key});`);
    if (puts.length) out.push(`    ${puts.join(' ')}`);
    out.push('  }');
  }
  out.push('};', '');
  out.push(
    '// Decodes a buffer the writer made onto another context (native tests, other back ends); stops at',
  );
  out.push(
    '// anything it did not write, a truncated call included. Kept drawings go to `drawKept`; without',
  );
  out.push('// one they are left out.');
  out.push(
    'inline void replayContextCommands(const std::vector<double>& commands, const std::string& strings,',
  );
  out.push('                                  DrawingContext& target,');
  out.push(
    '                                  const std::function<void(std::uint64_t, DrawingContext&)>& drawKept = {}) {',
  );
  out.push('  const std::size_t n = commands.size();');
  out.push('  auto str = [&](double offset) {');
  out.push('    auto at = static_cast<std::size_t>(offset);');
  out.push('    return at < strings.size() ? std::string(strings.c_str() + at) : std::string();');
  out.push('  };');
  out.push('  std::size_t i = 0;');
  out.push('  while (i < n) {');
  out.push('    double code = commands[i++];');
  out.push(`    if (!(code >= 0 && code < ${commands.length})) return;`);
  out.push('    const double* a = commands.data() + i;');
  out.push('    std::size_t size = 0;');
  out.push('    switch (static_cast<ContextOp>(static_cast<int>(code))) {');
  for (const c of commands) {
    const counted = c.args.findIndex((a) => a.kind === 'numbers');
    out.push(`      case ContextOp::${c.key}:`);
    if (counted >= 0) {
      out.push(`        if (i + ${counted + 1} > n) return;`);
      out.push(`        size = ${counted + 1} + static_cast<std::size_t>(a[${counted}]);`);
    } else {
      out.push(`        size = ${c.arity};`);
    }
    out.push('        if (i + size > n) return;');
    const args = c.args.map((a, k) =>
      a.isEnum ? `static_cast<${a.kind}>(static_cast<int>(a[${k}]))` : CPP_GET[a.kind](k),
    );
    if (c.context) out.push(`        target.${c.method}(${args.join(', ')});`);
    else out.push(`        if (${c.method}) ${c.method}(${[...args, 'target'].join(', ')});`);
    out.push('        break;');
  }
  out.push('    }', '    i += size;', '  }', '}', '', '}  // namespace velmo', '');
  return out.join('\n');
}

// The web build's replayer: one JavaScript call per frame walks the buffer and calls the canvas.
// A call that throws is stepped over so that one bad call cannot stop the frame or unwind through
// the engine; the first failure of a frame is logged.
export function contextReplayJsHeader({ enums, commands }) {
  const out = [
    `// ${GENERATED_NOTE}`,
    "// The JavaScript replayer of the drawing context's commands (gen/context_commands.json), and",
    '// the kept drawings it draws by handle.',
  ];
  out.push('#pragma once', '', '#include <emscripten.h>', '');
  out.push(
    'EM_JS(void, velmo_replay_commands, (int contextId, const double* commands, int count, const char* strings), {',
  );
  out.push('  const ctx = Module.velmoContexts.get(contextId);');
  out.push('  const c = HEAPF64.subarray(commands >> 3, (commands >> 3) + count);');
  out.push('  const texts = new Map();');
  out.push('  const read = Module.velmoText || UTF8ToString;');
  out.push('  const str = function(offset) {');
  out.push('    let s = texts.get(offset);');
  out.push('    if (s === undefined) { s = read(strings + offset); texts.set(offset, s); }');
  out.push('    return s;');
  out.push('  };');
  for (const { name, entries } of enums)
    out.push(`  const ${name} = [${entries.map((e) => `'${e.text}'`).join(', ')}];`);
  out.push('  let i = 0;', '  let reported = false;');
  out.push(
    '  const run = function() {',
    '    while (i < count) {',
    '      const op = c[i++];',
    '      const a = i;',
    '      switch (op) {',
  );
  for (const c of commands) {
    const counted = c.args.findIndex((a) => a.kind === 'numbers');
    const next = counted >= 0 ? `a + ${counted + 1} + c[a + ${counted}]` : `a + ${c.arity}`;
    const values = c.args.map((a, k) => (a.isEnum ? `${a.kind}[c[a + ${k}]]` : JS_GET[a.kind](k)));
    out.push(`        case ${c.code}: {`, `          i = ${next};`);
    const image = c.args.findIndex((a) => a.kind === 'image');
    if (image >= 0) {
      out.push(`          const image = ${values[image]};`, '          if (!image) break;');
      values[image] = 'image';
    }
    out.push(`          ${jsApply(c, values)};`);
    out.push('          break;', '        }');
  }
  out.push('        default: i = count;', '      }', '    }', '  };');
  out.push('  while (i < count) {', '    try {', '      run();', '    } catch (error) {');
  out.push("      if (!reported) console.error('velmo: a drawing call failed', error);");
  out.push('      reported = true;', '    }', '  }', '});', '');
  out.push(...keptDrawingsJsFunctions({ enums, commands }));
  return out.join('\n');
}

// Kept drawings in the web build: a drawing's buffer is compiled once into a program of calls held
// in `Module.velmoKept` under its handle, and the frame's buffer draws it by handle
// (Module.velmoDrawKept). Compiling folds each path the drawing begins into a path object, so a
// frame hands the canvas finished paths instead of rebuilding them call by call. Where that could
// change what is drawn (a path the drawing did not begin, the transform moved under an open path)
// the program keeps the calls as they are. A path object is never changed once a call has used
// it: building on after a use continues on a copy. Images are looked up when drawn.
// Codes of the calls that use a path object: this added to the call's own opcode.
const KEPT_PATH_USE = 256;
// A program entry's value for an argument read from the buffer (`c`, at `a`).
const KEPT_VALUE = {
  number: (k) => `c[a + ${k}]`,
  flag: (k) => `c[a + ${k}] !== 0`,
  text: (k) => `str(c[a + ${k}])`,
  path: (k) => `Module.velmoPath(str(c[a + ${k}]))`,
  numbers: (k) => `Array.from(c.subarray(a + ${k + 1}, a + ${k + 1} + c[a + ${k}]))`,
  image: (k) => `c[a + ${k}]`,
  kept: (k) => `c[a + ${k}]`,
};

export function keptDrawingsJs({ enums, commands }) {
  if (commands.length >= KEPT_PATH_USE) throw new Error('too many context commands for kept drawings');
  const out = [];
  out.push('  if (Module.velmoKept) return;', '  Module.velmoKept = new Map();');
  for (const { name, entries } of enums)
    out.push(`  const ${name} = [${entries.map((e) => `'${e.text}'`).join(', ')}];`);
  // The compiler: c is the buffer, str reads its texts. Literal: every call as it is.
  out.push(
    '  const compile = function(c, str, literal) {',
    '    const count = c.length;',
    '    const out = [];',
    '    let path = null;',
    '    let begun = false;',
    '    let used = false;',
    '    let i = 0;',
    '    let reported = false;',
    '    const run = function() {',
    '      while (i < count) {',
    '        const op = c[i++];',
    '        const a = i;',
    '        switch (op) {',
  );
  for (const c of commands) {
    const counted = c.args.findIndex((a) => a.kind === 'numbers');
    const next = counted >= 0 ? `a + ${counted + 1} + c[a + ${counted}]` : `a + ${c.arity}`;
    const values = c.args.map((a, k) => (a.isEnum ? `${a.kind}[c[a + ${k}]]` : KEPT_VALUE[a.kind](k)));
    const plain = `out.push(${[c.code, ...values].join(', ')});`;
    out.push(`          case ${c.code}: {`, `            i = ${next};`);
    if (c.path === 'begin') {
      out.push(
        `            if (literal) ${plain}`,
        '            else { path = null; begun = true; used = false; }',
      );
    } else if (c.path === 'build') {
      out.push(
        `            if (literal) { ${plain} break; }`,
        '            if (!begun) return false;',
        '            if (path === null) path = new Path2D();',
        '            else if (used) { path = new Path2D(path); used = false; }',
        `            path.${c.js.call}(${values.join(', ')});`,
      );
    } else if (c.path === 'use') {
      out.push(
        `            if (literal) { ${plain} break; }`,
        '            if (!begun) return false;',
        '            if (path === null) path = new Path2D();',
        `            out.push(${[c.code + KEPT_PATH_USE, 'path', ...values].join(', ')});`,
        '            used = true;',
      );
    } else if (c.transform) {
      out.push('            if (!literal && path !== null) return false;', `            ${plain}`);
    } else {
      out.push(`            ${plain}`);
    }
    out.push('            break;', '          }');
  }
  out.push(
    '          default: i = count;',
    '        }',
    '      }',
    '      return true;',
    '    };',
    '    while (i < count) {',
    '      try {',
    '        if (!run()) return null;',
    '      } catch (error) {',
    "        if (!reported) console.error('velmo: a drawing call failed', error);",
    '        reported = true;',
    '      }',
    '    }',
    '    return out;',
    '  };',
    '  Module.velmoKeep = function(handle, c, str) {',
    '    Module.velmoKept.set(handle, compile(c, str, false) || compile(c, str, true));',
    '  };',
  );
  // The replay of a program on a context; a failing call is stepped over, as in a frame's buffer.
  out.push(
    '  Module.velmoDrawKept = function(ctx, handle) {',
    '    const p = Module.velmoKept.get(handle);',
    '    if (p === undefined) return;',
    '    const n = p.length;',
    '    let i = 0;',
    '    let reported = false;',
    '    const run = function() {',
    '      while (i < n) {',
    '        const a = i + 1;',
    '        switch (p[i]) {',
  );
  const replayCase = (code, c, first) => {
    const values = c.args.map((_, k) => `p[a + ${first + k}]`);
    out.push(`          case ${code}: {`, `            i = a + ${first + c.args.length};`);
    const image = c.args.findIndex((a) => a.kind === 'image');
    if (image >= 0) {
      out.push(
        `            const image = Module.velmoImages.get(${values[image]});`,
        '            if (!image) break;',
      );
      values[image] = 'image';
    }
    if (first) values.unshift('p[a]');
    out.push(`            ${jsApply(c, values)};`, '            break;', '          }');
  };
  for (const c of commands) {
    replayCase(c.code, c, 0);
    if (c.path === 'use') replayCase(c.code + KEPT_PATH_USE, c, 1);
  }
  out.push(
    '          default: i = n;',
    '        }',
    '      }',
    '    };',
    '    while (i < n) {',
    '      try {',
    '        run();',
    '      } catch (error) {',
    "        if (!reported) console.error('velmo: a drawing call failed', error);",
    '        reported = true;',
    '      }',
    '    }',
    '  };',
  );
  return out.join('\n');
}

// The web build's kept drawings: installing them, keeping a buffer, dropping handles.
function keptDrawingsJsFunctions(context) {
  return [
    'EM_JS(void, velmo_install_kept_drawings, (), {',
    keptDrawingsJs(context),
    '});',
    '',
    'EM_JS(void, velmo_keep_commands, (double handle, const double* commands, int count, const char* strings), {',
    '  const c = HEAPF64.subarray(commands >> 3, (commands >> 3) + count);',
    '  const texts = new Map();',
    '  const read = Module.velmoText || UTF8ToString;',
    '  const str = function(offset) {',
    '    let s = texts.get(offset);',
    '    if (s === undefined) { s = read(strings + offset); texts.set(offset, s); }',
    '    return s;',
    '  };',
    '  Module.velmoKeep(handle, c, str);',
    '});',
    '',
    'EM_JS(void, velmo_drop_kept, (const double* handles, int count), {',
    '  for (let k = 0; k < count; k++) Module.velmoKept.delete(HEAPF64[(handles >> 3) + k]);',
    '});',
    '',
  ];
}
