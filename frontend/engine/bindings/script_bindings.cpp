// Shape scripts as seen from JavaScript: bindings and result cross as JSON text. Failures reach
// JavaScript as Error with the engine's message.
#include <string>

#include "bindings/export.h"
#include "bindings/script_json.h"

namespace {

std::string evaluateScriptJson(const std::string& bindingsJson, const std::string& source) {
  return velmo::bindings::evaluateScriptWithJson(bindingsJson, source, velmo::ScriptLimits{});
}

}  // namespace

VELMO_EXPORTS(script) {
  velmo::bindings::exportFunction<&evaluateScriptJson>("evaluateScriptJson");
  velmo::bindings::exportConstant("scriptMaxDepth", velmo::ScriptLimits{}.maxDepth);
}
