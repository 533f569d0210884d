/*
 * Treats a path as the segments between neighbouring points and measures, searches, converts and
 * simplifies it. A path with fewer than two points has no segments, so the searches come back with
 * a fallback value. getNearSegment picks the segment that findNearestOnPath and getPositionOnPath
 * then work on, and pathLength supplies the total for turning a fraction into a point and back.
 * Arguments are only read: the reducing functions edit a local copy and return it.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "model/geometry/geometry.h"

namespace velmo::geometry {

Path pathCopy(const Path& path) { return path; }

double pathLength(const Path& path) {
  double length = 0;
  for (std::size_t i = 1; i < path.size(); ++i) length += distance(path[i - 1], path[i]);
  return length;
}

// The tolerance bounds the sum of the gaps, not each gap: ten points off by 0.1 each add up to
// about 1. Points pair by index, so the same outline started elsewhere or reversed can compare
// unequal.
bool equalsPath(const Path& a, const Path& b, double tolerance) {
  if (a.size() != b.size()) return false;
  double sum = 0;
  for (std::size_t i = 0; i < a.size(); ++i) sum += distance(a[i], b[i]);
  return sum <= tolerance;
}

Rect boundingRect(const Path& points) {
  if (points.empty()) return {};
  // Seeding both corners with the first point keeps the origin out of the box; a default Rect
  // would stretch it to (0, 0).
  Rect box{points.front(), points.front()};
  for (const Point& p : points) {
    box.p1.x = std::min(box.p1.x, p.x);
    box.p1.y = std::min(box.p1.y, p.y);
    box.p2.x = std::max(box.p2.x, p.x);
    box.p2.y = std::max(box.p2.y, p.y);
  }
  return box;
}

Path boundingPath(const Path& points) { return rectToPolygon(boundingRect(points), true); }

double distanceToPath(const Point& p, const Path& path) {
  double best = MAX_SAFE_INTEGER;
  for (std::size_t i = 1; i < path.size(); ++i) {
    best = std::min(best, distanceToLine(p, {path[i - 1], path[i]}));
  }
  return best;
}

// The first near segment from the start wins, not the nearest: callers attach to it.
int getNearSegment(const Point& p, const Path& path, double tolerance) {
  for (std::size_t i = 1; i < path.size(); ++i) {
    if (distanceToLine(p, {path[i - 1], path[i]}) < tolerance) return static_cast<int>(i - 1);
  }
  return -1;
}

std::optional<Point> findNearestOnPath(const Point& p, const Path& path, double tolerance) {
  const int k = getNearSegment(p, path, tolerance);
  if (k < 0) return std::nullopt;
  return findNearestOnLine(p, {path[k], path[k + 1]});
}

Point getPointOnPath(const Path& path, double t) {
  if (t < 0 || t > 1) throw std::runtime_error("position should be a value between 0 and 1");
  if (path.empty()) return {};
  // The walk uses this length up: on (0,0), (10,0), (10,10) with t = 0.75 it starts at 15 of 20,
  // the first segment takes 10, and the last 5 end halfway along the second at (10,5).
  double remaining = pathLength(path) * t;
  for (std::size_t i = 1; i < path.size(); ++i) {
    const double length = distance(path[i - 1], path[i]);
    if (remaining <= length) {
      // A zero-length segment has no direction: its start is the point.
      if (length == 0) return path[i - 1];
      return getPointOnLine(path[i - 1], path[i], std::min(remaining / length, 1.0));
    }
    remaining -= length;
  }
  return path.front();
}

// Runs the walk of getPointOnPath backwards: on (0,0), (10,0), (10,10) the point (10,5) with
// tolerance 1 hits segment 1, giving (10 + 0.5 * 10) / 20 = 0.75. A point near no segment yields
// 0, the same as the start of the path.
double getPositionOnPath(const Path& path, const Point& p, double tolerance) {
  const double total = pathLength(path);
  const int k = getNearSegment(p, path, tolerance);
  if (k < 0 || total == 0) return 0;
  double accumulated = 0;
  for (int i = 0; i < k; ++i) accumulated += distance(path[i], path[i + 1]);
  const double length = distance(path[k], path[k + 1]);
  return (accumulated + getPositionOnLine(path[k], path[k + 1], p) * length) / total;
}

std::optional<Point> pathIntersect(const Path& path, const Segment& line, bool extendStart, bool extendEnd,
                                   bool fromStart) {
  const Point& from = fromStart ? line.start : line.end;
  std::optional<Point> best;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (std::size_t i = 1; i < path.size(); ++i) {
    // Path segments are not extended; only the line may be, by the caller's flags.
    const auto hit = intersect({path[i - 1], path[i]}, line, false, false, extendStart, extendEnd);
    if (!hit) continue;
    // Strictly nearer only: on a tie the earlier segment wins, as a stable sort would keep it.
    const double d = distance(*hit, from);
    if (!best || d < bestDistance) {
      best = hit;
      bestDistance = d;
    }
  }
  return best;
}

Path projectPoints(const Path& points, const Rect& fromRect, const Rect& toRect) {
  // A degenerate source side maps without scaling rather than to infinities.
  const double fromWidth = width(fromRect);
  const double fromHeight = height(fromRect);
  const double sx = fromWidth == 0 ? 1 : width(toRect) / fromWidth;
  const double sy = fromHeight == 0 ? 1 : height(toRect) / fromHeight;
  Path result;
  result.reserve(points.size());
  for (const Point& p : points) {
    result.push_back({toRect.p1.x + (p.x - fromRect.p1.x) * sx, toRect.p1.y + (p.y - fromRect.p1.y) * sy});
  }
  return result;
}

Path generatePath(const Point& start, const Point& end, bool rectilinear) {
  if (!rectilinear) return {start, end};
  const Point m = mid(start, end);
  if (std::fabs(end.x - start.x) > std::fabs(end.y - start.y)) {
    // Both bends sit at the middle of the longer axis: (0,0) to (10,4) gives (0,0), (5,0), (5,4),
    // (10,4).
    return {start, {m.x, start.y}, {m.x, end.y}, end};
  }
  return {start, {start.x, m.y}, {end.x, m.y}, end};
}

bool isRectilinear(const Path& path) {
  for (std::size_t i = 1; i < path.size(); ++i) {
    if (path[i - 1].x != path[i].x && path[i - 1].y != path[i].y) return false;
  }
  return true;
}

// A triangle with its first point repeated has four points, the smallest path that can count as
// closed.
bool isClosed(const Path& path) { return path.size() > 3 && distance(path.front(), path.back()) < 1; }

Path reduceObliquePath(const Path& path, double angleTolerance) {
  Path points = path;
  std::size_t i = 0;
  while (i + 2 < points.size()) {
    const Point& a = points[i];
    const Point& b = points[i + 1];
    const Point& c = points[i + 2];
    if (equals(a, b)) {
      // The erase invalidates a, b and c, so the loop starts over to bind them again.
      points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    const double turn = normalizeAngle(angle(b, c) - angle(b, a));
    // Seen from b, a straight run has its neighbours 180 degrees apart: for (0,0), (5,0), (10,0)
    // the angles are 90 and 270, and the middle point goes. i stays put so that a is tested
    // against its new neighbours.
    if (std::fabs(180 - turn) < angleTolerance) {
      points.erase(points.begin() + static_cast<std::ptrdiff_t>(i + 1));
      continue;
    }
    ++i;
  }
  return points;
}

Path reduceRectilinearPath(const Path& path, double minLength) {
  Path points = path;
  if (points.size() <= 3) return points;
  for (std::size_t i = 0; i + 3 < points.size(); ++i) {
    Point& a = points[i];
    Point& d = points[i + 3];
    const Point& b = points[i + 1];
    const Point& c = points[i + 2];
    if (distance(b, c) < minLength) {
      // Removes a short jog by lining up the points around it: (0,0), (0,10), (2,10), (2,20) with
      // minLength 5 becomes (1,0), (1,20). The coordinates change before the erase, which
      // invalidates the references.
      if (isHorz(b, c)) {
        a.x = d.x = (a.x + d.x) / 2;
      } else {
        a.y = d.y = (a.y + d.y) / 2;
      }
      const auto at = points.begin() + static_cast<std::ptrdiff_t>(i + 1);
      points.erase(at, at + 2);
    }
  }
  return points;
}

Point centroidPolygon(const Path& points) {
  if (points.empty()) return {0, 0};
  Point sum;
  for (const Point& p : points) {
    sum.x += p.x;
    sum.y += p.y;
  }
  const double n = static_cast<double>(points.size());
  return {sum.x / n, sum.y / n};
}

}  // namespace velmo::geometry
