/*
 * Answers nearest-coordinate and on-line queries over a fixed set of points. The constructor
 * builds one sorted axis for x and one for y, each pairing a coordinate with an index into
 * points_. Queries search the sorted values and go back through the index to the full point, whose
 * place in points_ also settles ties.
 */
#include "editor/snapping/reference_index.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "model/geometry/geometry.h"

namespace velmo {

ReferenceIndex::ReferenceIndex(std::vector<Point> points) {
  // A NaN would break the ordering that both the sort and the binary searches rely on.
  points.erase(std::remove_if(points.begin(), points.end(),
                              [](const Point& p) { return !std::isfinite(p.x) || !std::isfinite(p.y); }),
               points.end());
  points_ = std::move(points);
  x_ = sortedAxis(points_, &Point::x);
  y_ = sortedAxis(points_, &Point::y);
}

// Sorts indices rather than points, so values[k] is always the coordinate of points_[points[k]].
// The two arrays must keep the same order.
ReferenceIndex::Axis ReferenceIndex::sortedAxis(const std::vector<Point>& points, double Point::*coordinate) {
  Axis axis;
  axis.points.resize(points.size());
  std::iota(axis.points.begin(), axis.points.end(), 0u);
  std::stable_sort(axis.points.begin(), axis.points.end(), [&](std::uint32_t a, std::uint32_t b) {
    return points[a].*coordinate < points[b].*coordinate;
  });
  axis.values.reserve(points.size());
  for (std::uint32_t i : axis.points) axis.values.push_back(points[i].*coordinate);
  return axis;
}

std::optional<double> ReferenceIndex::snapX(double value, const Point& from, double reach) const {
  return snap(x_, value, from, reach);
}

std::optional<double> ReferenceIndex::snapY(double value, const Point& from, double reach) const {
  return snap(y_, value, from, reach);
}

std::optional<double> ReferenceIndex::snap(const Axis& axis, double value, const Point& from,
                                           double reach) const {
  const std::vector<double>& values = axis.values;
  const std::size_t n = values.size();
  if (n == 0 || !std::isfinite(value)) return std::nullopt;
  // |v − value| grows (never shrinks) moving away from value on either side, also after
  // rounding, so the nearest values sit on both sides of the split and equal distances are
  // contiguous there.
  const std::size_t split =
      static_cast<std::size_t>(std::lower_bound(values.begin(), values.end(), value) - values.begin());
  const double right = split < n ? std::fabs(values[split] - value) : INFINITY;
  const double left = split > 0 ? std::fabs(values[split - 1] - value) : INFINITY;
  const double nearest = std::min(left, right);
  // The limit is strict: a reference exactly reach away does not attract. The negated form also
  // turns away a NaN reach.
  if (!(nearest < reach)) return std::nullopt;

  // Of the references at that distance, the first in order of distance to `from`.
  std::optional<std::size_t> best;
  double bestDistance = 0;
  const auto consider = [&](std::size_t at) {
    const std::uint32_t point = axis.points[at];
    const double d = geometry::distance(points_[point], from);
    // The index comparison restores the given order on equal distances, which the leftward scan
    // would otherwise reverse.
    if (!best || d < bestDistance || (d == bestDistance && point < axis.points[*best])) {
      best = at;
      bestDistance = d;
    }
  };
  // Both sides are scanned because they can tie: value 15 between 10 and 20 is 5 from each.
  // nearest came from one of these neighbours, so best is set afterwards.
  for (std::size_t i = split; i < n && std::fabs(values[i] - value) == nearest; ++i) consider(i);
  for (std::size_t i = split; i > 0 && std::fabs(values[i - 1] - value) == nearest; --i) consider(i - 1);
  return values[*best];
}

std::vector<Point> ReferenceIndex::onLine(double value, bool alongX, double tolerance) const {
  const Axis& axis = alongX ? x_ : y_;
  std::vector<std::uint32_t> found;
  if (!std::isfinite(value) || !(tolerance >= 0)) return {};
  // A window wider than the tolerance, so rounding at its ends loses nothing; the exact test
  // decides.
  const auto begin = std::lower_bound(axis.values.begin(), axis.values.end(), value - 2 * tolerance);
  const auto end = std::upper_bound(begin, axis.values.end(), value + 2 * tolerance);
  for (auto it = begin; it != end; ++it) {
    if (std::fabs(*it - value) <= tolerance) found.push_back(axis.points[it - axis.values.begin()]);
  }
  // The hits come in coordinate order; sorting their indices brings back the order in which the
  // points were given.
  std::sort(found.begin(), found.end());
  std::vector<Point> points;
  points.reserve(found.size());
  for (std::uint32_t i : found) points.push_back(points_[i]);
  return points;
}

}  // namespace velmo
