/*
 * Computes new point lists for a path being edited, without touching the document. Callers pass
 * the path as it was at the press and the point's full new position, then correct the result with
 * keepInPlaceShift when the shape is turned.
 */
#include "editor/controllers/path_edits.h"

#include <cmath>

#include "document/edit/macros.h"
#include "engine_constants.h"
#include "model/geometry/geometry.h"

namespace velmo::pathEdits {

Point snapAngle(const Point& origin, const Point& p) {
  const double r = geometry::distance(origin, p);
  // Written as a negation so that a NaN distance also ends here, along with coinciding points that
  // have no direction.
  if (!(r > 0)) return origin;
  const double step = geometry::toRadian(kAngleStep);
  // From (0, 0), the point (10, 3) lies at about 16.7 degrees, which rounds to 15 and gives about
  // (10.08, 2.70).
  const double theta = std::round(std::atan2(p.y - origin.y, p.x - origin.x) / step) * step;
  return {origin.x + r * std::cos(theta), origin.y + r * std::sin(theta)};
}

Path simplify(const Path& path) { return macro::simplifyPathPoints(path, STRAIGHTEN_ANGLE); }

Path dragPoint(const Path& control, std::size_t index, const Point& moved, bool shift) {
  if (index >= control.size()) return control;
  Path path = control;
  Point& point = path[index];
  point = shift && index > 0 ? snapAngle(control[index - 1], moved) : moved;
  const std::size_t last = path.size() - 1;
  // Closing comes after the Shift snap and overrides it, so the two ends become exactly equal.
  if (path.size() >= 4) {
    if (index == 0 && geometry::distance(point, path[last]) < SNAP_DISTANCE) point = path[last];
    if (index == last && geometry::distance(point, path[0]) < SNAP_DISTANCE) point = path[0];
  }
  return simplify(path);
}

Path insertPoint(const Path& control, std::size_t segment, const Point& moved, bool shift) {
  if (segment + 1 >= control.size()) return control;
  Path path = control;
  const Point inserted = shift ? snapAngle(control[segment], moved) : moved;
  // Segment 1 puts the new point at index 2, and the old points from 2 on move up by one.
  path.insert(path.begin() + static_cast<std::ptrdiff_t>(segment + 1), inserted);
  return simplify(path);
}

Point keepInPlaceShift(const Point& oldCenter, const Point& newCenter, double rotate) {
  if (!std::isfinite(rotate) || rotate == 0) return {0, 0};
  // For centres (0, 0) and (10, 0) and a turn of 180 degrees, the new centre belongs at (-10, 0),
  // so the shift is (-20, 0).
  const Point turned = geometry::rotate(newCenter, rotate, oldCenter);
  const Point shift{turned.x - newCenter.x, turned.y - newCenter.y};
  return std::isfinite(shift.x) && std::isfinite(shift.y) ? shift : Point{0, 0};
}

}  // namespace velmo::pathEdits
