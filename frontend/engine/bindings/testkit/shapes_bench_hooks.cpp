// Benchmark hooks of bench/shapes_bench.mjs: the native shape benchmarks (bench/shapes_bench.cpp)
// run inside the wasm module on the same grid page, timed around the loop only.
#include <emscripten.h>

#include <string>

#include "bindings/export.h"
#include "testkit/scenes/grid_page.h"

namespace {

using namespace velmo;

// Milliseconds per re-render of `count` three-line text rectangles (the mean of `iterations`).
double benchRerenderTextRectangles(int count, int iterations) {
  FixedMetricsSurface surface;
  auto page = gridPage(count, "Rectangle", true);
  page->update(surface.canvas);
  const double start = emscripten_get_now();
  for (int i = 0; i < iterations; ++i) page->update(surface.canvas);
  return (emscripten_get_now() - start) / iterations;
}

// Milliseconds per hit test of a point that misses every one of `count` shapes of `type`.
double benchHitTestMiss(const std::string& type, int count, int iterations) {
  FixedMetricsSurface surface;
  auto page = gridPage(count, type, false);
  page->update(surface.canvas);
  int hits = 0;
  const double start = emscripten_get_now();
  for (int i = 0; i < iterations; ++i) hits += page->getShapeAt(surface.canvas, {-10, -10}) != nullptr;
  const double elapsed = emscripten_get_now() - start;
  return hits == 0 ? elapsed / iterations : -1;  // a hit means the scene is not what is timed
}

}  // namespace

VELMO_EXPORTS(shapes_bench_hooks) {
  velmo::bindings::exportFunction<&benchRerenderTextRectangles>("benchRerenderTextRectangles");
  velmo::bindings::exportFunction<&benchHitTestMiss>("benchHitTestMiss");
}
