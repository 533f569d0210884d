// Drawing a freehand stroke point by point, rendering a long curved line, and repainting a page
// of mirrors of a large group.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/json.h"
#include "document/shapes/freehand.h"
#include "document/shapes/line.h"
#include "document/shapes/page.h"
#include "document/shapes/register_types.h"
#include "document/shapes/tree_links.h"
#include "graphics/context/command_buffer_context.h"
#include "graphics/painter/canvas.h"
#include "model/object/type_registry.h"

using namespace velmo;

namespace {

// Width follows the byte count alone, so "abcde" measures 48 and no font is needed.
TextMetrics pathBenchMetrics(const std::string& text) {
  return {9.6 * static_cast<double>(text.size()), 13, 3, 16, 12, 2};
}

struct Surface {
  // Declared in order of dependence: element is built from context and canvas from element, and
  // members are initialised in this order.
  CommandBufferContext context{
      {[](const std::string&, const std::string& text) { return pathBenchMetrics(text); },
       [](int) { return true; }}};
  ContextElement element{context};
  Canvas canvas{element, 1};
};

// A wavy stroke of count points, as a pen would give them.
Json strokePoints(int count) {
  JsonArray points;
  for (int i = 0; i < count; ++i) {
    const double t = i * 0.5;
    // A slow wave of height 40 with a ripple of height 3 on it. For i = 30, t is 15 and y is about
    // 33.7 + 2.0 = 35.6.
    points.push_back(Json::array({t, 40 * std::sin(t / 15) + 3 * std::sin(t)}));
  }
  return Json(std::move(points));
}

// Builds an object tree from its JSON record and links parents before handing it out. The cast at
// the end is unchecked, so T must be the class that the record's "type" creates.
template <class T>
std::shared_ptr<T> make(const Json& record) {
  // Comes before the registry is used to create the object from its record.
  startDocumentModel();
  ObjPtr object = typeRegistry().createFromJson(record);
  linkParents(*object);
  return std::static_pointer_cast<T>(object);
}

// Goal: at most 1 ms in wasm. One pointer move while drawing: the whole path is set again (as the
// edit that appends a point does) and the stroke re-rendered.
void BM_FreehandPointerMove(benchmark::State& state) {
  Surface surface;
  auto freehand = make<Freehand>(Json::object({{"id", "f"}, {"type", "Freehand"}, {"strokeWidth", 4}}));
  // Built once, so the loop times assigning and rendering the path but not generating its points.
  const Json points = strokePoints(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    freehand->setField(PathShape::pathFields().path, points);
    freehand->update(surface.canvas);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FreehandPointerMove)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_RenderCurvedLine(benchmark::State& state) {
  Surface surface;
  // The curve and the filled arrowhead are both part of the record, so each update renders the two
  // together.
  auto line = make<Line>(Json::object({{"id", "l"},
                                       {"type", "Line"},
                                       {"lineType", "curve"},
                                       {"headEndType", "triangle-filled"},
                                       {"path", strokePoints(static_cast<int>(state.range(0)))}}));
  for (auto _ : state) {
    // The path stays the same between iterations; each one renders the whole line again.
    line->update(surface.canvas);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RenderCurvedLine)->Arg(200)->Unit(benchmark::kMicrosecond);

// A page of a group of 500 rectangles and 20 mirrors of it; one repaint replays everything.
void BM_RepaintMirrorsOfGroup(benchmark::State& state) {
  Surface surface;
  JsonArray members;
  for (int i = 0; i < 500; ++i) {
    // 25 to a row in steps of 20: member 27 lands at left 40, top 20. The 20 rows end at 496 ×
    // 396, inside the group's 500 × 400.
    members.push_back(Json::object({{"id", "r" + std::to_string(i)},
                                    {"type", "Rectangle"},
                                    {"left", (i % 25) * 20},
                                    {"top", (i / 25) * 20},
                                    {"width", 16},
                                    {"height", 16}}));
  }
  JsonArray children;
  children.push_back(Json::object({{"id", "g"},
                                   {"type", "Group"},
                                   {"width", 500},
                                   {"height", 400},
                                   {"children", Json(std::move(members))}}));
  const int mirrors = static_cast<int>(state.range(0));
  for (int i = 0; i < mirrors; ++i) {
    // Five to a row, starting at 600 to stay clear of the group: mirror 7 lands at left 840, top
    // 100. At 100 × 80 a mirror is a fifth of the group in both directions, so the proportions
    // match. The subject is given by id and becomes a link only when references are resolved
    // below.
    children.push_back(Json::object({{"id", "m" + std::to_string(i)},
                                     {"type", "Mirror"},
                                     {"left", 600 + (i % 5) * 120},
                                     {"top", (i / 5) * 100},
                                     {"width", 100},
                                     {"height", 80},
                                     {"subject", "g"}}));
  }
  auto page =
      make<Page>(Json::object({{"id", "p"}, {"type", "Page"}, {"children", Json(std::move(children))}}));
  ObjIdMap map;
  // Collects every object by id first, because a reference may name an object that the traversal
  // reaches later. Resolving in the same pass could look up an id that is not in the map yet.
  page->traverse([&](Obj& object, Obj*) { map[object.id()] = object.shared_from_this(); });
  page->traverse([&](Obj& object, Obj*) { object.resolveRefs(map); });
  // Rendered once after the mirrors have their subject, so the loop times only drawing.
  page->update(surface.canvas);
  for (auto _ : state) {
    // Empties the buffer so that it holds one repaint rather than growing with every iteration.
    surface.context.clear();
    page->draw(surface.canvas);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RepaintMirrorsOfGroup)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace
