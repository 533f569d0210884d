// Re-rendering text rectangles into their display lists, and hit tests over a large page.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "testkit/scenes/grid_page.h"

using namespace velmo;

namespace {

using Surface = FixedMetricsSurface;

// Goal: at most 30 ms for 1,000 three-line text rectangles.
void BM_RerenderTextRectangles(benchmark::State& state) {
  Surface surface;
  auto page = gridPage(static_cast<int>(state.range(0)), "Rectangle", true);
  for (auto _ : state) {
    page->update(surface.canvas);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RerenderTextRectangles)->Arg(1000)->Unit(benchmark::kMillisecond);

// Goal: at most 1 ms for 10,000 shapes. The point misses every shape, so every one is tested.
void BM_HitTestMiss(benchmark::State& state) {
  Surface surface;
  auto page = gridPage(static_cast<int>(state.range(0)), "Rectangle", false);
  page->update(surface.canvas);
  for (auto _ : state) {
    benchmark::DoNotOptimize(page->getShapeAt(surface.canvas, {-10, -10}));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HitTestMiss)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same over ellipses, whose outlines hold 40 points each.
void BM_HitTestMissEllipses(benchmark::State& state) {
  Surface surface;
  auto page = gridPage(static_cast<int>(state.range(0)), "Ellipse", false);
  page->update(surface.canvas);
  for (auto _ : state) {
    benchmark::DoNotOptimize(page->getShapeAt(surface.canvas, {-10, -10}));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HitTestMissEllipses)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
