// Benchmark hook of bench/constraints_bench.mjs: the native constraint benchmark
// (bench/constraints_bench.cpp) inside the wasm module, timed around the loop only.
#include <emscripten.h>

#include "bindings/export.h"
#include "document/edit/macros.h"
#include "document/file/document_text.h"
#include "document/shapes/page.h"
#include "document/shapes/register_types.h"
#include "model/store/object_store.h"
#include "model/store/transaction.h"
#include "testkit/scenes/connector_grid.h"
#include "testkit/scenes/grid_page.h"

namespace {

using namespace velmo;

// Milliseconds per resolveAllConstraints over `shapes` rectangles and `connectors` settled
// connectors (the mean of `iterations`).
double benchResolveAllConstraints(int shapes, int connectors, int iterations) {
  startDocumentModel();
  FixedMetricsSurface surface;
  ObjectStore store(typeRegistry(), {}, documentLoadSteps());
  loadDocumentText(store, connectorGridDocument(shapes, connectors));
  Page& page = dynamic_cast<Page&>(*store.getById("p"));
  page.update(surface.canvas);
  {
    Transaction settle(store);
    macro::resolveAllConstraints(settle, page, surface.canvas);
  }
  page.update(surface.canvas);
  const double start = emscripten_get_now();
  for (int i = 0; i < iterations; ++i) {
    Transaction tx(store);
    macro::resolveAllConstraints(tx, page, surface.canvas);
    if (!tx.empty()) tx.rollback();
  }
  return (emscripten_get_now() - start) / iterations;
}

}  // namespace

VELMO_EXPORTS(constraints_bench_hooks) {
  velmo::bindings::exportFunction<&benchResolveAllConstraints>("benchResolveAllConstraints");
}
