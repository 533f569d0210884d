// Shape-script evaluation: a representative render script (fields read from the shape, geometry
// calls, a few drawing operations), and a purely interpretive workload for comparison.
#include <benchmark/benchmark.h>

#include <vector>

#include "graphics/context/recording_context.h"
#include "graphics/painter/display_list_canvas.h"
#include "model/colors/palette.h"
#include "script/bridge/canvas_bridge.h"
#include "script/bridge/geometry_bridge.h"
#include "script/evaluate_script.h"
#include "testkit/scripts/bench_scripts.h"

namespace {

using namespace velmo;

// The bindings are made once and reused, so the time covers evaluating the script and the drawing
// it records into list, not building the objects it sees.
void BM_RenderScript(benchmark::State& state) {
  RecordingElement element;
  Canvas canvas{element, 1};
  canvas.colorVariables = themePalettes().light;
  DisplayListCanvas list;
  list.setCanvas(canvas);
  std::vector<ScriptBinding> bindings{
      {"canvas", canvasScriptObject(list)},
      {"shape", Json::object({{"left", 10}, {"top", 20}, {"width", 120}, {"height", 80}})},
      {"geometry", geometryScriptObject()},
  };
  for (auto _ : state) {
    // Each run starts from an empty list; otherwise the records would add up and the counter below
    // would depend on the number of iterations.
    list.clear();
    evaluateScript(bindings, kRenderBenchScript);
  }
  state.counters["records"] = static_cast<double>(list.records.size());
}
BENCHMARK(BM_RenderScript)->Unit(benchmark::kMicrosecond);

// Runs without bindings, so no time goes into calls to the canvas or geometry objects.
void BM_RecursiveFibonacci(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(evaluateScript({}, kFibonacciBenchScript).json);
}
BENCHMARK(BM_RecursiveFibonacci)->Unit(benchmark::kMicrosecond);

// A script with nothing to compute gives the fixed cost of one evaluateScript call, a baseline for
// reading the two results above.
void BM_EmptyScript(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(evaluateScript({}, "nil").json);
}
BENCHMARK(BM_EmptyScript)->Unit(benchmark::kMicrosecond);

}  // namespace
