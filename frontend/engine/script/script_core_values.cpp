// Predicates, equality, symbols and keywords, metadata, atoms, throw and cond.
#include "script/script_context.h"
#include "script/script_core_args.h"
#include "script/script_core_builtins.h"
#include "script/script_equality.h"
#include "script/script_eval.h"

namespace velmo::script_core {

namespace a = script_args;

namespace {

ScriptValue* isType(ScriptContext& ctx, ScriptArgs args, ScriptType type) {
  return ctx.heap.boolean(a::is(args, 0, type));
}

// The type test must come first: the cast is valid only once args[0] is known to be a boolean.
bool isBoolean(ScriptArgs args, bool value) {
  return a::is(args, 0, ScriptType::Boolean) && static_cast<ScriptBoolean*>(args[0])->v == value;
}

// Functions and macros share one type tag and differ only in isMacro, so a macro fails isFn and a
// plain function fails isMacro.
bool isFunctionWithMacroFlag(ScriptArgs args, bool macro) {
  return a::is(args, 0, ScriptType::Function) && static_cast<ScriptFunction*>(args[0])->isMacro == macro;
}

}  // namespace

ScriptValue* equals(ScriptContext& ctx, ScriptArgs args) {
  return ctx.heap.boolean(scriptEquals(ctx, a::any(ctx, args, 0), a::any(ctx, args, 1)));
}

// The value itself travels in the exception, so a catching "try*" binds that very value and not a
// printed copy.
ScriptValue* throwValue(ScriptContext& ctx, ScriptArgs args) { throw ScriptThrow(a::any(ctx, args, 0)); }

// Only the boolean false is negated to true: nil is not "false" here.
ScriptValue* notValue(ScriptContext& ctx, ScriptArgs args) {
  return ctx.heap.boolean(isBoolean(args, false));
}

ScriptValue* isNil(ScriptContext& ctx, ScriptArgs args) { return isType(ctx, args, ScriptType::Nil); }
// Tests for the boolean itself, not for truthiness: a number or string is neither true nor false
// here.
ScriptValue* isTrue(ScriptContext& ctx, ScriptArgs args) { return ctx.heap.boolean(isBoolean(args, true)); }
ScriptValue* isFalse(ScriptContext& ctx, ScriptArgs args) { return ctx.heap.boolean(isBoolean(args, false)); }
ScriptValue* isString(ScriptContext& ctx, ScriptArgs args) { return isType(ctx, args, ScriptType::String); }
ScriptValue* isSymbol(ScriptContext& ctx, ScriptArgs args) { return isType(ctx, args, ScriptType::Symbol); }
ScriptValue* isKeyword(ScriptContext& ctx, ScriptArgs args) { return isType(ctx, args, ScriptType::Keyword); }
ScriptValue* isNumber(ScriptContext& ctx, ScriptArgs args) { return isType(ctx, args, ScriptType::Number); }
ScriptValue* isFn(ScriptContext& ctx, ScriptArgs args) {
  return ctx.heap.boolean(isFunctionWithMacroFlag(args, false));
}
ScriptValue* isMacro(ScriptContext& ctx, ScriptArgs args) {
  return ctx.heap.boolean(isFunctionWithMacroFlag(args, true));
}
ScriptValue* isList(ScriptContext& ctx, ScriptArgs args) { return isType(ctx, args, ScriptType::List); }
ScriptValue* isVector(ScriptContext& ctx, ScriptArgs args) { return isType(ctx, args, ScriptType::Vector); }
ScriptValue* isMap(ScriptContext& ctx, ScriptArgs args) { return isType(ctx, args, ScriptType::HashMap); }
ScriptValue* isAtom(ScriptContext& ctx, ScriptArgs args) { return isType(ctx, args, ScriptType::Atom); }

// Accepts lists and vectors alike; the emptiness test guards the read of args[0].
ScriptValue* isSequential(ScriptContext& ctx, ScriptArgs args) {
  return ctx.heap.boolean(!args.empty() && velmo::isSequence(args[0]));
}

ScriptValue* symbol(ScriptContext& ctx, ScriptArgs args) { return ctx.heap.symbol(a::string(args, 0)); }

// A keyword passes through unchanged. A string is interned, so two calls with the same text give
// the same pointer, which equality relies on.
ScriptValue* keyword(ScriptContext& ctx, ScriptArgs args) {
  if (a::is(args, 0, ScriptType::Keyword)) return args[0];
  return ctx.heap.keyword(a::string(args, 0));
}

// Absent metadata is a null pointer inside the engine; scripts must see nil instead.
ScriptValue* meta(ScriptContext& ctx, ScriptArgs args) {
  ScriptValue* m = a::any(ctx, args, 0)->meta;
  return m ? m : ctx.heap.nil();
}

ScriptValue* withMeta(ScriptContext& ctx, ScriptArgs args) {
  ScriptValue* copy = ctx.heap.copy(a::any(ctx, args, 0));
  copy->meta = a::any(ctx, args, 1);
  return copy;
}

ScriptValue* atom(ScriptContext& ctx, ScriptArgs args) { return ctx.heap.atom(a::any(ctx, args, 0)); }

ScriptValue* deref(ScriptContext&, ScriptArgs args) { return a::atom(args, 0)->v; }

ScriptValue* reset(ScriptContext& ctx, ScriptArgs args) {
  ScriptAtom* cell = a::atom(args, 0);
  cell->v = a::any(ctx, args, 1);
  return cell->v;
}

// Calls the function with the current value first and any further arguments after it: a cell
// holding 5 with extra arguments 1 and 2 leads to fn(5, 1, 2).
ScriptValue* swap(ScriptContext& ctx, ScriptArgs args) {  // NOLINT(bugprone-exception-escape)
  ScriptAtom* cell = a::atom(args, 0);
  ScriptFunction* fn = a::function(args, 1);
  ScriptItems callArgs{cell->v};
  if (args.size() > 2) callArgs.insert(callArgs.end(), args.begin() + 2, args.end());
  // The cell changes only once the function has returned.
  ScriptValue* next = applyScript(ctx, fn, callArgs);
  // If the function itself changed this cell, that change is overwritten here; if it threw, this
  // line is not reached.
  cell->v = next;
  return next;
}

// Arguments are test and result pairs, taken as they arrive; nothing is evaluated here. For a, x,
// :else, y with a not truthy, i moves from 0 to 2 and y is returned.
ScriptValue* cond(ScriptContext& ctx, ScriptArgs args) {
  // An even count is what makes args[i + 1] valid throughout the loop.
  if (args.size() % 2 != 0) throw ScriptError("odd number of forms to cond");
  for (std::size_t i = 0; i < args.size(); i += 2) {
    bool isElse = args[i]->type == ScriptType::Keyword && static_cast<ScriptKeyword*>(args[i])->v == "else";
    if (isElse || isTruthy(args[i])) return args[i + 1];
  }
  return ctx.heap.nil();
}

}  // namespace velmo::script_core
