#pragma once
// A tool for window checks of the controllers: a press goes to the manipulator of the selection
// (a handle or the body of the selected shape, or of several); a press on another shape selects
// it first (as a press that only selected, so no handle takes it) and may drag it by its body.
#include <string>

#include "editor/tools/handler.h"

namespace velmo {
class Manipulator;
class Shape;
}  // namespace velmo

namespace velmo::testkit {

class RegistryTool : public Handler {
 public:
  static constexpr const char* kId = "TestRegistry";
  RegistryTool() : Handler(kId, HandlerOptions{.defaultLock = true}) {}

  void initialize(CanvasEditor& editor, const CanvasPointerEvent& event) override;
  void update(CanvasEditor& editor, const CanvasPointerEvent& event) override;
  void finalize(CanvasEditor& editor, const CanvasPointerEvent& event) override;
  void drawSelection(CanvasEditor& editor, Canvas& canvas) override;
  void drawDragging(CanvasEditor& editor, Canvas& canvas, const CanvasPointerEvent& event) override;

 protected:
  bool onKeyDown(CanvasEditor& editor, const CanvasKeyEvent& event) override;
  void onCancel(CanvasEditor& editor) override;

 private:
  // The manipulator of the current selection and the shape it works on, or null.
  Manipulator* selectionManipulator(CanvasEditor& editor, Shape*& shape) const;
  Shape* owned(CanvasEditor& editor) const;

  Manipulator* owner_ = nullptr;
  std::string shapeId_;  // the shape the owner works on (a page for several shapes)
};

}  // namespace velmo::testkit
