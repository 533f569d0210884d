#pragma once
#include "script/script_value.h"
namespace velmo {
// Structural equality of "=": sequences of either kind by elements, maps by entries, scalars by
// type and content; functions, atoms and host objects never compare equal.
bool scriptEquals(ScriptContext& ctx, const ScriptValue* a, const ScriptValue* b);
}  // namespace velmo
