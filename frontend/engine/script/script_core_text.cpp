// Printing and reading back.
#include <string>

#include "core/utf.h"
#include "script/script_context.h"
#include "script/script_core_args.h"
#include "script/script_core_builtins.h"
#include "script/script_printer.h"
#include "script/script_reader.h"

namespace velmo::script_core {

namespace {

// The separator goes between items only, so one argument prints without it and no arguments give
// an empty string.
std::string joinPrints(ScriptContext& ctx, ScriptArgs args, bool readably, const char* separator) {
  std::string out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i) out += separator;
    out += printScript(ctx, args[i], readably);
  }
  // Halves of a character split by seq join up again, as they would in a host string.
  return normalizeWtf8(out);
}

}  // namespace

ScriptValue* prStr(ScriptContext& ctx, ScriptArgs args) {
  return ctx.heap.string(joinPrints(ctx, args, true, " "));
}

ScriptValue* str(ScriptContext& ctx, ScriptArgs args) {
  return ctx.heap.string(joinPrints(ctx, args, false, ""));
}

// With no log callback set, the arguments are not printed at all, which also saves the printing
// work. The result is nil either way.
ScriptValue* prn(ScriptContext& ctx, ScriptArgs args) {
  if (ctx.log) ctx.log(joinPrints(ctx, args, true, " "));
  return ctx.heap.nil();
}

ScriptValue* println(ScriptContext& ctx, ScriptArgs args) {
  if (ctx.log) ctx.log(joinPrints(ctx, args, false, " "));
  return ctx.heap.nil();
}

// Returns the form the reader builds without evaluating it; running it takes a separate call to
// the evaluator.
ScriptValue* readString(ScriptContext& ctx, ScriptArgs args) {
  return readScript(ctx, script_args::string(args, 0));
}

}  // namespace velmo::script_core
