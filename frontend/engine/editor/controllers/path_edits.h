#pragma once
// The new point list of a path while one of its points is dragged or a point is pulled out of one
// of its segments. Pure functions of the path at drag start, so every pointer move starts again
// from the same list and points dropped by the simplification come back when the drag moves on.
#include <cstddef>

#include "model/geometry/types.h"

namespace velmo::pathEdits {

// Shift-constrained directions are multiples of this many degrees.
inline constexpr double kAngleStep = 15;

// p moved onto the nearest direction from origin that is a multiple of kAngleStep, keeping its
// distance from origin.
Point snapAngle(const Point& origin, const Point& p);

// Drops repeated points and points where the path turns by less than the straighten angle (the
// two end points always stay).
Path simplify(const Path& path);

// control with point index at moved. With shift every point but the first is placed on a
// kAngleStep direction from the previous point. A path of four or more points closes: its first
// point dragged closer than the snap distance to its last lands on it, and the other way round
// (a shorter path would close into a line of no length or a line drawn twice). Then simplified.
Path dragPoint(const Path& control, std::size_t index, const Point& moved, bool shift);

// control with a new point after index segment (the segment's midpoint moved to moved); with shift
// on a kAngleStep direction from the segment's first point. Then simplified.
Path insertPoint(const Path& control, std::size_t segment, const Point& moved, bool shift);

// A shape rotates about the centre of its box; when its points change, so does that centre. The
// translation to add to every new point so that the points appear where they did: with the old
// and new box centres and the shape's own rotation (degrees).
Point keepInPlaceShift(const Point& oldCenter, const Point& newCenter, double rotate);

}  // namespace velmo::pathEdits
