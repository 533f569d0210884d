#pragma once
// The rotation handle of one selected shape, `distance` screen pixels outside its corner: dragging
// it turns the shape about its centre ("rotate") in whole degrees, or in steps of 15 with Shift.
#include <string>

#include "editor/controllers/controller.h"
#include "engine_constants.h"

namespace velmo {

class Canvas;

struct RotateOptions {
  std::string position = std::string(HandlePosition::LEFT_TOP);
  double distance = HANDLE_HALF_SIZE * 3;  // screen pixels
};

class RotateController : public Controller {
 public:
  RotateController(Manipulator& manipulator, RotateOptions options = {});

  RotateOptions options;

  // The handle point in the shape's LCS.
  Point getControlPoint(const Canvas& canvas, const Shape& shape) const;

  bool active(CanvasEditor& editor, Shape& shape) override;
  bool mouseIn(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) override;
  std::optional<CursorChoice> mouseCursor(CanvasEditor& editor, Shape& shape,
                                          const CanvasPointerEvent& event) override;
  void initialize(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) override;
  void update(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) override;
  void finalize(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) override;
  void draw(CanvasEditor& editor, Shape& shape) override;
  void drawDragging(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) override;

 private:
  double startRotate_ = 0;
  Point centre_{0, 0};  // GCS; a turn about the centre leaves it in place
};

}  // namespace velmo
