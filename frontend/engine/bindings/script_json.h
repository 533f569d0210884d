#pragma once
// Evaluation as the modules offer it: bindings and result cross as JSON text, with the geometry
// namespace bound as "geometry".
#include <string>
#include <vector>

#include "core/json_parse.h"
#include "core/json_write.h"
#include "script/bridge/geometry_bridge.h"
#include "script/evaluate_script.h"

namespace velmo::bindings {

inline std::string evaluateScriptWithJson(const std::string& bindingsJson, const std::string& source,
                                          const ScriptLimits& limits) {
  std::vector<ScriptBinding> bindings{{"geometry", geometryScriptObject()}};
  Json parsed = parseJson(bindingsJson);
  if (parsed.isObject()) {
    for (const auto& [name, value] : parsed.asObject()) bindings.push_back({name, value});
  }
  ScriptOptions options;
  options.limits = limits;
  return writeJson(evaluateScript(bindings, source, options).json);
}

}  // namespace velmo::bindings
