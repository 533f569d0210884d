#pragma once
// Conversions between script values and host values.

#include "core/json.h"
#include "script/script_bridge.h"
#include "script/script_value.h"

namespace velmo {

// Numbers, booleans, texts and null map to themselves; arrays become vectors; any other object
// becomes a host object whose fields are its keys.
ScriptValue* jsonToScript(ScriptContext& ctx, const Json& value);
ScriptValue* hostToScript(ScriptContext& ctx, const ScriptHostValue& value);

// Symbols and keywords give their names; lists and vectors arrays; maps objects (a text key wins
// over a keyword of the same name). Values that cannot outlive the evaluation give null
// (functions), or their data (atoms give their held value converted).
Json scriptToJson(ScriptContext& ctx, const ScriptValue* value);
ScriptHostValue scriptToHost(ScriptContext& ctx, const ScriptValue* value);

}  // namespace velmo
