#pragma once
// Dragging one point of a path-editable line: the point follows the pointer (with Shift on
// 15-degree directions from the previous point), a path of four or more points closes when an
// end meets the other, and the path is simplified. A connector's ends are left to its end
// controller (exceptEndPoints).
#include "editor/controllers/controller.h"
#include "editor/snapping/grid_snapper.h"

namespace velmo {

struct PathPointOptions {
  bool exceptEndPoints = false;  // a connector's ends belong to its end controller
};

class PathPointController : public Controller {
 public:
  using Options = PathPointOptions;

  explicit PathPointController(Manipulator& manipulator, Options options = {});

  Options options;
  int controlPoint = -1;    // index of the dragged point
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
  int pointAt(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) const;

  Point startCenter_;  // the shape's centre at drag start
};

}  // namespace velmo
