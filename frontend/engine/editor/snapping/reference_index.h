#pragma once
// The reference points of one drag, sorted by x and by y once, so that each move finds its
// nearest references by binary search instead of sorting every point again.
//
// The answers are those of the plain rule: order the references by their distance to a point
// (nearest first, equal distances in the order the points were given), then take the reference
// whose coordinate is nearest the coordinate to snap and closer than the snap distance, the
// earlier in that order on equal distances.
#include <cstdint>
#include <optional>
#include <vector>

#include "model/geometry/types.h"

namespace velmo {

class ReferenceIndex {
 public:
  ReferenceIndex() = default;
  // Points that are not finite are left out.
  explicit ReferenceIndex(std::vector<Point> points);

  const std::vector<Point>& points() const { return points_; }
  bool empty() const { return points_.empty(); }

  // The x (or y) of the reference that attracts value, with references ordered by their
  // distance to `from`; nothing when none is closer than `reach`.
  std::optional<double> snapX(double value, const Point& from, double reach) const;
  std::optional<double> snapY(double value, const Point& from, double reach) const;

  // The references whose x (alongX) or y is within tolerance of value, in the order they were
  // given: a guide line's points, found without a pass over every reference.
  std::vector<Point> onLine(double value, bool alongX, double tolerance) const;

 private:
  struct Axis {
    std::vector<double> values;         // ascending
    std::vector<std::uint32_t> points;  // the point each value belongs to
  };
  static Axis sortedAxis(const std::vector<Point>& points, double Point::*coordinate);
  std::optional<double> snap(const Axis& axis, double value, const Point& from, double reach) const;

  std::vector<Point> points_;
  Axis x_, y_;
};

}  // namespace velmo
