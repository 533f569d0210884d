// The tools on a page of 10,000 boxes, each step with the frame it draws: a rubber-band move of
// the select tool (the band and the outline of every shape it touches), a freehand stroke's
// move (one transaction, the stroke re-rendered), and for comparison a frame that only repaints
// the overlays over the cached page.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>

#include "core/json.h"
#include "editor/canvas_editor.h"
#include "testkit/editor/buffer_surface.h"

using namespace velmo;

namespace {

// 10,000 boxes in a 100 × 100 grid of 12-unit cells, all in the 1200 × 900 view at scale 1 with
// the origin at [50, 50]: the band and the stroke start on empty canvas at the top left.
Json scene() {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> size(4, 10);
  JsonArray children;
  for (int i = 0; i < 10000; ++i) {
    children.push_back(Json(JsonObject{{"id", "s" + std::to_string(i)},
                                       {"type", "Rectangle"},
                                       {"left", (i % 100) * 12},
                                       {"top", (i / 100) * 9},
                                       {"width", size(random)},
                                       {"height", 6}}));
  }
  JsonObject page{{"id", "p"}, {"type", "Page"}, {"children", Json(std::move(children))}};
  return Json::object({{"id", "d"}, {"type", "Doc"}, {"children", Json::array({Json(std::move(page))})}});
}

struct Scene {
  BufferSurface surface;
  CanvasEditor editor{surface, defaultEditorOptions()};
  Scene() {
    editor.fit();
    editor.loadFromJSON(scene());
    editor.setScale(1);
    editor.setOrigin(50, 50);
    editor.flush();
  }
};

// A band from the top-left corner growing over a quarter of the page and back.
void BM_SelectRubberBandMove(benchmark::State& state) {
  Scene scene;
  scene.editor.activateHandler("Select");
  scene.editor.input().pointerDown({10, 10, 0, 1, 0});
  double t = 0;
  for (auto _ : state) {
    t += 0.01;
    const double reach = 50 + 600 * std::fabs(std::sin(t));
    scene.editor.input().pointerMove({reach, reach * 0.75, -1, 1, 0});
    scene.editor.flush();
  }
  scene.editor.input().pointerUp({10, 10, 0, 0, 0});
}
BENCHMARK(BM_SelectRubberBandMove)->Unit(benchmark::kMillisecond);

// One stroke of many moves: each adds a point, sets the path in one transaction and draws.
void BM_FreehandStrokeMove(benchmark::State& state) {
  Scene scene;
  scene.editor.activateHandler("Freehand");
  scene.editor.input().pointerDown({10, 10, 0, 1, 0});
  double t = 0;
  for (auto _ : state) {
    t += 0.05;
    scene.editor.input().pointerMove(
        {20 + 500 * std::fabs(std::sin(t * 0.1)), 20 + 300 * std::fabs(std::cos(t)), -1, 1, 0});
    scene.editor.flush();
  }
  scene.editor.input().pointerUp({10, 10, 0, 0, 0});
}
BENCHMARK(BM_FreehandStrokeMove)->Unit(benchmark::kMillisecond);

// A frame with nothing changed in the document: the cached page and the overlays.
void BM_OverlayOnlyRepaint(benchmark::State& state) {
  Scene scene;
  scene.editor.activateHandler("Freehand");
  double x = 20;
  for (auto _ : state) {
    x = x > 500 ? 20 : x + 1;
    scene.editor.input().pointerMove({x, 20, -1, 0, 0});
    scene.editor.flush();
  }
}
BENCHMARK(BM_OverlayOnlyRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
