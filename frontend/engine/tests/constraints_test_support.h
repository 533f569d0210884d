#pragma once
// A one-page document in a store, an open transaction on it and a canvas that measures text
// (0.6 × the font size per character): what the constraint tests apply records to.
#include <memory>
#include <string>

#include "core/json_parse.h"
#include "document/edit/macros.h"
#include "document/file/document_text.h"
#include "document/shapes/page.h"
#include "graphics_recording_fixture.h"
#include "model/store/object_store.h"
#include "model/store/transaction.h"
#include "shapes_test_support.h"

namespace velmo::test {

struct ConstraintScene {
  RecordingCanvas surface;
  ObjectStore store{typeRegistry(), {}, documentLoadSteps()};
  std::unique_ptr<Transaction> tx;

  // shapes: the page's children records, comma separated.
  explicit ConstraintScene(const std::string& shapes) {
    startDocumentModel();
    loadDocumentText(
        store,
        R"({"id":"doc","type":"Doc","children":[{"id":"page","type":"Page","children":[)" + shapes + "]}]}");
    tx = std::make_unique<Transaction>(store);
  }

  Page& page() { return dynamic_cast<Page&>(*store.getById("page")); }
  Shape& shape(const std::string& id) {
    Shape* found = asShape(store.getById(id));
    if (!found) throw std::runtime_error("no shape " + id);
    return *found;
  }
  // Renders every shape once, so outlines exist.
  void render() { page().update(surface.canvas); }
  bool resolve(const std::string& id) {
    return macro::resolveShapeConstraints(*tx, page(), shape(id), surface.canvas);
  }
  bool resolveAll(int passes = 3) {
    return macro::resolveAllConstraints(*tx, page(), surface.canvas, passes);
  }
  // [left, top, width, height] of a shape.
  std::vector<double> box(const std::string& id) {
    Shape& s = shape(id);
    return {s.left(), s.top(), s.width(), s.height()};
  }
};

// A rectangle record; extra keys (with a leading comma) are appended.
inline std::string rectangle(const std::string& id, double left, double top, double width, double height,
                             const std::string& extra = "", const std::string& children = "") {
  std::string record = R"({"id":")" + id + R"(","type":"Rectangle","left":)" + std::to_string(left) +
                       R"(,"top":)" + std::to_string(top) + R"(,"width":)" + std::to_string(width) +
                       R"(,"height":)" + std::to_string(height) + extra;
  if (!children.empty()) record += R"(,"children":[)" + children + "]";
  return record + "}";
}

}  // namespace velmo::test
