// The file form's benchmark hooks for the wasm build (the native ones are in
// bench/document_file_bench.cpp): the large document's text, and repair timed alone.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bindings/export.h"
#include "bindings/js_text.h"
#include "core/json_parse.h"
#include "document/file/repair_document.h"
#include "document/shapes/register_types.h"
#include "model/object/type_registry.h"
#include "testkit/documents/bench_documents.h"

namespace {

emscripten::val benchDocument(int count) {
  return velmo::bindings::utf8ToJsString(velmo::benchDocumentText(count));
}

// Median milliseconds of `runs` repairs of a page of `count` objects whose parents are unset
// before each run (unsetting them is not timed).
double benchRepairParentless(int count, int runs) {
  velmo::startDocumentModel();
  velmo::ObjPtr root =
      velmo::typeRegistry().createFromJson(velmo::parseJson(velmo::parentlessDocumentText(count)));
  std::vector<double> times;
  for (int r = 0; r < runs; ++r) {
    root->traverse([](velmo::Obj& object, velmo::Obj*) { object.setParent(velmo::ObjRef()); });
    const auto start = std::chrono::steady_clock::now();
    velmo::repairDocument(*root);
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times.empty() ? 0 : times[times.size() / 2];
}

}  // namespace

VELMO_EXPORTS(document_probes) {
  velmo::bindings::exportFunction<&benchDocument>("benchDocument");
  velmo::bindings::exportFunction<&benchRepairParentless>("benchRepairParentless");
}
