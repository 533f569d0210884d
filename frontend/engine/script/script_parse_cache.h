#pragma once
// Parsed scripts kept for reuse. A shape re-renders with the same script on every change, so its
// source is read once; each evaluation then uses the form as it stands. Forms are never changed
// by evaluation (every built-in that "changes" a value makes a new one), which makes sharing safe.

#include <memory>
#include <string_view>

#include "script/script_context.h"

namespace velmo {

struct ScriptParse {
  explicit ScriptParse(const ScriptLimits& limits) : ctx(limits, nullptr) {}
  // Owns the form; an evaluation adds its heap as a parent so that names stay identical.
  ScriptContext ctx;
  ScriptValue* form = nullptr;
};

// The first form of source, read under the limits' depth and memory budgets; failures propagate
// as from readScript and are not kept.
std::shared_ptr<const ScriptParse> parseScriptCached(std::string_view source, const ScriptLimits& limits);

}  // namespace velmo
