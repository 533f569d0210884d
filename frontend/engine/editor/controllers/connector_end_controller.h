#pragma once
// Dragging a connector's tail or head: over a connectable shape the end attaches to it (the route
// is left to the connector's constraint), elsewhere it is free at the pointer. An end never
// attaches to the shape the other end is attached to.
#include "editor/controllers/controller.h"
#include "editor/snapping/grid_snapper.h"

namespace velmo {

class ConnectorEndController : public Controller {
 public:
  explicit ConnectorEndController(Manipulator& manipulator);

  int controlPoint = -1;    // 0: the tail; the last index: the head
  Path controlPath;         // the path at drag start, attached ends at their anchor points
  GridSnapper gridSnapper;  // the dragged point onto the grid, when snapping to it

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
  bool onEnd(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event, bool isHead) const;
  bool draggingHead() const { return controlPoint > 0; }
};

}  // namespace velmo
