#pragma once
// The decorations drawn at the ends of lines and connectors. Each is built on a grid fixed to
// the end: G(i, j) = end + 4·i·u + 4·j·v, where u points from the end into the line and v is u
// turned a quarter; 4 document units per step whatever the stroke width.
#include <string>

#include "graphics/painter/painter.h"
#include "model/geometry/types.h"

namespace velmo {

// How far a decoration reaches sideways from the line (3 grid steps).
inline constexpr double kLineEndReach = 12;

// Draws the decoration `kind` at points' head (the last point) or tail (the first point) with the
// painter's current styles, and returns the point where the line should stop. The direction comes
// from the nearest point distinct from the end; a path with no such point (or fewer than 2
// points), and an unknown kind, draw nothing and return the end point.
Point drawLineEnd(Painter& canvas, const Path& points, const std::string& kind, bool isHead, double seed);

}  // namespace velmo
