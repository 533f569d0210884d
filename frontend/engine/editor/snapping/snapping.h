#pragma once
// Shared rules of the snappers.
#include <cmath>
#include <vector>

#include "engine_constants.h"
#include "model/geometry/types.h"

namespace velmo {

// A reference attracts a coordinate closer than this (document units, whatever the zoom).
inline constexpr double kSnapDistance = SNAP_DISTANCE;

// The nearest multiple of cell; halves go up (toward positive infinity).
inline double roundToGrid(double value, double cell) { return std::floor(value / cell + 0.5) * cell; }

inline Point centroid(const std::vector<Point>& points) {
  Point sum{0, 0};
  for (const Point& p : points) {
    sum.x += p.x;
    sum.y += p.y;
  }
  const double n = points.empty() ? 1 : static_cast<double>(points.size());
  return {sum.x / n, sum.y / n};
}

}  // namespace velmo
