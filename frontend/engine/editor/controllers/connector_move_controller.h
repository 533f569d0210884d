#pragma once
// Dragging a whole connector by its body: its points move with the pointer; an attached end stays
// attached (with a new anchor) while it is still over the shape it was attached to, and lets go
// when it leaves it; a free end never attaches. The connector moves into the container under the
// pointer.
#include <string>

#include "editor/controllers/controller.h"
#include "editor/snapping/grid_snapper.h"
#include "editor/snapping/move_snapper.h"

namespace velmo {

class ConnectorMoveController : public Controller {
 public:
  explicit ConnectorMoveController(Manipulator& manipulator);

  Path controlPath;              // the path at drag start, attached ends at their anchor points
  Shape* initialHead = nullptr;  // the shapes the ends were attached to at drag start
  Shape* initialTail = nullptr;
  Shape* container = nullptr;      // the shape or page that receives the connector
  std::string shiftMove = "none";  // "none", "horz" or "vert": the axis a Shift drag keeps to
  GridSnapper gridSnapper;         // the dragged point onto the grid, when snapping to it
  MoveSnapper moveSnapper;         // onto the other boxes, only while an end is free

  bool active(CanvasEditor& editor, Shape& shape) override;
  std::optional<CursorChoice> mouseCursor(CanvasEditor& editor, Shape& shape,
                                          const CanvasPointerEvent& event) override;
  void initialize(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) override;
  void update(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) override;
  void finalize(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) override;
  void drawDragging(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) override;

 private:
  Shape* findContainer(CanvasEditor& editor, Shape& connector) const;
  bool snapsToObjects_ = false;  // an end was free at the press
};

}  // namespace velmo
