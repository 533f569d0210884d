// Curve flattening, path text and palette lookups: the per-shape work of rendering connectors,
// curves and freehand strokes.
#include <benchmark/benchmark.h>

#include <cmath>

#include "model/colors/palette.h"
#include "model/coords/canvas_utils.h"
#include "model/geometry/geometry.h"

namespace {

using velmo::Path;

// A wavy polyline like a long hand-drawn curve.
Path wave(int count) {
  Path points;
  // The phase grows 0.3 radians a point, so one full wave takes about 21 points and spans about
  // 147 units in x.
  for (int i = 0; i < count; ++i) points.push_back({i * 7.0, 40 * std::sin(i * 0.3)});
  return points;
}

void BM_CurvePathPoints(benchmark::State& state) {
  const Path points = wave(static_cast<int>(state.range(0)));
  // Kept outside the loop so that the size from the last run can be reported after it.
  std::size_t out = 0;
  for (auto _ : state) {
    const Path flat = velmo::geometry::curvePathPoints(points);
    out = flat.size();
    benchmark::DoNotOptimize(flat.data());
  }
  state.counters["points_out"] = static_cast<double>(out);
  // Items are input points, not flattened ones, so the rates of the 10-point and 1,000-point runs
  // compare directly.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CurvePathPoints)->Arg(10)->Arg(1000);

void BM_PointsOnBezierSimplified(benchmark::State& state) {
  // Converted once before the loop, so the timing covers only the flattening of the finished
  // bezier.
  const Path bezier = velmo::geometry::curveToBezier(wave(1000));
  for (auto _ : state) {
    const Path flat = velmo::geometry::pointsOnBezier(bezier, 0.15, 1);
    benchmark::DoNotOptimize(flat.data());
  }
}
BENCHMARK(BM_PointsOnBezierSimplified);

void BM_SvgPathFromStroke(benchmark::State& state) {
  const Path outline = wave(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const std::string text = velmo::canvasUtils::getSvgPathFromStroke(outline);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SvgPathFromStroke)->Arg(2000);

void BM_ResolveColor(benchmark::State& state) {
  const velmo::Palette palette = velmo::themePalettes().dark;
  // The mix holds a plain hex value beside the $ names, so the time is an average over both forms.
  const char* colors[] = {"$slate4", "$blue10", "#ff0000", "$orangeA12", "$missing"};
  for (auto _ : state) {
    for (const char* color : colors) benchmark::DoNotOptimize(velmo::resolveColor(palette, color));
  }
  // The 5 must match the number of entries in colors, since each iteration looks up all of them.
  state.SetItemsProcessed(state.iterations() * 5);
}
BENCHMARK(BM_ResolveColor);

}  // namespace
