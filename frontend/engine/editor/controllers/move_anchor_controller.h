#pragma once
// Dragging the body of a box anchored on its parent's outline (a label on a connector): the drag
// changes the box's angle and distance from its anchor point, not its place along the outline.
#include <string>

#include "editor/controllers/controller.h"
#include "editor/snapping/grid_snapper.h"
#include "editor/snapping/move_snapper.h"

namespace velmo {

class MoveAnchorController : public Controller {
 public:
  explicit MoveAnchorController(Manipulator& manipulator);

  std::string shiftMove = "none";  // "none", "horz" or "vert": the axis a Shift drag keeps to
  GridSnapper gridSnapper;         // the dragged point onto the grid, when snapping to it
  MoveSnapper moveSnapper;         // the box's edges and centre onto the other boxes'

  bool active(CanvasEditor& editor, Shape& shape) override;
  std::optional<CursorChoice> mouseCursor(CanvasEditor& editor, Shape& shape,
                                          const CanvasPointerEvent& event) override;
  void initialize(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) override;
  void update(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) override;
  void finalize(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) override;
  void draw(CanvasEditor& editor, Shape& shape) override;
  void drawDragging(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) override;

 private:
  Point startCenter_;  // the box's centre at drag start, in its parent's frame
};

// The box's enclosure and a dashed line from its centre to its anchor point (both anchor
// controllers draw it).
void drawAnchorLine(CanvasEditor& editor, Shape& box, bool withAnchorHandle);

}  // namespace velmo
