// Image export over a large page: a few shapes of it, all of it, and all of it as SVG text.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/json.h"
#include "document/shapes/page.h"
#include "document/shapes/register_types.h"
#include "export/export_plan.h"
#include "export/export_render.h"
#include "graphics/context/command_buffer_context.h"
#include "model/object/type_registry.h"

using namespace velmo;

namespace {

TextMetrics fixedMetrics(const std::string& text) {
  return {9.6 * static_cast<double>(text.size()), 13, 3, 16, 12, 2};
}

// The web build's surface: every call encoded into one buffer for a single JavaScript replay.
struct BufferSurface : CanvasElement {
  CommandBufferContext context{
      {[](const std::string&, const std::string& text) { return fixedMetrics(text); },
       [](int) { return true; }}};
  DrawingContext* getContext2d() override { return &context; }
};

// count rectangles in a grid of 100 columns, each 100 × 60 with a 20-unit gap, half of them sketched
// with a hachure fill, rendered once as the editor would have them.
std::shared_ptr<Page> gridPage(int count) {
  startDocumentModel();
  JsonArray children;
  for (int i = 0; i < count; ++i) {
    JsonObject record{{"id", "s" + std::to_string(i)}, {"type", "Rectangle"}, {"left", (i % 100) * 120},
                      {"top", (i / 100) * 80},         {"width", 100},        {"height", 60}};
    if (i % 2) {
      record.set("roughness", 1.5);
      record.set("fillStyle", "hachure");
    }
    children.push_back(Json(std::move(record)));
  }
  auto page = std::static_pointer_cast<Page>(typeRegistry().createFromJson(
      Json::object({{"id", "p"}, {"type", "Page"}, {"children", Json(std::move(children))}})));
  BufferSurface editor;
  Canvas canvas(editor, 1);
  page->update(canvas);
  return page;
}

std::vector<Shape*> firstShapes(Page& page, std::size_t count) {
  std::vector<Shape*> shapes;
  for (const ObjPtr& child : page.children()) {
    if (shapes.size() == count) break;
    if (Shape* shape = asShape(child.get())) shapes.push_back(shape);
  }
  return shapes;
}

// Goal (with PNG encoding in the web view): at most 100 ms.
void BM_ExportTenShapesOfTenThousand(benchmark::State& state) {
  auto page = gridPage(10000);
  const std::vector<Shape*> shapes = firstShapes(*page, 10);
  for (auto _ : state) {
    BufferSurface surface;
    const ExportPlan plan = planExport(*page, shapes, {});
    drawShapesForExport(surface, *page, plan);
    benchmark::DoNotOptimize(surface.context.commands().data());
  }
}
BENCHMARK(BM_ExportTenShapesOfTenThousand)->Unit(benchmark::kMillisecond);

// Goal (with PNG encoding in the web view): at most 2 s at scale 1.
void BM_ExportWholePageOfTenThousand(benchmark::State& state) {
  auto page = gridPage(10000);
  std::size_t bytes = 0;
  for (auto _ : state) {
    BufferSurface surface;
    // The whole grid: 12,016 × 8,016 pixels at scale 1.
    const ExportPlan plan = planExport(*page, {}, {});
    drawShapesForExport(surface, *page, plan);
    bytes = surface.context.commands().size() * sizeof(double) + surface.context.strings().size();
  }
  state.counters["buffer_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_ExportWholePageOfTenThousand)->Unit(benchmark::kMillisecond);

// Goal: at most 1 s.
void BM_SvgOfTenThousand(benchmark::State& state) {
  auto page = gridPage(10000);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string svg = renderShapesToSvg(*page, planExport(*page, {}, {}));
    bytes = svg.size();
    benchmark::DoNotOptimize(svg.data());
  }
  state.counters["svg_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_SvgOfTenThousand)->Unit(benchmark::kMillisecond);

}  // namespace
