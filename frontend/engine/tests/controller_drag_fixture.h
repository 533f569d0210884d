#pragma once
// An editor at scale 1 (surface pixels are document units) with a manipulator of the controllers
// under test, driven press, move, release as the select tool would, and the document's saved text
// to compare before and after.
#include <cmath>
#include <cstdio>
#include <vector>
#include <string>

#include "core/json_parse.h"
#include "document/shapes/path_shape.h"
#include "editor/controllers/manipulator.h"
#include "editor_test_support.h"
#include "model/geometry/geometry.h"

namespace velmo::editor_test {

inline std::string pointList(const Path& points) {
  std::string text = "[";
  for (std::size_t i = 0; i < points.size(); ++i) {
    text += (i ? ",[" : "[") + RecordingContext::number(points[i].x) + "," +
            RecordingContext::number(points[i].y) + "]";
  }
  return text + "]";
}

// A Line (or another path type) record with its box from its points.
inline std::string pathRecord(const std::string& id, const Path& points, const std::string& extra = "",
                              const std::string& type = "Line") {
  const Rect box = geometry::boundingRect(points);
  return R"({"id":")" + id + R"(","type":")" + type + R"(","path":)" + pointList(points) +
         ",\"left\":" + RecordingContext::number(box.p1.x) +
         ",\"top\":" + RecordingContext::number(box.p1.y) +
         ",\"width\":" + RecordingContext::number(box.p2.x - box.p1.x) +
         ",\"height\":" + RecordingContext::number(box.p2.y - box.p1.y) + extra + "}";
}

struct DragFixture : EditorFixture {
  Manipulator manipulator;

  explicit DragFixture(const std::string& children) {
    load(docJson("null", children));
    editor->setScale(1);
    editor->setOrigin(0, 0);
  }

  void select(const std::string& id) { editor->selection().select({ptr(id)}); }
  std::string text() const { return editor->saveToText(); }
  std::size_t undoEntries() const { return editor->transform().undoHistory().size(); }
  // The name of the last recorded action, or "".
  std::string lastAction() const {
    const auto* top = editor->transform().undoHistory().get();
    return top ? (*top)->name() : "";
  }

  static CanvasPointerEvent at(const Point& p, bool shift = false) {
    CanvasPointerEvent event;
    event.x = p.x;
    event.y = p.y;
    event.shiftDown = shift;
    event.leftButtonDown = true;
    return event;
  }
  bool press(const std::string& id, const Point& p, bool shift = false) {
    return manipulator.pointerDown(*editor, shape(id), at(p, shift));
  }
  void move(const std::string& id, const Point& p, bool shift = false) {
    manipulator.pointerMove(*editor, shape(id), at(p, shift));
  }
  void release(const std::string& id, const Point& p) { manipulator.pointerUp(*editor, shape(id), at(p)); }
  void escape(const std::string& id) {
    CanvasKeyEvent event;
    event.key = event.code = "Escape";
    manipulator.keyDown(*editor, shape(id), event);
  }
  // Press at from, move through the points, release at the last.
  void drag(const std::string& id, const Point& from, const std::vector<Point>& through, bool shift = false) {
    press(id, from, shift);
    for (const Point& p : through) move(id, p, shift);
    release(id, through.empty() ? from : through.back());
  }

  // Draws the manipulator's handles for the shape; the centres of the circles drawn (each traced
  // in curves from the left end of its horizontal diameter, 4 pixels from the centre), in drawing order.
  std::vector<Point> drawnCircles(const std::string& id) {
    RecordingContext& screen = surface.screenContext;
    screen.calls.clear();
    manipulator.draw(*editor, shape(id));
    std::vector<Point> centres;
    for (std::size_t i = 0; i + 1 < screen.calls.size(); ++i) {
      double x = 0, y = 0;
      if (screen.calls[i + 1].rfind("bezierCurveTo ", 0) == 0 &&
          std::sscanf(screen.calls[i].c_str(), "moveTo %lf %lf", &x, &y) == 2)
        centres.push_back({x + 4, y});
    }
    return centres;
  }

  Json record(const std::string& id) { return shape(id).toJSON(); }
  Path pathOf(const std::string& id) { return pointsOf(record(id).get("path")); }
};

// Every number in the saved document is finite: the writer would have written a non-finite one
// as null, so no null may stand where a number belongs either.
inline void expectOnlyFiniteNumbers(const Json& value, const std::string& where = "") {
  if (value.isNumber()) {
    EXPECT_TRUE(std::isfinite(value.asNumber())) << where;
  } else if (value.isArray()) {
    for (std::size_t i = 0; i < value.asArray().size(); ++i) {
      EXPECT_FALSE(value.asArray()[i].isNull()) << where << "[" << i << "]";
      expectOnlyFiniteNumbers(value.asArray()[i], where + "[" + std::to_string(i) + "]");
    }
  } else if (value.isObject()) {
    for (const auto& [key, member] : value.asObject()) {
      if (member.isNull() && key != "head" && key != "tail" && key != "reference" && key != "parent")
        ADD_FAILURE() << "null at " << where << "." << key;
      expectOnlyFiniteNumbers(member, where + "." + key);
    }
  }
}

}  // namespace velmo::editor_test
