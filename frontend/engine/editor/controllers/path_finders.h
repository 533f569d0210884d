#pragma once
// Which point or segment handle of a path shape a pointer is on. Points are in the shape's local
// coordinates; the handles are hit in canvas pixels, so they keep their size at every zoom.
#include "model/geometry/types.h"

namespace velmo {

class CanvasEditor;
class PathShape;

// The index of the first point whose handle holds point, or -1 (also for fewer than 2 points).
// With exceptEndPoints only the points between the first and the last count.
int findPathPointAt(CanvasEditor& editor, const PathShape& shape, const Point& point,
                    bool exceptEndPoints = false);

// The index i of the first segment (points i and i + 1) whose middle handle holds point, or -1.
int findPathSegmentAt(CanvasEditor& editor, const PathShape& shape, const Point& point);

// The middle handle of every segment, in local coordinates: on the outline (which follows a
// curve), halfway by outline position between the segment's two points.
Path pathSegmentHandlePoints(const PathShape& shape);

}  // namespace velmo
