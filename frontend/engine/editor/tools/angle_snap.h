#pragma once
// Shift-drawing: a point moved onto the nearest multiple of 15 degrees around an origin, at the
// same distance.
#include <cmath>
#include <numbers>

#include "model/geometry/types.h"

namespace velmo {

inline Point snapAngle(const Point& origin, const Point& point) {
  constexpr double kStep = std::numbers::pi / 12;
  const double dx = point.x - origin.x;
  const double dy = point.y - origin.y;
  const double length = std::hypot(dx, dy);
  const double angle = std::round(std::atan2(dy, dx) / kStep) * kStep;
  return {origin.x + length * std::cos(angle), origin.y + length * std::sin(angle)};
}

}  // namespace velmo
