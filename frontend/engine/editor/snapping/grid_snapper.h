#pragma once
// Pulls a point a controller tracks (a handle, a moved shape's left-top corner) onto the grid,
// correcting the controller's drag point. Only with snap to grid on; draws nothing.
#include "model/geometry/types.h"

namespace velmo {

class CanvasEditor;
class Controller;
class Shape;

class GridSnapper {
 public:
  Point initialPointToSnap{0, 0};  // GCS, at the start of the drag
  Point pointToSnap{0, 0};

  void setPointToSnap(const Point& point);
  // Nothing unless snap to grid is on and the controller has moved from its press point.
  void snap(CanvasEditor& editor, Shape& shape, Controller& controller);
};

}  // namespace velmo
