// The tools on a page of 10,000 boxes, each step with the frame it draws: a rubber-band move of
// the select tool (the band and the outline of every shape it touches), a freehand stroke's
// move (one transaction, the stroke re-rendered), for comparison a frame that only repaints the
// overlays over the cached page, and the rectangle tool snapping to the boxes with its guides (the
// whole step, and the snapping alone).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>

#include "core/json.h"
#include "editor/canvas_editor.h"
#include "editor/snapping/point_snapper.h"
#include "model/coords/canvas_utils.h"
#include "testkit/editor/buffer_surface.h"

using namespace velmo;

namespace {

// 10,000 boxes in a 100 × 100 grid of 12-unit cells, all in the 1200 × 900 view at scale 1 with
// the origin at [50, 50]: the band and the stroke start on empty canvas at the top left.
Json toolSceneJson() {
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

struct ToolScene {
  BufferSurface surface;
  CanvasEditor editor{surface, defaultEditorOptions()};
  ToolScene() {
    editor.fit();
    editor.loadFromJSON(toolSceneJson());
    editor.setScale(1);
    editor.setOrigin(50, 50);
    editor.flush();
  }
};

// Frames drawn and page layers drawn again per step (a step that draws nothing measures nothing).
void frameCounters(benchmark::State& state, const CanvasEditor::PaintStats& before,
                   const CanvasEditor::PaintStats& after) {
  const double steps = static_cast<double>(state.iterations());
  state.counters["frames/step"] = static_cast<double>(after.frames - before.frames) / steps;
  state.counters["pageLayers/step"] = static_cast<double>(after.pageLayers - before.pageLayers) / steps;
}

// A band from the top-left corner growing over a quarter of the page and back.
void BM_SelectRubberBandMove(benchmark::State& state) {
  ToolScene scene;
  scene.editor.activateHandler("Select");
  scene.editor.input().pointerDown({10, 10, 0, 1, 0});
  const CanvasEditor::PaintStats before = scene.editor.paintStats();
  double t = 0;
  for (auto _ : state) {
    t += 0.01;
    const double reach = 50 + 600 * std::fabs(std::sin(t));
    scene.editor.input().pointerMove({reach, reach * 0.75, -1, 1, 0});
    scene.editor.flush();
  }
  frameCounters(state, before, scene.editor.paintStats());
  scene.editor.input().pointerUp({10, 10, 0, 0, 0});
}
BENCHMARK(BM_SelectRubberBandMove)->Unit(benchmark::kMicrosecond);

// One stroke of many moves: each adds a point, sets the path in one transaction and draws.
void BM_FreehandStrokeMove(benchmark::State& state) {
  ToolScene scene;
  scene.editor.activateHandler("Freehand");
  scene.editor.input().pointerDown({10, 10, 0, 1, 0});
  const CanvasEditor::PaintStats before = scene.editor.paintStats();
  double t = 0;
  for (auto _ : state) {
    t += 0.05;
    scene.editor.input().pointerMove(
        {20 + 500 * std::fabs(std::sin(t * 0.1)), 20 + 300 * std::fabs(std::cos(t)), -1, 1, 0});
    scene.editor.flush();
  }
  frameCounters(state, before, scene.editor.paintStats());
  scene.editor.input().pointerUp({10, 10, 0, 0, 0});
}
BENCHMARK(BM_FreehandStrokeMove)->Unit(benchmark::kMicrosecond);

// A frame with nothing changed in the document: the cached page and the overlays. A hover of
// the freehand tool asks for no frame, so each step asks for one as a changed overlay would.
void BM_OverlayOnlyRepaint(benchmark::State& state) {
  ToolScene scene;
  scene.editor.activateHandler("Freehand");
  const CanvasEditor::PaintStats before = scene.editor.paintStats();
  double x = 20;
  for (auto _ : state) {
    x = x > 500 ? 20 : x + 1;
    scene.editor.input().pointerMove({x, 20, -1, 0, 0});
    scene.editor.repaint();
    scene.editor.flush();
  }
  frameCounters(state, before, scene.editor.paintStats());
}
BENCHMARK(BM_OverlayOnlyRepaint)->Unit(benchmark::kMicrosecond);

// The rectangle tool with snap to objects over the 50,000 references of the page's boxes: each
// hover move snaps the point, and its frame draws the guides (a snapped line through a column or
// row of the grid crosses up to a hundred corners).
void BM_RectangleToolSnappingHover(benchmark::State& state) {
  ToolScene scene;
  scene.editor.setSnapToObjects(true);
  scene.editor.activateHandler("Rectangle");
  double t = 0;
  for (auto _ : state) {
    t += 0.01;
    scene.editor.input().pointerMove(
        {60 + 500 * std::fabs(std::sin(t)), 60 + 400 * std::fabs(std::cos(t * 0.7)), -1, 0, 0});
    scene.editor.flush();
  }
}
BENCHMARK(BM_RectangleToolSnappingHover)->Unit(benchmark::kMillisecond);

// The snapping share of that hover move: the point snapped over the 50,000 references and its
// guides drawn (the references on a snapped line found in the sorted axes), without the rest
// of the frame.
void BM_PointSnapWithGuides(benchmark::State& state) {
  ToolScene scene;
  scene.editor.setSnapToObjects(true);
  PointSnapper snapper;
  snapper.setReferences(scene.editor);
  double t = 0;
  double snapped = 0;
  for (auto _ : state) {
    t += 0.01;
    const Point p = canvasUtils::ccs2gcs(
        scene.editor.canvas(),
        Point{60 + 500 * std::fabs(std::sin(t)), 60 + 400 * std::fabs(std::cos(t * 0.7))});
    snapper.snap(scene.editor, p);
    snapper.draw(scene.editor);
    scene.surface.present();
    snapped += snapper.drawSnappedX || snapper.drawSnappedY ? 1 : 0;
  }
  state.counters["snapped"] = snapped / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PointSnapWithGuides)->Unit(benchmark::kMicrosecond);

// The same tool dragging a rectangle over the page: each move snaps, sets the new box in one
// transaction and draws the page and the guides.
void BM_RectangleToolSnappingDrag(benchmark::State& state) {
  ToolScene scene;
  scene.editor.setSnapToObjects(true);
  scene.editor.activateHandler("Rectangle");
  scene.editor.input().pointerDown({60, 60, 0, 1, 0});
  double t = 0;
  for (auto _ : state) {
    t += 0.01;
    scene.editor.input().pointerMove(
        {80 + 500 * std::fabs(std::sin(t)), 80 + 400 * std::fabs(std::sin(t * 0.7)), -1, 1, 0});
    scene.editor.flush();
  }
  scene.editor.input().pointerUp({60, 60, 0, 0, 0});
}
BENCHMARK(BM_RectangleToolSnappingDrag)->Unit(benchmark::kMillisecond);

}  // namespace
