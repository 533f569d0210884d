#pragma once
// Where a box anchored on its parent's outline (a label on a connector) sits: the constraint
// "anchor-on-parent" places its centre at an angle and a distance from the point of the parent's
// outline at `anchorPosition`. Points here are in the parent's local coordinates, the frame the
// box's own `left` and `top` are given in.
#include <optional>

#include "engine_constants.h"
#include "model/geometry/types.h"

namespace velmo {

class Box;
class CanvasEditor;
class Shape;

namespace anchorGeometry {

// A box of the single selection anchored on a parent that is a shape but not a group, and
// movable at all: its anchor controllers move it instead of the move controller.
Box* anchoredBox(CanvasEditor& editor, Shape& shape);

// The outline the constraint anchors on: a path's own points, any other parent's outline.
Path parentOutline(const Shape& parent);

// The point of the outline at a relative position (clamped to [0, 1]); nullopt without outline.
std::optional<Point> pointAt(const Path& outline, double position);

struct Slide {
  double position;  // relative position along the outline
  Point point;      // the projection onto the outline
};
// point projected onto the first outline segment closer than reach, or nullopt.
std::optional<Slide> slideTo(const Path& outline, const Point& point, double reach = SNAP_DISTANCE);

struct Polar {
  double angle;   // degrees, of the direction from the outline point to the box centre
  double length;  // their distance
};
// The `anchorAngle` and `anchorLength` that put the box's centre at center.
Polar polarOf(const Point& anchor, const Point& center);

}  // namespace anchorGeometry
}  // namespace velmo
