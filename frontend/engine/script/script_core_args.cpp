/*
 * Builds the shared type error, showing an argument past the end as "undefined" without reading
 * it.
 */
#include "script/script_core_args.h"

namespace velmo::script_args {

std::string typeText(ScriptArgs args, std::size_t i) {
  // The type appears as its enum number, so reordering ScriptType changes these messages.
  return i < args.size() ? std::to_string(static_cast<int>(args[i]->type)) : std::string("undefined");
}

void wrongType(ScriptArgs args, std::size_t i, const char* expected) {
  throw ScriptError("unexpected symbol: " + typeText(args, i) + ", expected: " + expected);
}

}  // namespace velmo::script_args
