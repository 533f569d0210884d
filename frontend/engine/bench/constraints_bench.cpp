// Constraint resolution at the end of an edit: a page of 10,000 plain shapes, and the same page
// with connectors whose routes are already in place (what a pointer move elsewhere finds).
#include <benchmark/benchmark.h>

#include "document/edit/macros.h"
#include "document/file/document_text.h"
#include "document/shapes/page.h"
#include "document/shapes/register_types.h"
#include "model/store/object_store.h"
#include "model/store/transaction.h"
#include "testkit/scenes/connector_grid.h"
#include "testkit/scenes/grid_page.h"

using namespace velmo;

namespace {

// Goals: 10,000 plain shapes at most 1 ms; with 500 connectors at most 5 ms.
void BM_ResolveAllConstraints(benchmark::State& state) {
  startDocumentModel();
  FixedMetricsSurface surface;
  ObjectStore store(typeRegistry(), {}, documentLoadSteps());
  loadDocumentText(store, connectorGridDocument(10'000, static_cast<int>(state.range(0))));
  Page& page = dynamic_cast<Page&>(*store.getById("p"));
  page.update(surface.canvas);
  {
    Transaction settle(store);
    macro::resolveAllConstraints(settle, page, surface.canvas);
  }
  page.update(surface.canvas);
  for (auto _ : state) {
    Transaction tx(store);
    benchmark::DoNotOptimize(macro::resolveAllConstraints(tx, page, surface.canvas));
    if (!tx.empty()) tx.rollback();
  }
}
BENCHMARK(BM_ResolveAllConstraints)->Arg(0)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
