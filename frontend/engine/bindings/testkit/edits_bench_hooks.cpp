// Benchmark hooks of bench/edits_bench.mjs: the native edit benchmarks (bench/edits_bench.cpp)
// inside the wasm module, timed around the work only.
#include <emscripten.h>

#include <memory>

#include "bindings/export.h"
#include "document/edit/macros.h"
#include "document/edit/render_shapes.h"
#include "document/edit/shape_utils.h"
#include "document/file/document_text.h"
#include "document/shapes/page.h"
#include "model/store/transaction.h"
#include "testkit/scenes/edit_scenes.h"
#include "testkit/scenes/grid_page.h"

namespace {

using namespace velmo;

Page& firstPage(ObjectStore& store) { return *dynamic_cast<Page*>(store.root()->children().front().get()); }

// Milliseconds per thumbnail of the text of a `count`-shape document (load aside, render, draw
// into a command buffer).
double benchThumbnailOfDocumentText(int count, int iterations) {
  const std::string text = gridDocumentText(count, "Rectangle", true);
  const double start = emscripten_get_now();
  for (int i = 0; i < iterations; ++i) {
    ObjectStore store(typeRegistry(), {}, documentLoadSteps());
    loadDocumentText(store, text);
    FixedMetricsSurface surface;
    Page& page = firstPage(store);
    renderShapesToCanvas(surface.canvas, {&page}, {.contentSize = std::nullopt}, nullptr);
  }
  return (emscripten_get_now() - start) / iterations;
}

// Milliseconds per duplication of `count` shapes.
double benchDuplicateShapes(int count, int iterations) {
  auto store = gridDocument(count, "Rectangle", true);
  std::vector<Shape*> shapes;
  for (const ObjPtr& child : firstPage(*store).children()) shapes.push_back(asShape(child.get()));
  std::size_t made = 0;
  const double start = emscripten_get_now();
  for (int i = 0; i < iterations; ++i) made += shapeUtils::duplicateShapes(*store, shapes)->size();
  const double elapsed = emscripten_get_now() - start;
  return made == static_cast<std::size_t>(count) * iterations ? elapsed / iterations : -1;
}

// Milliseconds per move of a frame holding `children` of `total` shapes, constraints resolved
// over the page; each move is taken back untimed.
double benchMoveFrameWithChildren(int children, int total, int iterations) {
  auto store = frameDocument(children, total);
  FixedMetricsSurface surface;
  Page& page = firstPage(*store);
  page.update(surface.canvas);
  Shape* frame = asShape(store->getById("frame"));
  double elapsed = 0;
  for (int i = 0; i < iterations; ++i) {
    Transaction tx(*store);
    const double start = emscripten_get_now();
    macro::moveShapes(tx, page, {frame}, 3, 2);
    macro::resolveAllConstraints(tx, page, surface.canvas);
    elapsed += emscripten_get_now() - start;
    tx.rollback();
  }
  return elapsed / iterations;
}

}  // namespace

VELMO_EXPORTS(edits_bench_hooks) {
  velmo::bindings::exportFunction<&benchThumbnailOfDocumentText>("benchThumbnailOfDocumentText");
  velmo::bindings::exportFunction<&benchDuplicateShapes>("benchDuplicateShapes");
  velmo::bindings::exportFunction<&benchMoveFrameWithChildren>("benchMoveFrameWithChildren");
}
