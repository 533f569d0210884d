// The clipboard codec on a page of 10,000 box shapes with text: writing them as the clipboard's
// text, and reading that text back into new unattached shapes (lenient Base64, UTF-8, JSON, the
// record checks and the copies with their links).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "document/edit/copy_shapes.h"
#include "document/file/document_text.h"
#include "document/shapes/page.h"
#include "document/shapes/register_types.h"
#include "editor/clipboard/shape_clipboard.h"
#include "model/object/type_registry.h"
#include "model/store/object_store.h"
#include "testkit/documents/bench_documents.h"

namespace {

using namespace velmo;

struct BenchPage {
  ObjectStore store{typeRegistry(), {}, documentLoadSteps()};
  std::vector<Shape*> shapes;

  explicit BenchPage(int count) {
    loadDocumentText(store, benchDocumentText(count));
    Obj* page = store.root()->children().at(0).get();
    for (const ObjPtr& child : page->children()) shapes.push_back(asShape(child.get()));
  }
};

void BM_ClipboardEncodeShapes(benchmark::State& state) {
  startDocumentModel();
  BenchPage page(static_cast<int>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto entry = clipboardWriteEntry({page.shapes, ""});
    bytes = entry->data.size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_ClipboardEncodeShapes)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ClipboardDecodeShapes(benchmark::State& state) {
  startDocumentModel();
  BenchPage page(static_cast<int>(state.range(0)));
  const std::vector<ClipboardItem> items{{*clipboardWriteEntry({page.shapes, ""})}};
  for (auto _ : state) {
    const auto result = readClipboardItems(page.store, items, collectReferencedObjects);
    if (!result.objs || result.objs->size() != page.shapes.size()) {
      state.SkipWithError("shapes lost");
      break;
    }
    benchmark::DoNotOptimize(result.objs->data());
  }
  state.counters["MB"] = static_cast<double>(items[0][0].data.size()) / 1e6;
}
BENCHMARK(BM_ClipboardDecodeShapes)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
