// Shape scripts as seen from JavaScript: bindings and result cross as JSON text, with the geometry
// namespace bound as "geometry". Failures reach JavaScript as Error with the engine's message.
#include <emscripten/bind.h>

#include <string>
#include <vector>

#include "bindings/js_error.h"
#include "core/json_parse.h"
#include "core/json_write.h"
#include "graphics/context/recording_context.h"
#include "graphics/painter/display_list_canvas.h"
#include "model/colors/palette.h"
#include "script/bridge/canvas_bridge.h"
#include "script/bridge/geometry_bridge.h"
#include "script/evaluate_script.h"
#include "testkit/scripts/bench_scripts.h"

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

// Runs the benchmark render script `iterations` times on a recorder over the recording context and
// gives the records of the last run: how the wasm build's figure is measured from Node.
int runRenderBenchScript(int iterations) {
  return velmo::bindings::callRethrowingAsJsError([&] {
    velmo::RecordingElement element;
    velmo::Canvas canvas{element, 1};
    canvas.colorVariables = velmo::themePalettes().light;
    velmo::DisplayListCanvas list;
    list.setCanvas(canvas);
    std::vector<velmo::ScriptBinding> bindings{
        {"canvas", velmo::canvasScriptObject(list)},
        {"shape", velmo::Json::object({{"left", 10}, {"top", 20}, {"width", 120}, {"height", 80}})},
        {"geometry", velmo::geometryScriptObject()},
    };
    for (int i = 0; i < iterations; ++i) {
      list.clear();
      velmo::evaluateScript(bindings, velmo::kRenderBenchScript);
    }
    return static_cast<int>(list.records.size());
  });
}

}  // namespace

EMSCRIPTEN_BINDINGS(velmo_script) {
  emscripten::function("evaluateScriptJson", &evaluateScriptJson);
  emscripten::function("evaluateScriptJsonWithLimits", &evaluateScriptJsonWithLimits);
  emscripten::constant("scriptMaxDepth", velmo::ScriptLimits{}.maxDepth);
  emscripten::function("runRenderBenchScript", &runRenderBenchScript);
}
