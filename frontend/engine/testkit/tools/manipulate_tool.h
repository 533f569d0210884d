#pragma once
// A tool for window checks of the anchor, connector and path controllers before the select tool
// hands selected shapes to the registered manipulators: a press goes to a manipulator of those
// controllers for the one selected shape (a connector's, a line's or an anchored box's), which
// draws its handles over the selection. It stays active after each drag.
#include <memory>

#include "editor/controllers/manipulator.h"
#include "editor/tools/handler.h"

namespace velmo::testkit {

class ManipulateTool : public Handler {
 public:
  static constexpr const char* kId = "TestManipulate";
  ManipulateTool();

  void initialize(CanvasEditor& editor, const CanvasPointerEvent& event) override;
  void update(CanvasEditor& editor, const CanvasPointerEvent& event) override;
  void finalize(CanvasEditor& editor, const CanvasPointerEvent& event) override;
  void drawSelection(CanvasEditor& editor, Canvas& canvas) override;
  void drawDragging(CanvasEditor& editor, Canvas& canvas, const CanvasPointerEvent& event) override;

 protected:
  // Escape and a cancel go to the dragging controller, which undoes its drag.
  bool onKeyDown(CanvasEditor& editor, const CanvasKeyEvent& event) override;
  void onCancel(CanvasEditor& editor) override;

 private:
  // The selected shape and the manipulator for it, or nulls.
  std::pair<Shape*, Manipulator*> target(CanvasEditor& editor);

  Manipulator connectors_, paths_, boxes_;
  Manipulator* pressed_ = nullptr;
  std::string shapeId_;
};

}  // namespace velmo::testkit
