#pragma once
// Text forms of script values, for pr-str, str, prn and println.

#include <string>

#include "script/script_value.h"

namespace velmo {

// `readably` quotes and escapes strings so the text reads back to the same value.
std::string printScript(ScriptContext& ctx, const ScriptValue* value, bool readably = true);

}  // namespace velmo
