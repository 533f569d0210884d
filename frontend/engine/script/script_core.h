#pragma once
// The built-in function library every script finds bound.

#include <span>

#include "script/script_value.h"

namespace velmo {

struct ScriptCoreFunction {
  const char* name;
  ScriptBuiltin func;
};

std::span<const ScriptCoreFunction> scriptCoreFunctions();

}  // namespace velmo
