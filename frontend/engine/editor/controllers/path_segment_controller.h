#pragma once
// Pulling a new point out of the middle of a segment of a path-editable line: the point is
// inserted after the segment's first point and follows the pointer (with Shift on 15-degree
// directions from that point); the path is simplified, so dragging it back onto the straight
// segment removes it again.
#include "editor/controllers/controller.h"
#include "editor/snapping/grid_snapper.h"

namespace velmo {

class PathSegmentController : public Controller {
 public:
  explicit PathSegmentController(Manipulator& manipulator);

  int controlPoint = -1;    // index of the segment's first point
  Path controlPath;         // the path at drag start
  GridSnapper gridSnapper;  // the dragged point onto the grid, when snapping to it

  bool active(CanvasEditor& editor, Shape& shape) override;
  bool mouseIn(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) override;
  std::optional<CursorChoice> mouseCursor(CanvasEditor& editor, Shape& shape,
                                          const CanvasPointerEvent& event) override;
  void initialize(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) override;
  void update(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) override;
  void finalize(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) override;
  void draw(CanvasEditor& editor, Shape& shape) override;

 private:
  int segmentAt(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) const;

  Point startHandle_;  // the segment's middle handle at drag start (on the outline)
  Point startCenter_;  // the shape's centre at drag start
};

}  // namespace velmo
