/*
 * Tests whether a point lies in a rectangle, square, circle or polygon; the first three include
 * their boundary, while a polygon's edge may fall either way.
 */
#include <cstddef>

#include "model/geometry/geometry.h"

namespace velmo::geometry {

// Normalizing first lets the rectangle's corners come in either order.
bool inRect(const Point& p, const Rect& rect) {
  const Rect r = normalizeRect(rect);
  return r.p1.x <= p.x && p.x <= r.p2.x && r.p1.y <= p.y && p.y <= r.p2.y;
}

Rect square(const Point& center, double half) {
  return {{center.x - half, center.y - half}, {center.x + half, center.y + half}};
}

bool inSquare(const Point& p, const Point& center, double half) { return inRect(p, square(center, half)); }

bool inCircle(const Point& p, const Point& center, double radius) { return distance(p, center) <= radius; }

// Even-odd crossing test; works on open and closed vertex lists alike.
bool inPolygon(const Point& p, const Path& polygon) {
  bool inside = false;
  const std::size_t n = polygon.size();
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const Point& vi = polygon[i];
    const Point& vj = polygon[j];
    // The strict comparison on both ends counts a vertex at p.y once and skips horizontal edges,
    // so the division never sees zero. For a square from 0 to 10 and p = (5, 5), only the edge at
    // x = 10 lies to the right: one flip, inside.
    if ((vi.y > p.y) != (vj.y > p.y) && p.x < (vj.x - vi.x) * (p.y - vi.y) / (vj.y - vi.y) + vi.x) {
      inside = !inside;
    }
  }
  return inside;
}

}  // namespace velmo::geometry
