#pragma once
// Dragging the body of one selected shape ("move"): it follows the pointer (snapped to the grid
// and to other boxes), Shift keeps it on the axis of its first step, and it drops into the
// container under the pointer when that container accepts it (else onto the page).
#include <string>

#include "editor/controllers/controller.h"
#include "editor/snapping/grid_snapper.h"
#include "editor/snapping/move_snapper.h"

namespace velmo {

class MoveController : public Controller {
 public:
  explicit MoveController(Manipulator& manipulator);

  GridSnapper gridSnapper;
  MoveSnapper moveSnapper;
  Shape* container = nullptr;      // the shape (or page) that would receive the moved shape
  std::string shiftMove = "none";  // "none", "horz" or "vert"

  bool active(CanvasEditor& editor, Shape& shape) override;
  std::optional<CursorChoice> mouseCursor(CanvasEditor& editor, Shape& shape,
                                          const CanvasPointerEvent& event) override;
  void initialize(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) override;
  void update(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) override;
  void finalize(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) override;
  void draw(CanvasEditor& editor, Shape& shape) override;
  void drawDragging(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) override;
  void reset() override;

 private:
  Shape* moving_ = nullptr;  // the shape the drag moves (the shape or its movable ancestor)
  Point start_{0, 0};        // its left-top corner at the press
};

}  // namespace velmo
