// The editor's actions on large selections: deleting 10,000 selected shapes as one action (the
// references to them found in one walk, not one per shape) and pasting 1,000 shapes read from the
// clipboard's text. Each round loads the page again outside the timing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/json.h"
#include "document/edit/copy_shapes.h"
#include "editor/canvas_editor.h"
#include "testkit/editor/buffer_surface.h"

using namespace velmo;

namespace {

// count rectangles in rows of 100, every tenth with a connector to its neighbour.
Json page(int count) {
  JsonArray children;
  for (int i = 0; i < count; ++i) {
    // Cells are 60 units apart and boxes 40 wide, which leaves gaps of 20: s250 lands at left
    // 3000, top 120.
    children.push_back(Json::object({{"id", "s" + std::to_string(i)},
                                     {"type", "Rectangle"},
                                     {"left", (i % 100) * 60},
                                     {"top", (i / 100) * 60},
                                     {"width", 40},
                                     {"height", 40}}));
  }
  // Stopping at i + 1 < count keeps every head on an existing rectangle. A count of 10,000 adds
  // 1,000 connectors, c0 joining s0 to s1, c10 joining s10 to s11.
  for (int i = 0; i + 1 < count; i += 10) {
    children.push_back(Json::object({{"id", "c" + std::to_string(i)},
                                     {"type", "Connector"},
                                     {"tail", "s" + std::to_string(i)},
                                     {"head", "s" + std::to_string(i + 1)},
                                     {"path", Json::array({Json::array({40, 20}), Json::array({60, 20})})}}));
  }
  JsonObject pageRecord{
      {"id", "p"}, {"type", "Page"}, {"size", Json()}, {"children", Json(std::move(children))}};
  return Json::object(
      {{"id", "d"}, {"type", "Doc"}, {"children", Json::array({Json(std::move(pageRecord))})}});
}

void BM_DeleteSelectedShapes(benchmark::State& state) {
  BufferSurface surface;
  CanvasEditor editor(surface);
  const Json record = page(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    // The timed call empties the page of its rectangles, so each round needs a fresh load before
    // it can select again.
    editor.loadFromJSON(record);
    // Only rectangles are selected. The connectors stay outside the selection while their tail and
    // head name shapes being deleted, so the removal has references to deal with.
    ShapeList rectangles;
    for (const ObjPtr& child : editor.getCurrentPage()->children())
      if (child->type() == "Rectangle") rectangles.push_back(std::static_pointer_cast<Shape>(child));
    editor.selection().select(rectangles);
    state.ResumeTiming();
    editor.actions().remove();
    benchmark::DoNotOptimize(editor.getCurrentPage()->children().size());
  }
}
BENCHMARK(BM_DeleteSelectedShapes)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_PasteShapes(benchmark::State& state) {
  BufferSurface surface;
  CanvasEditor editor(surface);
  const Json record = page(static_cast<int>(state.range(0)));
  editor.loadFromJSON(record);
  // Connectors are taken too, so an argument of 1,000 copies 1,100 shapes. These raw pointers
  // serve only to write the entry below, before the loop loads the page again.
  std::vector<Shape*> all;
  for (const ObjPtr& child : editor.getCurrentPage()->children()) all.push_back(asShape(child.get()));
  // Encoding happens once, ahead of the loop, so the timing covers only reading the text and
  // pasting.
  const std::vector<ClipboardItem> items{{*clipboardWriteEntry({all, ""})}};
  for (auto _ : state) {
    state.PauseTiming();
    // Without this reload the page would grow with every paste and later rounds would measure a
    // larger document.
    editor.loadFromJSON(record);
    state.ResumeTiming();
    PasteContent content;
    // The text is decoded anew each round because paste is handed the objects by move.
    content.objs = *readClipboardItems(editor.store(), items, collectReferencedObjects).objs;
    benchmark::DoNotOptimize(editor.actions().paste(std::move(content)).size());
  }
}
BENCHMARK(BM_PasteShapes)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
