#pragma once
#include "script/script_value.h"
namespace velmo {
// A fresh top-level environment: "pi" and every built-in function under its name.
ScriptEnv* createScriptRootEnv(ScriptContext& ctx);
}  // namespace velmo
