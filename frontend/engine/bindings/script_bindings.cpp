// Shape scripts as seen from JavaScript: bindings and result cross as JSON text, with the geometry
// namespace bound as "geometry". Failures reach JavaScript as Error with the engine's message.
#include <emscripten/bind.h>

#include <string>
#include <vector>

#include "bindings/js_error.h"
#include "core/json_parse.h"
#include "core/json_write.h"
#include "script/bridge/geometry_bridge.h"
#include "script/evaluate_script.h"

namespace {

std::string evaluate(const std::string& bindingsJson, const std::string& source, const velmo::ScriptLimits& limits) {
  return velmo::bindings::callRethrowingAsJsError([&] {
    std::vector<velmo::ScriptBinding> bindings{{"geometry", velmo::geometryScriptObject()}};
    velmo::Json parsed = velmo::parseJson(bindingsJson);
    if (parsed.isObject()) {
      for (const auto& [name, value] : parsed.asObject()) bindings.push_back({name, value});
    }
    velmo::ScriptOptions options;
    options.limits = limits;
    return velmo::writeJson(velmo::evaluateScript(bindings, source, options).json);
  });
}

std::string evaluateScriptJson(const std::string& bindingsJson, const std::string& source) {
  return evaluate(bindingsJson, source, velmo::ScriptLimits{});
}

// The same with other budgets, so tests can probe how deep the native stack really allows.
std::string evaluateScriptJsonWithLimits(const std::string& bindingsJson, const std::string& source,
                                         double maxSteps, int maxDepth) {
  velmo::ScriptLimits limits;
  limits.maxSteps = static_cast<std::uint64_t>(maxSteps);
  limits.maxDepth = maxDepth;
  return evaluate(bindingsJson, source, limits);
}

}  // namespace

EMSCRIPTEN_BINDINGS(velmo_script) {
  emscripten::function("evaluateScriptJson", &evaluateScriptJson);
  emscripten::function("evaluateScriptJsonWithLimits", &evaluateScriptJsonWithLimits);
  emscripten::constant("scriptMaxDepth", velmo::ScriptLimits{}.maxDepth);
}
