/*
 * Finds nearest points, crossings and positions on straight segments by writing a point as start +
 * t * (end - start), where t from 0 to 1 lies inside the segment. distanceToLine builds on
 * findNearestOnLine, while intersect solves for one such parameter per segment and lets accepts
 * judge both. Segments whose two ends coincide get their own handling, because their length is a
 * divisor.
 */
#include <algorithm>
#include <stdexcept>

#include "model/geometry/geometry.h"

namespace velmo::geometry {

namespace {
// The parameter of the point of segment a–b nearest to p, clamped to the segment.
double nearestParameter(const Point& p, const Point& a, const Point& b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  // Needs a and b to differ, or this divides by zero; findNearestOnLine returns early in that
  // case.
  const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
  return std::clamp(t, 0.0, 1.0);
}

bool accepts(double u, bool extendStart, bool extendEnd) {
  return (u >= 0 && u <= 1) || (u < 0 && extendStart) || (u > 1 && extendEnd);
}
}  // namespace

Point findNearestOnLine(const Point& p, const Segment& segment) {
  const Point& a = segment.start;
  const Point& b = segment.end;
  if (a.x == b.x && a.y == b.y) return a;
  const double t = nearestParameter(p, a, b);
  return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

double distanceToLine(const Point& p, const Segment& segment) {
  return distance(p, findNearestOnLine(p, segment));
}

std::optional<Point> intersect(const Segment& a, const Segment& b, bool extendStartA, bool extendEndA,
                               bool extendStartB, bool extendEndB) {
  const Point& p1 = a.start;
  const Point& p2 = a.end;
  const Point& p3 = b.start;
  const Point& p4 = b.end;
  const double d = (p4.y - p3.y) * (p2.x - p1.x) - (p4.x - p3.x) * (p2.y - p1.y);
  // Parallel and collinear segments have no single crossing point, even when they overlap.
  if (d == 0) return std::nullopt;
  // ua runs along a and ub along b. For (0,0)-(10,0) and (5,-5)-(5,5), d is 100, both come out as
  // 0.5 and the crossing is (5,0).
  const double ua = ((p4.x - p3.x) * (p1.y - p3.y) - (p4.y - p3.y) * (p1.x - p3.x)) / d;
  const double ub = ((p2.x - p1.x) * (p1.y - p3.y) - (p2.y - p1.y) * (p1.x - p3.x)) / d;
  if (!accepts(ua, extendStartA, extendEndA) || !accepts(ub, extendStartB, extendEndB)) {
    return std::nullopt;
  }
  return Point{p1.x + ua * (p2.x - p1.x), p1.y + ua * (p2.y - p1.y)};
}

bool lineOverlapRect(const Segment& segment, const Rect& rect) {
  // A segment wholly inside crosses no edge, so the edge tests below would miss it.
  if (inRect(segment.start, rect) && inRect(segment.end, rect)) return true;
  const Path edges = rectToPolygon(rect);
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
    if (intersect(segment, {edges[i], edges[i + 1]})) return true;
  }
  return false;
}

// d may exceed the length or be negative, which puts the point beyond b or behind a.
Point getPointAtDistance(const Point& a, const Point& b, double d) {
  const double length = distance(a, b);
  if (length == 0) return a;
  return {a.x + (b.x - a.x) * d / length, a.y + (b.y - a.y) * d / length};
}

Point getPointOnLine(const Point& a, const Point& b, double t) {
  if (t < 0 || t > 1) throw std::runtime_error("position should be a value between 0 and 1");
  return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

// p is taken to lie on the segment; it is not projected onto it.
double getPositionOnLine(const Point& a, const Point& b, const Point& p) {
  const double length = distance(a, b);
  // The tiny divisor keeps coinciding ends from giving 0 / 0.
  return distance(a, p) / (length == 0 ? 1e-8 : length);
}

}  // namespace velmo::geometry
