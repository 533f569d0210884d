// Controllers per pointer move: resizing 1,000 selected shapes by a corner of the selection, and
// moving one shape on a page of 10,000 with the frame drawn (page layer and overlays), beside a
// frame that only draws the overlays over the cached page layer.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "core/json.h"
#include "editor/canvas_editor.h"
#include "editor/controllers/manipulator_registry.h"
#include "testkit/editor/buffer_surface.h"

using namespace velmo;

namespace {

// count boxes at random places within span, and the box "m" at (300, 300).
Json scene(int count, int span) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> place(0, span), size(20, 120);
  JsonArray children;
  children.push_back(Json(JsonObject{
      {"id", "m"}, {"type", "Rectangle"}, {"left", 300}, {"top", 300}, {"width", 80}, {"height", 60}}));
  for (int i = 0; i < count; ++i) {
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

struct ControllerScene {
  BufferSurface surface;
  CanvasEditor editor{surface};
  ControllerScene(int count, int span) {
    editor.fit();
    editor.loadFromJSON(scene(count, span));
    editor.setScale(1);
    editor.setOrigin(0, 0);
    editor.flush();
  }
  static CanvasPointerEvent at(double x, double y) {
    CanvasPointerEvent event;
    event.x = x;
    event.y = y;
    event.leftButtonDown = true;
    return event;
  }
};

// One pointer move of a corner drag of the selection's rectangle over 1,000 shapes.
void BM_ResizeSelectedShapes(benchmark::State& state) {
  ControllerScene scene(999, 800);
  scene.editor.selection().selectAll();
  Manipulator& manipulator = *manipulatorRegistry().get("selections");
  Page& page = *scene.editor.getCurrentPage();
  const Rect rect = scene.editor.selection().getBoundingRect();
  manipulator.pointerDown(scene.editor, page, ControllerScene::at(rect.p2.x, rect.p2.y));
  double step = 0;
  for (auto _ : state) {
    step = step > 200 ? 1 : step + 1.5;
    manipulator.pointerMove(scene.editor, page, ControllerScene::at(rect.p2.x + step, rect.p2.y + step));
  }
  manipulator.pointerUp(scene.editor, page, ControllerScene::at(rect.p2.x, rect.p2.y));
  state.counters["shapes"] = static_cast<double>(scene.editor.selection().size());
}
BENCHMARK(BM_ResizeSelectedShapes)->Unit(benchmark::kMillisecond);

// One pointer move of a body drag of "m" on a page of 10,000 boxes, with the frame drawn (arg 1)
// or without it (arg 0); and a frame drawing only the overlays (arg 2) for comparison.
void BM_MoveOneShapeOnLargePage(benchmark::State& state) {
  ControllerScene scene(10000, 6000);
  Shape& moved = *asShape(scene.editor.store().getById("m"));
  scene.editor.selection().select({std::static_pointer_cast<Shape>(moved.shared_from_this())});
  Manipulator& manipulator = *manipulatorRegistry().get("Rectangle");
  const int mode = static_cast<int>(state.range(0));
  if (mode != 2) manipulator.pointerDown(scene.editor, moved, ControllerScene::at(340, 330));
  const CanvasEditor::PaintStats before = scene.editor.paintStats();
  double step = 0;
  for (auto _ : state) {
    step = step > 200 ? 1 : step + 1.5;
    if (mode == 2) {
      scene.editor.repaint();
    } else {
      manipulator.pointerMove(scene.editor, moved, ControllerScene::at(340 + step, 330 + step));
    }
    if (mode != 0) scene.editor.flush();
  }
  const CanvasEditor::PaintStats& after = scene.editor.paintStats();
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["pageLayers"] = static_cast<double>(after.pageLayers - before.pageLayers) / iterations;
  state.counters["aboveLayers"] = static_cast<double>(after.aboveLayers - before.aboveLayers) / iterations;
  state.counters["shapesOver"] = static_cast<double>(after.shapesOver);
  if (mode != 2) manipulator.pointerUp(scene.editor, moved, ControllerScene::at(340, 330));
}
BENCHMARK(BM_MoveOneShapeOnLargePage)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
