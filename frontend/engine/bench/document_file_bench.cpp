// The file form's costs on a large document: text to an indexed document, the document to text,
// and repair of a page of 50,000 objects whose records name no parent.
#include <benchmark/benchmark.h>

#include <string>

#include "core/json_parse.h"
#include "document/file/document_text.h"
#include "document/file/repair_document.h"
#include "document/shapes/register_types.h"
#include "model/object/type_registry.h"
#include "model/store/object_store.h"

namespace {

using namespace velmo;

// A document of one page with `count` shapes of the four box kinds, each with a position, a size,
// a name, a colour on every other one and a one-line text (the same scene as
// document_file_bench.mjs builds for the wasm module).
std::string sceneText(int count) {
  static const char* kinds[] = {"Rectangle", "Ellipse", "Text", "Box"};
  std::string text =
      R"({"id":"doc","type":"Doc","parent":null,"children":[{"id":"page","type":"Page","parent":"doc","children":[)";
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    if (i) text += ",";
    text +=
        R"({"id":"s)" + n + R"(","type":")" + kinds[i % 4] + R"(","parent":"page","name":"Shape )" + n +
        R"(","left":)" + std::to_string((i % 100) * 30) + R"(.5,"top":)" + std::to_string(i / 100 * 20) +
        R"(.25,"width":25,"height":15)" + (i % 2 ? R"(,"fillColor":"#ff0000")" : "") +
        R"(,"text":{"type":"doc","content":[{"type":"paragraph","attrs":{"textAlign":"center"},"content":[{"type":"text","text":"Label )" +
        n + R"("}]}]}})";
  }
  return text + R"(],"enable":false}]})";
}

void BM_OpenDocumentText(benchmark::State& state) {
  startDocumentModel();
  const std::string text = sceneText(static_cast<int>(state.range(0)));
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
  loadDocumentText(store, sceneText(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(saveDocumentText(store));
}
BENCHMARK(BM_SaveDocumentText)->Arg(10000)->Unit(benchmark::kMillisecond);

// Repair alone, on a tree whose parents are all unset again before each run.
void BM_RepairParentlessObjects(benchmark::State& state) {
  startDocumentModel();
  std::string text = R"({"id":"doc","type":"Doc","children":[{"id":"page","type":"Page","children":[)";
  for (int i = 0; i < state.range(0); ++i)
    text += (i ? "," : "") + std::string(R"({"id":"b)") + std::to_string(i) + R"(","type":"Box"})";
  ObjPtr root = typeRegistry().createFromJson(parseJson(text + "]}]}"));
  for (auto _ : state) {
    state.PauseTiming();
    root->traverse([](Obj& object, Obj*) { object.setParent(ObjRef()); });
    state.ResumeTiming();
    repairDocument(*root);
  }
}
BENCHMARK(BM_RepairParentlessObjects)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
