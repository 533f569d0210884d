#pragma once
// Sliding a box anchored on its parent's outline along that outline by its anchor handle: the
// handle follows the pointer's projection onto the outline while the pointer stays within the
// snap distance of it, and stops where it was when the pointer moves farther away.
#include "editor/controllers/controller.h"

namespace velmo {

class AnchorPositionController : public Controller {
 public:
  explicit AnchorPositionController(Manipulator& manipulator);

  double anchorPosition = 0.5;  // relative position along the parent's outline
  Point anchorPoint;            // the point there, in the parent's frame
  bool outOfPath = false;       // the pointer is too far from the outline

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
  Point startPoint_;  // the anchor point at drag start, in the parent's frame
};

}  // namespace velmo
