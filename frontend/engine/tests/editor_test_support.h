/*
 * Builds a real canvas editor over a surface that draws nothing and keeps a record instead. A test
 * writes its document as JSON text with the helpers, loads it through the fixture and then drives
 * the editor. What the editor does to its surface ends up in the surface's counters, lists and
 * recording contexts, while the document is read back by shape id. The JSON helpers join text as
 * it is, so ids and extra fields must already be valid inside JSON.
 */
#pragma once
// An editor over a surface that records what is drawn, with documents written as JSON text.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/json_parse.h"
#include "core/json_write.h"
#include "editor/canvas_editor.h"
#include "graphics/context/recording_context.h"
#include "model/object/type_registry.h"
#include "shapes_test_support.h"

namespace velmo::editor_test {

class FakeSurface : public EditorSurface {
 public:
  struct Resize {
    int pixelWidth, pixelHeight;
    double layoutWidth, layoutHeight;
  };

  // Ratio and host size are plain fields, so a test can change what the editor is told about its
  // surroundings.
  double pixelRatio = 1;
  Size host{800, 600};
  RecordingContext screenContext;
  RecordingContext layerContext;
  RecordingContext aboveContext;
  int screenClears = 0;
  int aboveClears = 0;
  bool aboveHeld = false;  // cleared and not released since
  std::vector<Resize> resizes;
  std::vector<std::string> cursors;
  std::vector<std::string> opacities;
  int frameRequests = 0;
  int presented = 0;

  // Two different handles, so a recorded image draw tells which of the layers it came from.
  static constexpr int kLayerImage = 77;
  static constexpr int kAboveImage = 78;

  double ratio() const override { return pixelRatio; }
  Size hostSize() const override { return host; }
  void resize(int pixelWidth, int pixelHeight, double layoutWidth, double layoutHeight) override {
    resizes.push_back({pixelWidth, pixelHeight, layoutWidth, layoutHeight});
  }
  void setCursor(const std::string& cursor) override { cursors.push_back(cursor); }
  void setOpacity(const std::string& opacity) override { opacities.push_back(opacity); }
  void focus() override {}
  void requestFrame() override { ++frameRequests; }
  DrawingContext& screen() override { return screenContext; }
  void clearScreen() override { ++screenClears; }
  DrawingContext& pageLayer() override { return layerContext; }
  ImageHandle pageLayerImage() override { return ImageHandle{kLayerImage}; }
  DrawingContext& aboveLayer() override { return aboveContext; }
  ImageHandle aboveLayerImage() override { return ImageHandle{kAboveImage}; }
  void clearAboveLayer() override {
    ++aboveClears;
    aboveHeld = true;
  }
  void releaseAboveLayer() override { aboveHeld = false; }
  void present() override { ++presented; }
};

// A document of one page with the given size (JSON text or "null") and children records.
inline std::string docJson(const std::string& size, const std::string& children,
                           const std::string& pageId = "p1") {
  // `children` is put inside the array unchanged: several records need commas between them, and an
  // empty string gives a page without children.
  return R"({"id":"doc","type":"Doc","children":[{"id":")" + pageId +
         R"(","type":"Page","name":"Page 1","size":)" + size + R"(,"children":[)" + children + "]}]}";
}

// `extra` follows the last field directly, so it has to start with its own comma, as in
// `,"rotate":90`.
inline std::string rect(const std::string& id, double left, double top, double width = 100,
                        double height = 100, const std::string& extra = "") {
  return R"({"id":")" + id + R"(","type":"Rectangle","left":)" + RecordingContext::number(left) +
         R"(,"top":)" + RecordingContext::number(top) + R"(,"width":)" + RecordingContext::number(width) +
         R"(,"height":)" + RecordingContext::number(height) + extra + "}";
}

// The member order matters: the editor is built on `surface`, and members are destroyed in
// reverse, so the editor goes first while the surface and the services still exist.
struct EditorFixture {
  test::ServicesScope services;
  FakeSurface surface;
  std::unique_ptr<CanvasEditor> editor;

  EditorFixture() {
    editor = std::make_unique<CanvasEditor>(surface);
    editor->fit();
  }

  // Through the document file form, as the web page loads.
  void load(const std::string& text) { editor->loadFromText(text); }

  // Throws on an unknown id or an object that is not a shape, so a mistyped id fails with its name
  // in the message.
  Shape& shape(const std::string& id) {
    Shape* found = asShape(editor->store().getById(id));
    if (!found) throw std::runtime_error("no shape " + id);
    return *found;
  }
  // The cast is not checked, unlike in `shape`, so the id must belong to a shape.
  ShapePtr ptr(const std::string& id) {
    return std::static_pointer_cast<Shape>(editor->store().getPtrById(id));
  }

  // One action "edit" of one transaction.
  void edit(const std::function<void(Transaction&)>& fn) {
    // The transaction has to run between start and end; that is what makes it a single undo entry
    // under this name.
    editor->transform().startAction("edit");
    editor->transform().transact(fn);
    editor->transform().endAction();
  }

  // Removes a shape from its parent and the store, as one action.
  void remove(const std::string& id) {
    edit([&](Transaction& t) {
      Shape& s = shape(id);
      // The shape is unhooked first, while its parent can still be read from it, and only then
      // deleted from the store.
      t.removeChild(*s.parentObject(), s);
      t.deleteObj(s);
    });
  }

  std::vector<std::string> pageIds() const {
    std::vector<std::string> ids;
    for (const auto& page : editor->getPages()) ids.push_back(page->id());
    return ids;
  }
};

// Stands in for the web layer's key grammar: "mod" is the control key, as on Linux.
inline std::string ctrlForMod(std::string_view descriptor) {
  std::string text(descriptor);
  // Replaces just the three letters and keeps the dash, so "mod-z" becomes "ctrl-z". A "mod-" that
  // is not at the start stays as it is.
  if (text.rfind("mod-", 0) == 0) text.replace(0, 3, "ctrl");
  return text;
}

inline std::vector<std::string> idsOf(const ShapeList& list) {
  std::vector<std::string> ids;
  for (const ShapePtr& shape : list) ids.push_back(shape->id());
  return ids;
}

}  // namespace velmo::editor_test
