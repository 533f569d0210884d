// The editor's engine-side costs on a page of 10,000 sketchy shapes: inserting one shape (one
// action: store, render of that shape, frame), a frame whose page layer is drawn again (culled
// at zoom 1, everything at zoom 0.15), a step of a gesture changing the top shape, and a frame
// where only overlays changed.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/json.h"
#include "editor/canvas_editor.h"
#include "model/object/type_registry.h"
#include "testkit/editor/buffer_surface.h"

using namespace velmo;

namespace {

// 10,000 shapes, 40 × 40 every 60 units in 100 columns: about 300 inside a 1200 × 900 view at
// zoom 1. Rectangles and ellipses, sketched (roughness 1), a third of them hachured.
Json scene() {
  JsonArray children;
  for (int i = 0; i < 10000; ++i) {
    JsonObject record{{"id", "s" + std::to_string(i)},
                      {"type", i % 2 ? "Ellipse" : "Rectangle"},
                      {"left", (i % 100) * 60},
                      {"top", (i / 100) * 60},
                      {"width", 40},
                      {"height", 40},
                      {"roughness", 1},
                      {"fillColor", "#a5d8ff"},
                      {"fillStyle", i % 3 ? "solid" : "hachure"}};
    children.push_back(Json(std::move(record)));
  }
  JsonObject page{{"id", "p"}, {"type", "Page"}, {"children", Json(std::move(children))}};
  return Json::object({{"id", "d"}, {"type", "Doc"}, {"children", Json::array({Json(std::move(page))})}});
}

struct Scene {
  BufferSurface surface;
  CanvasEditor editor{surface};
  Scene() {
    editor.fit();
    editor.loadFromJSON(scene());
    editor.setScale(1);
    editor.setOrigin(0, 0);
    editor.flush();
  }
};

void BM_EditorInsertOneShape(benchmark::State& state) {
  Scene scene;
  int next = 0;
  for (auto _ : state) {
    ObjPtr shape = typeRegistry().createFromJson(Json::object({{"id", "n" + std::to_string(next++)},
                                                               {"type", "Rectangle"},
                                                               {"left", 100},
                                                               {"top", 100},
                                                               {"width", 80},
                                                               {"height", 60},
                                                               {"roughness", 1}}));
    scene.editor.transform().startAction("insert");
    scene.editor.transform().transact([&](Transaction& t) {
      t.appendObj(*shape);
      t.insertChild(*scene.editor.getCurrentPage(), *shape);
    });
    scene.editor.transform().endAction();
    scene.editor.flush();
  }
}
BENCHMARK(BM_EditorInsertOneShape)->Unit(benchmark::kMillisecond);

void BM_EditorPageFrame(benchmark::State& state) {
  Scene scene;
  scene.editor.setScale(static_cast<double>(state.range(0)) / 100);
  scene.editor.flush();
  for (auto _ : state) {
    scene.editor.invalidatePage();
    scene.editor.repaint();
    scene.editor.flush();
  }
  state.counters["shapesDrawn"] = static_cast<double>(scene.editor.paintStats().shapesDrawn);
}
BENCHMARK(BM_EditorPageFrame)->Arg(100)->Arg(15)->Unit(benchmark::kMillisecond);

// One step of a gesture on the top shape (a drag, a stroke growing): its change and the frame,
// where the page layer is reused and only that shape is drawn over it.
void BM_EditorTopShapeFrame(benchmark::State& state) {
  Scene scene;
  scene.editor.setScale(static_cast<double>(state.range(0)) / 100);
  ObjPtr top = typeRegistry().createFromJson(Json::object({{"id", "top"},
                                                           {"type", "Rectangle"},
                                                           {"left", 100},
                                                           {"top", 100},
                                                           {"width", 80},
                                                           {"height", 60},
                                                           {"roughness", 1}}));
  scene.editor.transform().startAction("insert");
  scene.editor.transform().transact([&](Transaction& t) {
    t.appendObj(*top);
    t.insertChild(*scene.editor.getCurrentPage(), *top);
  });
  scene.editor.transform().endAction();
  scene.editor.flush();
  const auto layers = scene.editor.paintStats().pageLayers;
  int step = 0;
  for (auto _ : state) {
    scene.editor.transform().startAction("move");
    scene.editor.transform().transact(
        [&](Transaction& t) { t.assign(*top, "left", Json(100 + (++step % 50))); });
    scene.editor.transform().endAction();
    scene.editor.flush();
  }
  state.counters["pageLayers"] = static_cast<double>(scene.editor.paintStats().pageLayers - layers);
  state.counters["shapesOver"] = static_cast<double>(scene.editor.paintStats().shapesOver);
}
BENCHMARK(BM_EditorTopShapeFrame)->Arg(100)->Arg(15)->Unit(benchmark::kMillisecond);

void BM_EditorOverlayFrame(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    scene.editor.repaint();
    scene.editor.flush();
  }
}
BENCHMARK(BM_EditorOverlayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
