#pragma once
// Dragging any of several selected shapes moves them all ("move"), each through its movable
// ancestor, snapping the selection's rectangle and dropping them together into a container that
// accepts every one of them.
#include <string>
#include <vector>

#include "editor/controllers/controller.h"
#include "editor/snapping/grid_snapper.h"
#include "editor/snapping/move_snapper.h"

namespace velmo {

class SelectionsMoveController : public Controller {
 public:
  explicit SelectionsMoveController(Manipulator& manipulator);

  GridSnapper gridSnapper;
  MoveSnapper moveSnapper;
  Shape* container = nullptr;
  std::string shiftMove = "none";

  // The movable ancestors of the selected shapes, each once, in selection order; locked shapes
  // and the page (a shape that moves with the page) are left out.
  std::vector<Shape*> getTargetShapes(CanvasEditor& editor) const;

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
  std::vector<Shape*> targets_;
  Point start_{0, 0};  // the first target's left-top corner at the press
};

}  // namespace velmo
