/*
 * Finds which handle of a path lies under a pointer and works out where the segment handles sit.
 * Both finders share one hit test and return an index into their own list: points for one,
 * segments for the other. The segment finder tests the same positions that pathSegmentHandlePoints
 * offers for drawing, so what is seen and what is hit agree.
 */
#include "editor/controllers/path_finders.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "document/shapes/path_shape.h"
#include "editor/canvas_editor.h"
#include "editor/controllers/handles.h"
#include "model/coords/canvas_utils.h"
#include "model/geometry/geometry.h"

namespace velmo {

namespace {

// Tests the half-open range from..to, cut to the list's size. Where handles overlap, the lowest
// index wins.
int firstHandleAt(CanvasEditor& editor, const PathShape& shape, const Path& handles, const Point& point,
                  std::size_t from = 0, std::size_t to = SIZE_MAX) {
  const Canvas& canvas = editor.canvas();
  const Point p = canvasUtils::lcs2ccs(canvas, shape, point);
  const double angle = canvasUtils::angleInCCS(canvas, shape);
  for (std::size_t i = from; i < std::min(to, handles.size()); ++i) {
    if (isInHandle(canvas, p, canvasUtils::lcs2ccs(canvas, shape, handles[i]), angle))
      return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

int findPathPointAt(CanvasEditor& editor, const PathShape& shape, const Point& point, bool exceptEndPoints) {
  const Path points = shape.path();
  if (points.size() < 2) return -1;
  // For a path of two points the range 1..1 is empty, so the result is -1.
  if (exceptEndPoints) return firstHandleAt(editor, shape, points, point, 1, points.size() - 1);
  return firstHandleAt(editor, shape, points, point);
}

int findPathSegmentAt(CanvasEditor& editor, const PathShape& shape, const Point& point) {
  if (shape.path().size() < 2) return -1;
  return firstHandleAt(editor, shape, pathSegmentHandlePoints(shape), point);
}

Path pathSegmentHandlePoints(const PathShape& shape) {
  const Path points = shape.path();
  if (points.size() < 2) return {};
  const Path& outline = shape.getOutline().size() >= 2 ? shape.getOutline() : points;
  // The relative position of each point on the outline; the ends are the outline's ends.
  std::vector<double> positions(points.size());
  // Set rather than looked up, because on a closed path the first and last points coincide and a
  // lookup could not tell 0 from 1.
  positions.front() = 0;
  positions.back() = 1;
  for (std::size_t i = 1; i + 1 < points.size(); ++i)
    positions[i] = geometry::getPositionOnPath(outline, points[i]);
  Path handles;
  handles.reserve(points.size() - 1);
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    // Points at positions 0, 0.4 and 1 put the handles at 0.2 and 0.7. Handle i belongs to the
    // segment from point i to i + 1, so none may be skipped; a position that is not finite falls
    // back to 0.5.
    const double t = std::clamp((positions[i] + positions[i + 1]) / 2, 0.0, 1.0);
    handles.push_back(geometry::getPointOnPath(outline, std::isfinite(t) ? t : 0.5));
  }
  return handles;
}

}  // namespace velmo
