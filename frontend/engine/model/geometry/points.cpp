/*
 * Does the point arithmetic that paths, rectangles and segments build on: exact comparison,
 * shifting, distance, and angles in degrees. Results come back as new values; assign alone writes
 * into its argument. Directions go through angle, which relies on normalizeAngle to land in [0,
 * 360).
 */
#include <cmath>
#include <numbers>

#include "core/js_number.h"
#include "model/geometry/geometry.h"

namespace velmo::geometry {

Point copy(const Point& p) { return p; }

Point& assign(Point& target, const Point& source) {
  target.x = source.x;
  target.y = source.y;
  return target;
}

bool equals(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; }

Point quantize(const Point& p) { return {jsMathRound(p.x), jsMathRound(p.y)}; }

Point mid(const Point& a, const Point& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

Point move(const Point& p, double dx, double dy) { return {p.x + dx, p.y + dy}; }

Path movePoints(const Path& points, double dx, double dy) {
  Path result;
  result.reserve(points.size());
  for (const Point& p : points) result.push_back(move(p, dx, dy));
  return result;
}

double distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// A diagonal with equal spans counts as vertical.
bool isHorz(const Point& a, const Point& b) { return std::fabs(a.x - b.x) > std::fabs(a.y - b.y); }

bool isVert(const Point& a, const Point& b) { return !isHorz(a, b); }

double toRadian(double degrees) { return degrees * std::numbers::pi / 180; }

double toDegree(double radians) { return radians * 180 / std::numbers::pi; }

// One wrap each way only: callers pass differences of two angles, which stay within [-360, 720).
double normalizeAngle(double degrees) {
  if (degrees < 0) degrees += 360;
  if (degrees >= 360) degrees -= 360;
  return degrees;
}

// The heading from a to b with y growing downward: 0 is up and 90 is right. From (0,0) to (5,0),
// atan2(0, -5) is 180 degrees, and taking off 90 leaves 90.
double angle(const Point& a, const Point& b) {
  return normalizeAngle(toDegree(std::atan2(a.y - b.y, a.x - b.x)) - 90);
}

Point rotate(const Point& p, double degrees, const Point& center) {
  const double theta = toRadian(degrees);
  const double c = std::cos(theta);
  const double s = std::sin(theta);
  const double dx = p.x - center.x;
  const double dy = p.y - center.y;
  return {center.x + dx * c - dy * s, center.y + dx * s + dy * c};
}

}  // namespace velmo::geometry
