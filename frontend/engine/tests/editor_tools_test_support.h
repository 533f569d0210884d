#pragma once
// An editor with the application's standard tools, driven through its input router with
// positions in surface pixels (scale 1 and origin [0, 0] unless a test changes them).
#include <functional>
#include <string>

#include "editor/editor_options.h"
#include "editor_test_support.h"

namespace velmo::editor_test {

struct ToolsFixture {
  test::ServicesScope services;
  FakeSurface surface;
  std::unique_ptr<CanvasEditor> editor;

  // ratio: device pixels per layout pixel of the surface.
  explicit ToolsFixture(const std::string& children = "",
                        const std::function<void(EditorOptions&)>& adjust = {}, double ratio = 1) {
    surface.pixelRatio = ratio;
    EditorOptions options = defaultEditorOptions();
    options.keymap.clear();
    if (adjust) adjust(options);
    editor = std::make_unique<CanvasEditor>(surface, std::move(options));
    editor->loadFromText(docJson("null", children));
    editor->setOrigin(0, 0);
  }

  Shape* find(const std::string& id) { return asShape(editor->store().getById(id)); }
  Shape& shape(const std::string& id) {
    Shape* found = find(id);
    if (!found) throw std::runtime_error("no shape " + id);
    return *found;
  }
  ShapePtr ptr(const std::string& id) {
    return std::static_pointer_cast<Shape>(shape(id).shared_from_this());
  }
  std::string tool() const {
    Handler* active = editor->getActiveHandler();
    return active ? active->id() : "";
  }
  std::size_t undoEntries() { return editor->transform().undoHistory().size(); }
  std::size_t redoEntries() { return editor->transform().redoHistory().size(); }
  std::string lastActionName() {
    const auto& undo = editor->transform().undoHistory();
    return undo.empty() ? "" : (*undo.get())->name();
  }
  // The children of the page as saved, one JSON text.
  std::string pageChildren() {
    const Json saved = editor->saveToJSON();
    return writeJson(saved["children"][0]["children"]);
  }

  // Buttons held: primary 1, right 2, middle 4.
  static unsigned held(int button) { return button == 1 ? 4 : button == 2 ? 2 : 1; }
  unsigned down(double x, double y, unsigned modifiers = 0, int button = 0) {
    return editor->input().pointerDown({x, y, button, held(button), modifiers});
  }
  unsigned move(double x, double y, unsigned modifiers = 0, unsigned buttons = 1) {
    return editor->input().pointerMove({x, y, kNoButton, buttons, modifiers});
  }
  unsigned up(double x, double y, unsigned modifiers = 0, int button = 0) {
    return editor->input().pointerUp({x, y, button, 0, modifiers});
  }
  // A primary drag through the given points (the first is the press, the last the release).
  void drag(std::initializer_list<Point> points, unsigned modifiers = 0) {
    const Point* last = nullptr;
    for (const Point& p : points) {
      if (!last) {
        down(p.x, p.y, modifiers);
      } else {
        move(p.x, p.y, modifiers);
      }
      last = &p;
    }
    up(last->x, last->y, modifiers);
  }
  void click(double x, double y, unsigned modifiers = 0) {
    down(x, y, modifiers);
    up(x, y, modifiers);
  }
  unsigned key(const std::string& name, unsigned modifiers = 0) {
    CanvasKeyEvent event;
    event.key = name;
    event.code = name;
    setModifiers(event, modifiers);
    return editor->input().keyDown(event);
  }
};

}  // namespace velmo::editor_test
