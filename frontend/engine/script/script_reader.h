#pragma once
// Turns script source text into values.

#include <string>
#include <string_view>
#include <vector>

#include "script/script_value.h"

namespace velmo {

// Splits source into tokens; comments are dropped. Tokens view into source.
std::vector<std::string_view> tokenizeScript(std::string_view source);

// Reads the first form of source; text after it is ignored. Fails on a source without tokens.
ScriptValue* readScript(ScriptContext& ctx, std::string_view source);

}  // namespace velmo
