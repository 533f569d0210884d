#pragma once
// An editor at scale 1 (surface pixels are document units) whose selected shapes are driven
// through the registered manipulators, press, moves, release, as the select tool drives them.
#include <cmath>
#include <string>
#include <vector>

#include "editor/controllers/manipulator_registry.h"
#include "editor_test_support.h"
#include "model/geometry/geometry.h"

namespace velmo::editor_test {

// Every number in a record is finite (a non-finite one would be written as null).
inline void expectFiniteNumbers(const Json& value, const std::string& where = "") {
  if (value.isNumber()) {
    EXPECT_TRUE(std::isfinite(value.asNumber())) << where;
  } else if (value.isArray()) {
    for (std::size_t i = 0; i < value.asArray().size(); ++i)
      expectFiniteNumbers(value.asArray()[i], where + "[" + std::to_string(i) + "]");
  } else if (value.isObject()) {
    for (const auto& [key, inner] : value.asObject()) expectFiniteNumbers(inner, where + "." + key);
  }
}

struct ControllerFixture : EditorFixture {
  explicit ControllerFixture(const std::string& children) {
    load(docJson("null", children));
    editor->setScale(1);
    editor->setOrigin(0, 0);
  }

  void select(const std::vector<std::string>& ids) {
    ShapeList list;
    for (const std::string& id : ids) list.push_back(ptr(id));
    editor->selection().select(list);
  }
  // The shape the select tool hands over: the one selected shape, or the page for several.
  Shape& target() {
    const ShapeList& selected = editor->selection().getShapes();
    if (selected.size() == 1) return *selected.front();
    return *editor->getCurrentPage();
  }
  Manipulator& manipulator() {
    Manipulator* m =
        manipulatorRegistry().get(editor->selection().size() == 1 ? target().type() : "selections");
    if (!m) throw std::runtime_error("no manipulator");
    return *m;
  }
  static CanvasPointerEvent at(const Point& p, bool shift = false) {
    CanvasPointerEvent event;
    event.x = p.x;
    event.y = p.y;
    event.shiftDown = shift;
    event.leftButtonDown = true;
    return event;
  }
  bool press(const Point& p, bool shift = false) {
    return manipulator().pointerDown(*editor, target(), at(p, shift));
  }
  void move(const Point& p, bool shift = false) {
    manipulator().pointerMove(*editor, target(), at(p, shift));
  }
  void release(const Point& p, bool shift = false) {
    manipulator().pointerUp(*editor, target(), at(p, shift));
  }
  void escape() {
    CanvasKeyEvent event;
    event.key = event.code = "Escape";
    manipulator().keyDown(*editor, target(), event);
  }
  // Press at from, move to `to` in `steps` equal steps, release there. Returns whether the press
  // was taken.
  bool drag(const Point& from, const Point& to, bool shift = false, int steps = 3) {
    if (!press(from, shift)) return false;
    for (int i = 1; i <= steps; ++i) {
      const double t = static_cast<double>(i) / steps;
      move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, shift);
    }
    release(to, shift);
    return true;
  }

  std::string text() const { return editor->saveToText(); }
  std::size_t undoEntries() const { return editor->transform().undoHistory().size(); }
  // The shape's box [left, top, width, height].
  std::vector<double> box(const std::string& id) {
    const Shape& s = shape(id);
    return {s.left(), s.top(), s.width(), s.height()};
  }
  void expectFinite() { expectFiniteNumbers(editor->saveToJSON(), "doc"); }
};

inline void expectBox(const std::vector<double>& actual, const std::vector<double>& expected,
                      const std::string& what, double tolerance = 1e-6) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " [" << i << "]";
}

}  // namespace velmo::editor_test
