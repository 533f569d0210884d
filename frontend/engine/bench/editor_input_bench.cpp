// Input and snapping per pointer move on a page of 10,000 boxes: a move snapped to the other
// boxes (references sorted once per drag, then binary search), with its guides drawn, the same
// move with the
// references sorted again at every move (the plain rule), collecting the references at the start
// of a drag, and the router's own cost for a hover move and a drag step reaching a tool.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>

#include "core/json.h"
#include "editor/canvas_editor.h"
#include "editor/snapping/controller_snapping.h"
#include "editor/snapping/move_snapper.h"
#include "editor/snapping/reference_points.h"
#include "editor/snapping/snapping.h"
#include "model/geometry/geometry.h"
#include "testkit/editor/buffer_surface.h"

using namespace velmo;

namespace {

// 10,000 plain boxes at random places and sizes, and the moved box "m".
Json inputSceneJson() {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> place(0, 6000), size(20, 120);
  JsonArray children;
  children.push_back(Json(JsonObject{
      {"id", "m"}, {"type", "Rectangle"}, {"left", 3000}, {"top", 3000}, {"width", 80}, {"height", 60}}));
  for (int i = 0; i < 10000; ++i) {
    children.push_back(Json(JsonObject{{"id", "s" + std::to_string(i)},
                                       {"type", "Rectangle"},
                                       {"left", place(random)},
                                       {"top", place(random)},
                                       {"width", size(random)},
                                       {"height", size(random)}}));
  }
  JsonObject page{{"id", "p"}, {"type", "Page"}, {"children", Json(std::move(children))}};
  return Json::object({{"id", "d"}, {"type", "Doc"}, {"children", Json::array({Json(std::move(page))})}});
}

struct InputScene {
  BufferSurface surface;
  CanvasEditor editor{surface};
  InputScene() {
    editor.fit();
    editor.loadFromJSON(inputSceneJson());
    editor.setScale(1);
    editor.setSnapToObjects(true);
    editor.flush();
  }
  const Shape& moved() { return *asShape(editor.store().getById("m")); }
};

InputScene& sharedScene() {
  static InputScene scene;
  return scene;
}

void BM_SnapMoveSorted(benchmark::State& state) {
  InputScene& scene = sharedScene();
  MoveSnapper snapper;
  snapper.setReferencePoints(scene.editor, {&scene.moved()});
  snapper.setRectToSnap(scene.editor, scene.moved(), scene.moved().getBoundingRect());
  double step = 0;
  for (auto _ : state) {
    step = step > 400 ? 0 : step + 1.37;
    benchmark::DoNotOptimize(snapper.snap(scene.editor, scene.moved(), step, step * 0.5));
  }
  state.counters["references"] = static_cast<double>(snapper.references().points().size());
}
BENCHMARK(BM_SnapMoveSorted)->Unit(benchmark::kMicrosecond);

// A move controller's whole share of a snapped move: the snap, then the guides of its frame
// (each snapped line's references found in the sorted axes, crosses and a line drawn).
void BM_SnapMoveWithGuides(benchmark::State& state) {
  InputScene& scene = sharedScene();
  MoveSnapper snapper;
  snapper.setReferencePoints(scene.editor, {&scene.moved()});
  snapper.setRectToSnap(scene.editor, scene.moved(), scene.moved().getBoundingRect());
  double step = 0;
  double snapped = 0;
  for (auto _ : state) {
    step = step > 400 ? 0 : step + 1.37;
    snapper.snap(scene.editor, scene.moved(), step, step * 0.5);
    drawSnapGuides(scene.editor, snapper.guidePoints, snapper.references(), snapper.snappedX,
                   snapper.snappedY);
    scene.surface.present();
    snapped += snapper.snappedX || snapper.snappedY ? 1 : 0;
  }
  state.counters["snapped"] = snapped / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SnapMoveWithGuides)->Unit(benchmark::kMicrosecond);

// The plain rule: sort every reference by its distance to the moved points, then scan.
void BM_SnapMoveResortEachMove(benchmark::State& state) {
  InputScene& scene = sharedScene();
  const std::vector<Point> references = collectReferencePoints(scene.editor, {&scene.moved()});
  MoveSnapper snapper;
  snapper.setRectToSnap(scene.editor, scene.moved(), scene.moved().getBoundingRect());
  std::vector<Point> sorted;
  double step = 0;
  for (auto _ : state) {
    step = step > 400 ? 0 : step + 1.37;
    std::vector<Point> points = snapper.initialPointsToSnap;
    for (Point& p : points) p = {p.x + step, p.y + step * 0.5};
    const Point from = centroid(points);
    sorted = references;
    std::stable_sort(sorted.begin(), sorted.end(), [&](const Point& a, const Point& b) {
      return geometry::distance(a, from) < geometry::distance(b, from);
    });
    double best = kSnapDistance;
    for (const Point& p : points) {
      for (const Point& r : sorted) best = std::min(best, std::fabs(r.x - p.x));
    }
    benchmark::DoNotOptimize(best);
  }
}
BENCHMARK(BM_SnapMoveResortEachMove)->Unit(benchmark::kMicrosecond);

void BM_SnapCollectReferences(benchmark::State& state) {
  InputScene& scene = sharedScene();
  MoveSnapper snapper;
  for (auto _ : state) snapper.setReferencePoints(scene.editor, {&scene.moved()});
}
BENCHMARK(BM_SnapCollectReferences)->Unit(benchmark::kMillisecond);

// The router's share of a move: a hover reaching an idle tool, and a drag step of a tool whose
// update does nothing, without drawing the frame.
void BM_InputRouterMove(benchmark::State& state) {
  InputScene& scene = sharedScene();
  auto tool = std::make_shared<Handler>("Idle");
  scene.editor.addHandler(tool);
  scene.editor.activateHandler("Idle");
  const bool dragging = state.range(0) == 1;
  if (dragging) scene.editor.input().pointerDown({100, 100, 0, 1, 0});
  double x = 100;
  for (auto _ : state) {
    x = x > 900 ? 100 : x + 1;
    benchmark::DoNotOptimize(scene.editor.input().pointerMove({x, 200, -1, dragging ? 1u : 0u, 0}));
  }
  if (dragging) scene.editor.input().pointerUp({x, 200, 0, 0, 0});
  scene.editor.flush();
}
BENCHMARK(BM_InputRouterMove)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

}  // namespace
