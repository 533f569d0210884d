// Edits over large documents: a thumbnail of a document's text, duplicating shapes, and one
// pointer-move transaction dragging a frame full of shapes with constraint resolution.
#include <benchmark/benchmark.h>

#include "document/edit/macros.h"
#include "document/edit/render_shapes.h"
#include "document/edit/shape_utils.h"
#include "document/file/document_text.h"
#include "document/shapes/page.h"
#include "model/store/transaction.h"
#include "testkit/scenes/edit_scenes.h"
#include "testkit/scenes/grid_page.h"

using namespace velmo;

namespace {

Page& firstPage(ObjectStore& store) { return *dynamic_cast<Page*>(store.root()->children().front().get()); }

// Goal (wasm): at most 60 ms for a 2,000-shape document: load the text aside, render, fit, draw.
void BM_ThumbnailOfDocumentText(benchmark::State& state) {
  const std::string text = gridDocumentText(static_cast<int>(state.range(0)), "Rectangle", true);
  for (auto _ : state) {
    auto store = std::make_unique<ObjectStore>(typeRegistry(), ObjectStoreHooks{}, documentLoadSteps());
    loadDocumentText(*store, text);
    FixedMetricsSurface surface;
    Page& page = firstPage(*store);
    benchmark::DoNotOptimize(
        renderShapesToCanvas(surface.canvas, {&page}, {.contentSize = std::nullopt}, nullptr));
  }
}
BENCHMARK(BM_ThumbnailOfDocumentText)->Arg(2000)->Unit(benchmark::kMillisecond);

// Goal: at most 50 ms for 1,000 shapes.
void BM_DuplicateShapes(benchmark::State& state) {
  auto store = gridDocument(static_cast<int>(state.range(0)), "Rectangle", true);
  std::vector<Shape*> shapes;
  for (const ObjPtr& child : firstPage(*store).children()) shapes.push_back(asShape(child.get()));
  for (auto _ : state) benchmark::DoNotOptimize(shapeUtils::duplicateShapes(*store, shapes));
}
BENCHMARK(BM_DuplicateShapes)->Arg(1000)->Unit(benchmark::kMillisecond);

// Goal (wasm): at most 8 ms for a frame of 1,000 children on a 10,000-shape page, constraints
// resolved over the page in the same transaction (taken back untimed after each move).
void BM_MoveFrameWithChildren(benchmark::State& state) {
  auto store = frameDocument(static_cast<int>(state.range(0)), 10000);
  FixedMetricsSurface surface;
  Page& page = firstPage(*store);
  page.update(surface.canvas);
  Shape* frame = asShape(store->getById("frame"));
  for (auto _ : state) {
    Transaction tx(*store);
    macro::moveShapes(tx, page, {frame}, 3, 2);
    macro::resolveAllConstraints(tx, page, surface.canvas);
    state.PauseTiming();
    tx.rollback();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MoveFrameWithChildren)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
