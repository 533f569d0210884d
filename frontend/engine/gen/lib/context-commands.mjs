// The drawing context's command table: opcode, C++ method, JavaScript application and typed
// arguments of every call the engine can send to a 2D context, read from context_commands.json.
// The C++ encoder, the native decoder and the JavaScript replayer are all written from it.
//
// `path` says what a call does to the current path (begin, build or use it) and `transform` that
// it moves the transform: kept drawings (see emit-context.mjs) fold a path into a path object
// from these. `context: false` marks a call of the command buffer alone, not of DrawingContext.
import { readFileSync } from 'node:fs';

const genDir = new URL('..', import.meta.url);
const NAME = /^[a-z][A-Za-z0-9]*$/;
const ENUM_NAME = /^[A-Z][A-Za-z0-9]*$/;

// How each argument kind travels in the buffer: one number each, except a counted list.
// `kept` is the handle of a kept drawing.
export const BASE_KINDS = ['number', 'flag', 'text', 'path', 'numbers', 'image', 'kept'];
const PATH_ROLES = ['begin', 'build', 'use'];

export function checkContextCommands(source) {
  const enums = Object.entries(source.enums ?? {}).map(([name, rows]) => {
    if (!ENUM_NAME.test(name)) throw new Error(`bad context enumeration name ${name}`);
    if (!Array.isArray(rows) || rows.length === 0) throw new Error(`context enumeration ${name} is empty`);
    for (const row of rows) {
      if (!Array.isArray(row) || !ENUM_NAME.test(row[0]) || typeof row[1] !== 'string') {
        throw new Error(`bad entry in context enumeration ${name}: ${JSON.stringify(row)}`);
      }
    }
    if (new Set(rows.map((r) => r[0])).size !== rows.length) throw new Error(`${name} repeats an entry`);
    return { name, entries: rows.map(([key, text]) => ({ key, text })) };
  });
  const enumNames = new Set(enums.map((e) => e.name));
  const seen = new Set();
  const commands = (source.commands ?? []).map((command, code) => {
    const { op, args } = command;
    if (!NAME.test(op ?? '')) throw new Error(`bad context command name ${op}`);
    if (seen.has(op)) throw new Error(`context command ${op} occurs twice`);
    seen.add(op);
    const method = command.method ?? op;
    if (!NAME.test(method)) throw new Error(`${op}: bad method name ${method}`);
    const js = command.js ?? { call: op };
    const jsForms = ['call', 'set', 'run'].filter((form) => js[form] !== undefined);
    if (jsForms.length !== 1 || !NAME.test(js[jsForms[0]] ?? ''))
      throw new Error(`${op}: js needs one of call, set or run`);
    const path = command.path ?? null;
    if (path !== null && !PATH_ROLES.includes(path)) throw new Error(`${op}: unknown path role ${path}`);
    const transform = command.transform === true;
    if (path && transform) throw new Error(`${op}: a call either works on the path or moves the transform`);
    const context = command.context !== false;
    if (!Array.isArray(args)) throw new Error(`${op}: args must be a list`);
    const names = new Set();
    const checked = args.map(([name, kind], index) => {
      if (!NAME.test(name ?? '') || names.has(name)) throw new Error(`${op}: bad argument name ${name}`);
      names.add(name);
      if (!BASE_KINDS.includes(kind) && !enumNames.has(kind))
        throw new Error(`${op}: unknown argument kind ${kind}`);
      if (kind === 'numbers' && index !== args.length - 1)
        throw new Error(`${op}: a counted list must come last`);
      return { name, kind, isEnum: enumNames.has(kind) };
    });
    if (js.set && checked.length !== 1) throw new Error(`${op}: a property takes exactly one argument`);
    const counted = checked.some((a) => a.kind === 'numbers');
    // Numbers after the opcode; a counted list adds its length first and is sized at run time.
    const arity = counted ? -1 : checked.length;
    const key = op[0].toUpperCase() + op.slice(1);
    if (path === 'use' && js.call === undefined)
      throw new Error(`${op}: a call that uses the path must be a call`);
    return { code, op, key, method, js, args: checked, arity, path, transform, context };
  });
  if (commands.length === 0) throw new Error('the context command table is empty');
  return { enums, commands };
}

export function loadContextCommands() {
  return checkContextCommands(JSON.parse(readFileSync(new URL('context_commands.json', genDir), 'utf8')));
}
