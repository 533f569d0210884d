// Editing an open document from the web view: field updates in named actions, undo and redo, the
// objects' versions for the React binding, and the history's events. Every change goes through the
// document's edit history (one transaction per call), so it is undoable and heard by listeners.
#include <emscripten/val.h>

#include <stdexcept>
#include <string>

#include "bindings/document_table.h"
#include "bindings/event_binding.h"
#include "bindings/export.h"
#include "bindings/js_text.h"
#include "core/json_parse.h"
#include "core/json_write.h"
#include "model/store/edit_history.h"

namespace velmo {
namespace {

using emscripten::val;

EditHistory& historyOf(int handle) { return bindings::documentOf(handle)->store.history(); }

// Assigns the fields of `fields` (a plain object) to the object `id` in one transaction. A key the
// object does not have is refused before anything changes.
void documentUpdate(int handle, const std::string& id, const val& fields) {
  auto document = bindings::documentOf(handle);
  Obj* object = document->store.getById(id);
  if (!object || !document->store.has(*object)) throw std::runtime_error("No such object: " + id);
  Json record = parseJson(bindings::jsStringToUtf8(val::global("JSON").call<val>("stringify", fields)));
  if (!record.isObject()) throw std::invalid_argument("Fields must be an object");
  for (const auto& [key, value] : record.asObject()) {
    if (key == "id" || key == "type" || key == "parent" || key == "children" ||
        !object->fieldTable().find(key)) {
      throw std::invalid_argument("Not a field of " + object->type() + ": " + key);
    }
  }
  document->store.history().transact([&](Transaction& transaction) {
    for (auto& [key, value] : record.asObject()) transaction.assign(*object, key, value);
  });
}

void documentStartAction(int handle, const std::string& name) { historyOf(handle).startAction(name); }
void documentEndAction(int handle) { historyOf(handle).endAction(); }
void documentCancelAction(int handle) { historyOf(handle).cancelAction(); }

bool documentUndo(int handle) {
  auto document = bindings::documentOf(handle);
  return document->store.history().undo();
}

bool documentRedo(int handle) {
  auto document = bindings::documentOf(handle);
  return document->store.history().redo();
}

// The object's version (it moves with every change of the object), or null when the document has
// no such object.
val documentObjectVersion(int handle, const std::string& id) {
  auto document = bindings::documentOf(handle);
  const Obj* object = document->store.getById(id);
  if (!object || !document->store.has(*object)) return val::null();
  return val(static_cast<double>(object->version()));
}

template <class T>
EventEmitter<T>& historyEvent(int handle, EventEmitter<T> EditHistory::*emitter) {
  return historyOf(handle).*emitter;
}

val transactionPayload(const Transaction& transaction) {
  return bindings::frozenJsonValue(writeJson(Json(JsonObject{{"mutations", transaction.toJSON()}})));
}

val actionPayload(const EditAction& action) { return bindings::frozenJsonValue(writeJson(action.toJSON())); }

}  // namespace
}  // namespace velmo

VELMO_EXPORTS(document_edits) {
  using namespace velmo;
  using bindings::exportEvent;
  using bindings::exportFunction;
  exportFunction<&documentUpdate>("documentUpdate");
  exportFunction<&documentStartAction>("documentStartAction");
  exportFunction<&documentEndAction>("documentEndAction");
  exportFunction<&documentCancelAction>("documentCancelAction");
  exportFunction<&documentUndo>("documentUndo");
  exportFunction<&documentRedo>("documentRedo");
  exportFunction<&documentObjectVersion>("documentObjectVersion");
  exportEvent<Transaction>(
      "transaction", [](int handle) -> auto& { return historyEvent(handle, &EditHistory::onTransaction); },
      transactionPayload);
  exportEvent<EditAction>(
      "action", [](int handle) -> auto& { return historyEvent(handle, &EditHistory::onAction); },
      actionPayload);
  exportEvent<EditAction>(
      "undo", [](int handle) -> auto& { return historyEvent(handle, &EditHistory::onUndo); }, actionPayload);
  exportEvent<EditAction>(
      "redo", [](int handle) -> auto& { return historyEvent(handle, &EditHistory::onRedo); }, actionPayload);
}
