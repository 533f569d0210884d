// Sketch generation per shape kind, recording and replay of 10,000 mixed shapes, and the memory
// their display lists take.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cmath>
#include <memory>
#include <vector>

#include "graphics/context/command_buffer_context.h"
#include "graphics/context/recording_context.h"
#include "graphics/freehand/stroke_outline.h"
#include "testkit/gallery/mixed_scene.h"
#include "testkit/gallery/sketch_requests.h"
#include "graphics/painter/display_list_canvas.h"
#include "graphics/rough/generator.h"
#include "model/colors/palette.h"

using namespace velmo;

namespace {

// Every text measures 7 per character: replay needs no font machinery.
TextMetrics nullContextMetrics(const std::string& text) {
  // The size is in bytes, so "abc" measures 21 and a character that takes several UTF-8 bytes
  // counts once for each.
  return {7.0 * static_cast<double>(text.size()), 12, 4, 16, 11, 3};
}

// A context that does nothing: replay cost without any drawing behind it.
class NullContext : public DrawingContext {
 public:
  void save() override {}
  void restore() override {}
  void translate(double, double) override {}
  void rotate(double) override {}
  void scale(double, double) override {}
  void beginPath() override {}
  // Marking x as used keeps the compiler from dropping the work that computed it, which an empty
  // body would allow once inlined.
  void moveTo(double x, double) override { benchmark::DoNotOptimize(x); }
  void lineTo(double x, double) override { benchmark::DoNotOptimize(x); }
  void bezierCurveTo(double, double, double, double, double x, double) override {
    benchmark::DoNotOptimize(x);
  }
  void arc(double, double, double, double, double, bool) override {}
  void arcTo(double, double, double, double, double) override {}
  void rect(double, double, double, double) override {}
  void closePath() override {}
  void stroke() override {}
  void fill(FillRule) override {}
  void strokePath(const Path2D&) override {}
  void fillPath(const Path2D&, FillRule) override {}
  void fillRect(double, double, double, double) override {}
  void clip(FillRule) override {}
  void setStrokeStyle(const std::string&) override {}
  void setFillStyle(const std::string&) override {}
  void setLineWidth(double) override {}
  void setLineDash(const std::vector<double>&) override {}
  void setLineDashOffset(double) override {}
  void setLineCap(LineCap) override {}
  void setLineJoin(LineJoin) override {}
  void setGlobalAlpha(double) override {}
  void setFont(const std::string&) override {}
  void fillText(const std::string&, double, double) override {}
  TextMetrics measureText(const std::string& text) override { return nullContextMetrics(text); }
  // Answers ready for any handle, so a caller that asks first never has to wait for an image to
  // load.
  bool imageReady(ImageHandle) override { return true; }
  void drawImage(ImageHandle, double, double, double, double) override {}
};

// A canvas in the light palette over a context that draws nothing.
struct NullCanvas {
  // The order of these members matters: C++ initialises them as declared, and element is built
  // from context, then canvas from element.
  NullContext context;
  ContextElement element{context};
  Canvas canvas{element, 1};
  NullCanvas() { canvas.colorVariables = themePalettes().light; }
};

// One benchmark per generator request, registered from the shared list.
const bool kSketchRegistered = [] {
  // Runs while static objects are initialised, so the benchmarks are registered before main
  // starts. The bool exists only to give the lambda a place to run.
  for (const auto& request : sketchRequests()) {
    // The request is captured by value because the benchmark body runs long after this loop and
    // its reference have ended.
    benchmark::RegisterBenchmark(("BM_Sketch/" + request.name).c_str(), [request](benchmark::State& state) {
      rough::Generator generator;
      for (auto _ : state) benchmark::DoNotOptimize(request.run(generator));
    });
  }
  return true;
}();

void BM_FreehandOutline(benchmark::State& state) {
  Path points;
  // 100 points 3 units apart, with a full wave about every 50 points, so the stroke holds about
  // two waves.
  for (int i = 0; i < 100; ++i) points.push_back({i * 3.0, 20 * std::sin(i / 8.0)});
  freehand::OutlineOptions o;
  o.thinning = 0.6;
  o.taperStart = 60;
  o.taperEnd = 60;
  for (auto _ : state) benchmark::DoNotOptimize(freehand::strokeOutline(points, o));
}
BENCHMARK(BM_FreehandOutline);

constexpr int kShapes = 10000;

// Records kShapes shapes, one display list for each, with the index choosing what recordMixedShape
// draws. Both the replay benchmarks and the memory benchmark take their lists from here, so their
// figures describe the same scene.
std::vector<DisplayListCanvas> recordScene(Canvas& canvas) {
  std::vector<DisplayListCanvas> lists(kShapes);
  for (int i = 0; i < kShapes; ++i) {
    // The list is given its canvas before anything is recorded into it.
    lists[i].setCanvas(canvas);
    recordMixedShape(lists[i], i);
  }
  return lists;
}

void BM_Record10000MixedShapes(benchmark::State& state) {
  NullCanvas target;
  // The returned vector is a temporary that dies at the end of the statement, so each timing
  // covers creating, filling and freeing all the lists.
  for (auto _ : state) benchmark::DoNotOptimize(recordScene(target.canvas));
}
BENCHMARK(BM_Record10000MixedShapes)->Unit(benchmark::kMillisecond);

void BM_Replay10000MixedShapes(benchmark::State& state) {
  NullCanvas target;
  // Recorded once outside the loop, so only the replay is timed.
  auto lists = recordScene(target.canvas);
  for (auto _ : state) {
    for (const auto& list : lists) list.draw(target.canvas);
  }
}
BENCHMARK(BM_Replay10000MixedShapes)->Unit(benchmark::kMillisecond);

// Replay encoded into the command buffer, as the web build does before its one JavaScript call.
void BM_Replay10000MixedShapesIntoCommandBuffer(benchmark::State& state) {
  NullCanvas recorder;
  auto lists = recordScene(recorder.canvas);
  // The two callbacks answer the questions a drawing context must return values for: text size and
  // image readiness. The metrics are those of NullContext, so text measures the same here as it
  // did while recording.
  CommandBufferContext buffer(
      {[](const std::string&, const std::string& text) { return nullContextMetrics(text); },
       [](int) { return true; }});
  ContextElement element(buffer);
  Canvas canvas(element, 1);
  size_t numbers = 0;
  for (auto _ : state) {
    // Without this the commands of every iteration would pile up, and the size read below would
    // cover more than one replay.
    buffer.clear();
    for (const auto& list : lists) list.draw(canvas);
    numbers = buffer.commands().size();
  }
  // The buffer is cleared only at the start of an iteration, so its strings are still those of the
  // last replay, matching numbers. Each number takes 8 bytes: 1,000,000 of them give 8 MB before
  // the strings are added.
  state.counters["bufferMB"] = static_cast<double>(numbers * sizeof(double) + buffer.strings().size()) / 1e6;
}
BENCHMARK(BM_Replay10000MixedShapesIntoCommandBuffer)->Unit(benchmark::kMillisecond);

// Heap taken by 10,000 recorded display lists (glibc's count of allocated bytes).
void BM_DisplayListMemory10000(benchmark::State& state) {
  NullCanvas target;
  double bytes = 0;
  for (auto _ : state) {
    size_t before = mallinfo2().uordblks;
    auto lists = std::make_unique<std::vector<DisplayListCanvas>>(recordScene(target.canvas));
    // Read while lists is still alive, so the difference is what recording left allocated. The
    // lists are freed at the end of the iteration, before the next starting figure is read.
    bytes = static_cast<double>(mallinfo2().uordblks - before);
    benchmark::DoNotOptimize(lists);
  }
  state.counters["MB"] = bytes / 1e6;
  // A total of 10 MB would show here as 1,000 bytes for each shape.
  state.counters["bytesPerShape"] = bytes / kShapes;
}
// A fixed count replaces the library's own choice by running time; the result of interest is the
// heap figure, which comes from the last iteration.
BENCHMARK(BM_DisplayListMemory10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
