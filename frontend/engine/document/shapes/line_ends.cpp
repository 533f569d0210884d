/*
 * Draws the decoration at one end of a path and tells the caller where the line should stop. A
 * small grid is first fitted to the end, with one axis pointing back into the line, and every
 * decoration is then laid out in grid coordinates, so one set of numbers serves all directions.
 * Hollow or enclosed kinds return a point on their far side, so the line does not run through
 * them; the others return the end itself.
 */
#include "document/shapes/line_ends.h"

#include <cmath>
#include <optional>

#include "model/constants/constants.h"

namespace velmo {

namespace {

constexpr double kStep = 4;
constexpr double kCircleHalf = 8;  // half side of the box of "circle", "square" and the crowfoot circles
constexpr double kDotHalf = 4;

struct Grid {
  Point e, u, v;
  Point operator()(double i, double j) const {
    // For an end at (100, 50) with its neighbour at (60, 50), u is (-1, 0) and v is (0, -1), so
    // G(5, -2) is (80, 58).
    return {e.x + kStep * (i * u.x + j * v.x), e.y + kStep * (i * u.y + j * v.y)};
  }
};

// The grid of the end, or nullopt when no point of the path differs from the end point.
std::optional<Grid> gridOf(const Path& points, bool isHead) {
  if (points.size() < 2) return std::nullopt;
  const std::size_t n = points.size();
  const Point e = isHead ? points[n - 1] : points[0];
  // Points that coincide with the end give no direction, so the search walks on along the path
  // until one differs. This also keeps the division by length away from zero.
  for (std::size_t k = 1; k < n; ++k) {
    const Point& neighbour = isHead ? points[n - 1 - k] : points[k];
    const double dx = neighbour.x - e.x, dy = neighbour.y - e.y;
    const double length = std::hypot(dx, dy);
    if (length > 0 && std::isfinite(length)) {
      const Point u{dx / length, dy / length};
      return Grid{e, u, {-u.y, u.x}};
    }
  }
  return std::nullopt;
}

void boxAbout(Painter& canvas, const Point& c, double half, bool fill, double seed) {
  if (fill) {
    canvas.ellipse(c.x - half, c.y - half, c.x + half, c.y + half, seed);
  } else {
    canvas.strokeEllipse(c.x - half, c.y - half, c.x + half, c.y + half, seed);
  }
}

}  // namespace

Point drawLineEnd(Painter& canvas, const Path& points, const std::string& kind, bool isHead, double seed) {
  const std::optional<Grid> grid = gridOf(points, isHead);
  // Without a direction the end comes back unchanged, and an empty path yields a default point, so
  // back() and front() are not called on it.
  if (!grid) return points.empty() ? Point{} : (isHead ? points.back() : points.front());
  const Grid& G = *grid;
  namespace K = LineEndType;
  if (kind == K::ARROW) {
    canvas.polyline({G(5, -2), G(0, 0), G(5, 2)}, seed);
  } else if (kind == K::SOLID_ARROW) {
    canvas.polygon({G(3, 0), G(3, -2), G(0, 0), G(3, 2), G(3, 0)}, seed);
  } else if (kind == K::TRIANGLE || kind == K::TRIANGLE_FILLED) {
    const Path triangle{G(7, 0), G(7, -3), G(0, 0), G(7, 3), G(7, 0)};
    if (kind == K::TRIANGLE) {
      canvas.strokePolygon(triangle, seed);
    } else {
      canvas.polygon(triangle, seed);
    }
    // The line stops at the triangle's base, 7 steps or 28 units from the end.
    return G(7, 0);
  } else if (kind == K::DIAMOND || kind == K::DIAMOND_FILLED) {
    const Path diamond{G(0, 0), G(3, -2), G(6, 0), G(3, 2)};
    if (kind == K::DIAMOND) {
      canvas.strokePolygon(diamond, seed);
    } else {
      canvas.polygon(diamond, seed);
    }
    return G(6, 0);
  } else if (kind == K::PLUS || kind == K::CROWFOOT_ONE) {
    canvas.polyline({G(2, -2), G(2, 2)}, seed);
  } else if (kind == K::CIRCLE || kind == K::CIRCLE_FILLED) {
    // The centre lies 8 units in and the half side is 8, so the circle spans 0 to 16 units from
    // the end and the line stops at its far edge, G(4, 0).
    boxAbout(canvas, G(2, 0), kCircleHalf, kind == K::CIRCLE_FILLED, seed);
    return G(4, 0);
  } else if (kind == K::CIRCLE_PLUS) {
    boxAbout(canvas, G(2, 0), kCircleHalf, false, seed);
    // The line is not shortened for this kind: it runs on to the end and forms the plus together
    // with this bar.
    canvas.polyline({G(2, -2), G(2, 2)}, seed);
  } else if (kind == K::CROWFOOT_ONLY_ONE) {
    canvas.polyline({G(4, -2), G(4, 2)}, seed);
    canvas.polyline({G(2, -2), G(2, 2)}, seed);
  } else if (kind == K::CROWFOOT_ZERO_ONE || kind == K::CROWFOOT_ZERO_MANY) {
    if (kind == K::CROWFOOT_ZERO_ONE) {
      canvas.polyline({G(2, -2), G(2, 2)}, seed);
    } else {
      canvas.polyline({G(0, -2), G(4, 0), G(0, 2)}, seed);
    }
    // The circle spans 16 to 32 units from the end. This segment covers the first 16, up to the
    // circle, and the line proper stops at 32, which leaves the circle's inside empty.
    canvas.polyline({G(0, 0), G(4, 0)}, seed);
    boxAbout(canvas, G(6, 0), kCircleHalf, false, seed);
    return G(8, 0);
  } else if (kind == K::CROWFOOT_MANY) {
    canvas.polyline({G(0, -2), G(4, 0), G(0, 2)}, seed);
  } else if (kind == K::CROWFOOT_ONE_MANY) {
    canvas.polyline({G(4, -2), G(4, 2)}, seed);
    canvas.polyline({G(0, -2), G(4, 0), G(0, 2)}, seed);
  } else if (kind == K::CROSS) {
    canvas.polyline({G(1, -1), G(3, 1)}, seed);
    canvas.polyline({G(3, -1), G(1, 1)}, seed);
  } else if (kind == K::DOT) {
    boxAbout(canvas, G(1, 0), kDotHalf, true, seed);
  } else if (kind == K::BAR) {
    canvas.polyline({G(0, -2), G(0, 2)}, seed);
  } else if (kind == K::SQUARE) {
    const Point c = G(2, 0);
    // The centre follows the line's direction, but the sides stay parallel to the axes.
    canvas.strokeRect(c.x - kCircleHalf, c.y - kCircleHalf, c.x + kCircleHalf, c.y + kCircleHalf, seed);
    return G(4, 0);
  }
  return G(0, 0);
}

}  // namespace velmo
