// Edits of 1,000 selected sketchy shapes, each with the frame that shows it (the window's move
// and style commands without the page's share): a key move, and a style change of a field that
// moves no pen stroke (opacity, fill colour) or one that does (stroke width).
#include <benchmark/benchmark.h>

#include <string>

#include "core/json.h"
#include "editor/canvas_editor.h"
#include "testkit/editor/buffer_surface.h"

using namespace velmo;

namespace {

// 1,000 hachured rectangles in 25 rows of 40, as the window's benches make them.
Json grid() {
  JsonArray children;
  for (int i = 0; i < 1000; ++i) {
    children.push_back(Json::object({{"id", "r" + std::to_string(i)},
                                     {"type", "Rectangle"},
                                     {"left", (i % 40) * 30},
                                     {"top", (i / 40) * 30},
                                     {"width", 24},
                                     {"height", 24},
                                     {"fillColor", i % 2 ? "$blue5" : "$red5"},
                                     {"fillStyle", "hachure"}}));
  }
  JsonObject pageRecord{
      {"id", "p"}, {"type", "Page"}, {"size", Json()}, {"children", Json(std::move(children))}};
  return Json::object(
      {{"id", "d"}, {"type", "Doc"}, {"children", Json::array({Json(std::move(pageRecord))})}});
}

struct Scene {
  BufferSurface surface;
  CanvasEditor editor{surface};
  Scene() {
    editor.fit();
    editor.loadFromJSON(grid());
    editor.fitToScreen();
    editor.selection().selectAll();
    editor.flush();
  }
};

void BM_MoveSelectedByKey(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    scene.editor.actions().moveByKey(1, 0, false);
    scene.editor.flush();
  }
  state.counters["shapesDrawn"] = static_cast<double>(scene.editor.paintStats().shapesDrawn);
}
BENCHMARK(BM_MoveSelectedByKey)->Unit(benchmark::kMillisecond);

// The move action alone: the frame that shows each move is drawn untimed.
void BM_MoveSelectedByKeyAction(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    scene.editor.actions().moveByKey(1, 0, false);
    state.PauseTiming();
    scene.editor.flush();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MoveSelectedByKeyAction)->Unit(benchmark::kMillisecond);

// Arg: 0 opacity, 1 fill colour, 2 stroke width; each round sets one of two values in turn.
void BM_RestyleSelected(benchmark::State& state) {
  Scene scene;
  const int field = static_cast<int>(state.range(0));
  int round = 0;
  for (auto _ : state) {
    const bool odd = ++round % 2 != 0;
    Json values = field == 0   ? Json::object({{"opacity", odd ? 0.5 : 1}})
                  : field == 1 ? Json::object({{"fillColor", odd ? "$green5" : "$red5"}})
                               : Json::object({{"strokeWidth", odd ? 2 : 1}});
    scene.editor.actions().update(values);
    scene.editor.flush();
  }
}
BENCHMARK(BM_RestyleSelected)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
