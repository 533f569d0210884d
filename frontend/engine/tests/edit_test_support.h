#pragma once
// Documents for the macro-edit, copy and thumbnail tests: a store loaded from the children of
// one page, the shapes rendered on a recording canvas, and edits run as one transaction each.
#include <functional>
#include <memory>
#include <string>

#include "core/js_number.h"
#include "core/json_write.h"
#include "document/file/document_text.h"
#include "document/shapes/doc.h"
#include "document/shapes/page.h"
#include "document/shapes/register_types.h"
#include "graphics_recording_fixture.h"
#include "model/store/edit_history.h"
#include "model/store/object_store.h"
#include "shapes_test_support.h"

namespace velmo::edit_test {

struct EditDocument {
  std::unique_ptr<ObjectStore> store;
  test::RecordingCanvas surface;

  // A document of one page "p" holding the given child records (a JSON list's inside).
  explicit EditDocument(const std::string& children) {
    startDocumentModel();
    store = std::make_unique<ObjectStore>(typeRegistry(), ObjectStoreHooks{}, documentLoadSteps());
    loadDocumentText(*store, R"({"id":"doc","type":"Doc","children":[{"id":"p","type":"Page","children":[)" +
                                 children + "]}]}");
    page().update(surface.canvas);
  }

  Doc& doc() const { return *dynamic_cast<Doc*>(store->root()); }
  Page& page() const { return *dynamic_cast<Page*>(store->getById("p")); }
  Shape& shape(const std::string& id) const {
    Shape* found = asShape(store->getById(id));
    if (!found) throw std::runtime_error("no shape " + id);
    return *found;
  }
  template <class T>
  T& as(const std::string& id) const {
    return dynamic_cast<T&>(shape(id));
  }
  Canvas& canvas() { return surface.canvas; }

  // Runs edit as one action; returns what the edit returned.
  bool edit(const std::function<bool(Transaction&)>& edit) {
    bool changed = false;
    store->history().startAction("test");
    store->history().transact([&](Transaction& tx) { changed = edit(tx); });
    store->history().endAction();
    return changed;
  }

  // Ids of an object's children, joined by spaces.
  std::string children(const std::string& id) const {
    std::string joined;
    for (const ObjPtr& child : store->getById(id)->children())
      joined += (joined.empty() ? "" : " ") + child->id();
    return joined;
  }
  std::string field(const std::string& id, const std::string& key) const {
    return writeJson(*store->getById(id)->getField(key));
  }
};

// A rectangle record.
inline std::string rect(const std::string& id, double left, double top, double width, double height,
                        const std::string& extra = "") {
  return R"({"id":")" + id + R"(","type":"Rectangle","left":)" + jsNumberToString(left) + R"(,"top":)" +
         jsNumberToString(top) + R"(,"width":)" + jsNumberToString(width) + R"(,"height":)" +
         jsNumberToString(height) + extra + "}";
}

}  // namespace velmo::edit_test
