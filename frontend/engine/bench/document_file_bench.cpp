// The file form's costs on a large document: text to an indexed document, the document to text,
// and repair of a page of 50,000 objects whose records name no parent. The wasm figures come from
// document_file_bench.mjs over the same texts (testkit/documents).
#include <benchmark/benchmark.h>

#include <string>

#include "core/json_parse.h"
#include "document/file/document_text.h"
#include "document/file/repair_document.h"
#include "document/shapes/register_types.h"
#include "model/object/type_registry.h"
#include "model/store/object_store.h"
#include "testkit/documents/bench_documents.h"

namespace {

using namespace velmo;

void BM_OpenDocumentText(benchmark::State& state) {
  startDocumentModel();
  const std::string text = benchDocumentText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ObjectStore store(typeRegistry(), {}, documentLoadSteps());
    loadDocumentText(store, text);
    benchmark::DoNotOptimize(store.indexSize());
  }
  state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_OpenDocumentText)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SaveDocumentText(benchmark::State& state) {
  startDocumentModel();
  ObjectStore store(typeRegistry(), {}, documentLoadSteps());
  loadDocumentText(store, benchDocumentText(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(saveDocumentText(store));
}
BENCHMARK(BM_SaveDocumentText)->Arg(10000)->Unit(benchmark::kMillisecond);

// Repair alone, on a tree whose parents are all unset again before each run.
void BM_RepairParentlessObjects(benchmark::State& state) {
  startDocumentModel();
  ObjPtr root =
      typeRegistry().createFromJson(parseJson(parentlessDocumentText(static_cast<int>(state.range(0)))));
  for (auto _ : state) {
    state.PauseTiming();
    root->traverse([](Obj& object, Obj*) { object.setParent(ObjRef()); });
    state.ResumeTiming();
    repairDocument(*root);
  }
}
BENCHMARK(BM_RepairParentlessObjects)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
