// Benchmark hook of bench/history_memory.mjs: the heap an edit history keeps after freehand-like
// strokes, measured inside the wasm module. Each stroke is an action that creates a shape of
// `type`, then one transaction per pointer move assigning the whole point list so far to `field`.
#include <emscripten/val.h>

#include <malloc.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "bindings/export.h"
#include "core/json.h"
#include "document/shapes/register_types.h"
#include "model/object/type_registry.h"
#include "model/store/edit_history.h"
#include "model/store/object_store.h"

namespace {

using namespace velmo;

double heapInUse() { return static_cast<double>(mallinfo().uordblks); }

// { historyBytes, documentBytes, wasmMemoryBytes } after the strokes.
emscripten::val benchHistoryMemory(const std::string& type, const std::string& field, int strokes,
                                   int points) {
  startDocumentModel();
  ObjectStore store(typeRegistry());
  store.fromJSON(Json(JsonObject{{"id", "doc"}, {"type", "Doc"}}));
  Obj& page = *store.root()->children().at(0);
  EditHistory& history = store.history();
  const double start = heapInUse();
  for (int s = 0; s < strokes; ++s) {
    history.startAction("insert");
    ObjPtr stroke = typeRegistry().createFromJson(Json(JsonObject{{"type", type}}));
    if (!stroke) throw std::invalid_argument("No such type: " + type);
    history.transact([&](Transaction& t) {
      t.appendObj(*stroke);
      t.insertChild(page, *stroke);
    });
    JsonArray path;
    for (int p = 0; p < points; ++p) {
      path.push_back(Json::array({s * 10.0 + p * 0.5, p * 0.25}));
      history.transact([&](Transaction& t) {
        if (!t.assign(*stroke, field, Json(path))) throw std::invalid_argument("No such field: " + field);
      });
    }
    history.endAction();
  }
  const double withHistory = heapInUse();
  history.clear();
  const double documentOnly = heapInUse();
  emscripten::val result = emscripten::val::object();
  result.set("historyBytes", withHistory - documentOnly);
  result.set("documentBytes", documentOnly - start);
  result.set("wasmMemoryBytes", emscripten::val::module_property("HEAP8")["length"]);
  return result;
}

}  // namespace

VELMO_EXPORTS(history_bench_hooks) {
  velmo::bindings::exportFunction<&benchHistoryMemory>("benchHistoryMemory");
}
