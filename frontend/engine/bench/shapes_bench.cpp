// Re-rendering text rectangles into their display lists, and hit tests over a large page.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/json.h"
#include "graphics/context/command_buffer_context.h"
#include "graphics/painter/canvas.h"
#include "model/object/type_registry.h"
#include "document/shapes/page.h"
#include "document/shapes/register_types.h"

using namespace velmo;

namespace {

// Text measured at 0.6 × 16 px per byte: layout cost without a font engine behind it.
TextMetrics fixedMetrics(const std::string& text) { return {9.6 * static_cast<double>(text.size()), 13, 3, 16, 12, 2}; }

struct Surface {
  CommandBufferContext context{{[](const std::string&, const std::string& text) { return fixedMetrics(text); },
                                [](int) { return true; }}};
  ContextElement element{context};
  Canvas canvas{element, 1};
};

Json paragraph(const std::string& text) {
  return Json::object({{"type", "paragraph"},
                       {"attrs", Json::object({{"textAlign", "center"}})},
                       {"content", Json::array({Json::object({{"type", "text"}, {"text", text}})})}});
}

// count shapes in a grid of 50 columns, each 100 × 60 with a 20-unit gap.
std::shared_ptr<Page> gridPage(int count, const std::string& type, bool withText) {
  startDocumentModel();
  JsonArray children;
  for (int i = 0; i < count; ++i) {
    JsonObject record{{"id", "s" + std::to_string(i)},
                      {"type", type},
                      {"left", (i % 50) * 120},
                      {"top", (i / 50) * 80},
                      {"width", 100},
                      {"height", 60},
                      {"wordWrap", true}};
    if (withText) {
      record.set("text", Json::object({{"type", "doc"},
                                       {"content", Json::array({paragraph("First line of text"),
                                                                paragraph("second line " + std::to_string(i)),
                                                                paragraph("and the third")})}}));
    }
    children.push_back(Json(std::move(record)));
  }
  return std::static_pointer_cast<Page>(
      typeRegistry().createFromJson(Json::object({{"id", "p"}, {"type", "Page"}, {"children", Json(std::move(children))}})));
}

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
