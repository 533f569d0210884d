/*
 * Turns smooth curves, ellipses and arcs into polylines. A curve through given points first
 * becomes a chain of cubics that share their end points; each cubic is then halved until it is
 * nearly straight, and the collected points can be thinned at the end. Ellipses and arcs skip that
 * path and are sampled at even angle steps.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>
#include <vector>

#include "model/geometry/geometry.h"

namespace velmo::geometry {

namespace {

// Halving a cubic shrinks its flatness about 16-fold, so 16 levels flatten curves spanning about a
// billion units to the default tolerance. The cap matters when coordinates are not finite: the
// flatness is then NaN or infinite, never small, and halving would go on without end.
constexpr int kMaxFlattenDepth = 16;

// Compares the controls with the points at one and two thirds of the chord, where a straight,
// evenly paced cubic has them: x values 0, 1, 2, 3 give 0. The result is a squared length, 16
// times a bound on the squared deviation, so a tolerance of 0.15 keeps the polyline within about
// 0.1 units of the curve.
double flatness(const Point& p0, const Point& p1, const Point& p2, const Point& p3) {
  const auto sq = [](double v) { return v * v; };
  const double ux = sq(3 * p1.x - 2 * p0.x - p3.x);
  const double vx = sq(3 * p2.x - 2 * p3.x - p0.x);
  const double uy = sq(3 * p1.y - 2 * p0.y - p3.y);
  const double vy = sq(3 * p2.y - 2 * p3.y - p0.y);
  return std::max(ux, vx) + std::max(uy, vy);
}

void flattenSegment(const Point& p0, const Point& p1, const Point& p2, const Point& p3, double tolerance,
                    int depth, Path& out) {
  const double f = flatness(p0, p1, p2, p3);
  if (f < tolerance || !std::isfinite(f) || depth >= kMaxFlattenDepth) {
    // The start is added only for the first piece or after a gap of more than one unit, so pieces
    // that join do not repeat their shared point.
    if (out.empty() || distance(out.back(), p0) > 1) out.push_back(p0);
    out.push_back(p3);
    return;
  }
  // de Casteljau halving at t = 0.5.
  const Point q0 = mid(p0, p1);
  const Point q1 = mid(p1, p2);
  const Point q2 = mid(p2, p3);
  const Point r0 = mid(q0, q1);
  const Point r1 = mid(q1, q2);
  const Point m = mid(r0, r1);
  // The left half must go first, because points are appended to out in curve order.
  flattenSegment(p0, q0, r0, m, tolerance, depth + 1, out);
  flattenSegment(m, r1, q2, p3, tolerance, depth + 1, out);
}

// Ramer–Douglas–Peucker with an explicit stack: long freehand polylines must not exhaust the call
// stack (in wasm an overflow corrupts memory instead of failing).
Path simplify(const Path& points, double tolerance) {
  if (points.size() < 3) return points;
  std::vector<bool> keep(points.size(), false);
  // Both ends are kept whatever the tolerance, so the thinned path still starts and stops where
  // the original did.
  keep.front() = keep.back() = true;
  std::vector<std::pair<std::size_t, std::size_t>> ranges{{0, points.size() - 1}};
  while (!ranges.empty()) {
    const auto [first, last] = ranges.back();
    ranges.pop_back();
    double farthest = 0;
    std::size_t index = 0;
    for (std::size_t i = first + 1; i < last; ++i) {
      const double d = distanceToLine(points[i], {points[first], points[last]});
      if (d > farthest) {
        farthest = d;
        index = i;
      }
    }
    // An index of 0 means no inner point lies off the line. Otherwise the split is strictly inside
    // the range, so both parts are shorter and the loop ends.
    if (index != 0 && farthest > tolerance) {
      keep[index] = true;
      ranges.push_back({index, last});
      ranges.push_back({first, index});
    }
  }
  Path result;
  // Ranges are handled in stack order, so the result is gathered from the flags to restore path
  // order.
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (keep[i]) result.push_back(points[i]);
  }
  return result;
}

}  // namespace

Path curveToBezier(const Path& points, double tension) {
  if (points.size() < 3) throw std::runtime_error("A curve must have at least three points.");
  Path q;
  q.reserve(points.size() + 2);
  // The first and last points are doubled so that the end pieces also have a neighbour on each
  // side for their tangents.
  q.push_back(points.front());
  q.insert(q.end(), points.begin(), points.end());
  q.push_back(points.back());
  const double s = 1 - tension;
  Path out{points.front()};
  out.reserve(1 + 3 * (points.size() - 1));
  // Each step adds two controls and an end point, so n points give 1 + 3(n - 1) values. With
  // tension 0 and x values 0, 6, 12, the first piece has controls at 1 and 4 and ends at 6.
  // Tension 1 puts the controls on the end points, which makes the pieces straight.
  for (std::size_t i = 1; i + 2 < q.size(); ++i) {
    out.push_back({q[i].x + s * (q[i + 1].x - q[i - 1].x) / 6, q[i].y + s * (q[i + 1].y - q[i - 1].y) / 6});
    out.push_back({q[i + 1].x + s * (q[i].x - q[i + 2].x) / 6, q[i + 1].y + s * (q[i].y - q[i + 2].y) / 6});
    out.push_back(q[i + 1]);
  }
  return out;
}

Path pointsOnBezier(const Path& bezierPoints, double tolerance, double distance) {
  Path out;
  // Consecutive cubics share a point, hence the step of 3. Fewer than four points give an empty
  // path, and trailing points that do not complete a cubic are ignored.
  for (std::size_t j = 0; j + 3 < bezierPoints.size(); j += 3) {
    flattenSegment(bezierPoints[j], bezierPoints[j + 1], bezierPoints[j + 2], bezierPoints[j + 3], tolerance,
                   0, out);
  }
  if (distance > 0) return simplify(out, distance);
  return out;
}

Path curvePathPoints(const Path& points) { return pointsOnBezier(curveToBezier(points)); }

Path pointsOnEllipse(const Point& center, double rx, double ry, int count) {
  Path result;
  if (count <= 0) return result;
  result.reserve(static_cast<std::size_t>(count) + 1);
  for (int k = 0; k < count; ++k) {
    const double a = k * 2 * std::numbers::pi / count;
    result.push_back({center.x + rx * std::cos(a), center.y + ry * std::sin(a)});
  }
  // Copying the first point closes the outline exactly, which computing the cosine and sine of a
  // full turn might not.
  result.push_back(result.front());
  return result;
}

Path pointsOnArc(const Point& center, double rx, double ry, double startDegrees, double sweepDegrees,
                 int count) {
  Path result;
  if (count <= 0) return result;
  result.reserve(static_cast<std::size_t>(count) + 1);
  // Both ends are included: start 0, sweep 90 and count 2 give 0, 45 and 90 degrees. A negative
  // sweep runs the other way.
  for (int k = 0; k <= count; ++k) {
    const double a = toRadian(startDegrees + (static_cast<double>(k) / count) * sweepDegrees);
    result.push_back({center.x + rx * std::cos(a), center.y + ry * std::sin(a)});
  }
  return result;
}

}  // namespace velmo::geometry
