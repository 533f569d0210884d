#pragma once
// The entry point of shape scripts ("render", "outline", "viewport" and the expressions of
// "set-state-from-property").

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "script/script_bridge.h"
#include "script/script_context.h"
#include "script/script_limits.h"

namespace velmo {

struct ScriptBinding {
  std::string name;
  ScriptHostValue value;
};

struct ScriptOptions {
  ScriptLimits limits;
  // Where prn and println write; the default writes lines to standard output (the developer
  // console in the web build).
  ScriptLogSink log;
  // When set, receives the steps the evaluation took, also when it failed (callers that share
  // one budget among many evaluations charge it with this).
  std::uint64_t* stepsUsed = nullptr;
};

// Reads the first form of source, evaluates it with the bindings set over the built-ins and
// returns the result as a host value. Every failure propagates as an exception derived from
// std::exception whose message callers log: ScriptError for the language's own failures (a value
// raised by "throw" and never caught carries its printed form), ScriptLimitError when a budget ran
// out, and the host's own errors from members called through ".".
ScriptHostValue evaluateScript(std::span<const ScriptBinding> bindings, std::string_view source,
                               const ScriptOptions& options = {});

}  // namespace velmo
