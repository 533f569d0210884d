#pragma once
// Building and updating maps from flat key/value sequences.

#include "script/script_value.h"

namespace velmo {

// Adds alternating keys and values to map; keys must be keywords or strings.
void assocScriptMap(ScriptContext& ctx, ScriptHashMap* map, ScriptArgs keysAndValues);

ScriptHashMap* buildScriptMap(ScriptContext& ctx, ScriptArgs keysAndValues);

// A new map holding the same entries in the same order.
ScriptHashMap* copyScriptMap(ScriptContext& ctx, const ScriptHashMap* source);

}  // namespace velmo
