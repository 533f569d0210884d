// Shape scripts under other budgets, so tests can probe how deep the native stack really allows,
// and the render script the benchmarks time.
#include <cstdint>
#include <string>
#include <vector>

#include "bindings/export.h"
#include "bindings/script_json.h"
#include "graphics/context/recording_context.h"
#include "graphics/painter/display_list_canvas.h"
#include "model/colors/palette.h"
#include "script/bridge/canvas_bridge.h"
#include "testkit/scripts/bench_scripts.h"

namespace {

std::string evaluateScriptJsonWithLimits(const std::string& bindingsJson, const std::string& source,
                                         double maxSteps, int maxDepth) {
  velmo::ScriptLimits limits;
  limits.maxSteps = static_cast<std::uint64_t>(maxSteps);
  limits.maxDepth = maxDepth;
  return velmo::bindings::evaluateScriptWithJson(bindingsJson, source, limits);
}

// Runs the benchmark render script `iterations` times on a recorder over the recording context and
// gives the records of the last run: how the wasm build's figure is measured from Node.
int runRenderBenchScript(int iterations) {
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
}

}  // namespace

VELMO_EXPORTS(script_probes) {
  velmo::bindings::exportFunction<&evaluateScriptJsonWithLimits>("evaluateScriptJsonWithLimits");
  velmo::bindings::exportFunction<&runRenderBenchScript>("runRenderBenchScript");
}
