#pragma once
// Where a dragged connector end would attach: the topmost connectable shape under a point and the
// anchor on it (fractions of its box, or for an open path the fraction of its length).
#include "model/geometry/types.h"

namespace velmo {

class CanvasEditor;
class Shape;

struct ConnectionEnd {
  Shape* shape = nullptr;  // null: the end stays free
  Point anchor{0.5, 0.5};  // each part in [0, 1]
};

// Within this distance (document units) of an open path's segment an end attaches to the path.
inline constexpr double kPathConnectDistance = 8;

// point is in global coordinates. The excluded shape (the connector being edited) and its
// descendants (its labels) are never returned: an end attached to its own label would route the
// connector through the label that rides on it.
ConnectionEnd findConnectionEnd(CanvasEditor& editor, Shape* excluded, const Point& point);

}  // namespace velmo
