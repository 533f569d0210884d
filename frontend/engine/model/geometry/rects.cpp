/*
 * Builds, compares and measures rectangles held as two corners. width, height and center work with
 * the corners in either order, whereas unionRect, overlapRect and includeRect rely on p1 being the
 * smaller corner; normalizeRect puts a rectangle into that form. Results are new values, and the
 * inputs stay as they were.
 */
#include <algorithm>
#include <cmath>

#include "model/geometry/geometry.h"

namespace velmo::geometry {

double width(const Rect& rect) { return std::fabs(rect.p2.x - rect.p1.x); }

double height(const Rect& rect) { return std::fabs(rect.p2.y - rect.p1.y); }

Rect copyRect(const Rect& rect) { return rect; }

bool equalRect(const Rect& a, const Rect& b) { return equals(a.p1, b.p1) && equals(a.p2, b.p2); }

Rect normalizeRect(const Rect& rect) {
  return {{std::min(rect.p1.x, rect.p2.x), std::min(rect.p1.y, rect.p2.y)},
          {std::max(rect.p1.x, rect.p2.x), std::max(rect.p1.y, rect.p2.y)}};
}

Point center(const Rect& rect) { return mid(rect.p1, rect.p2); }

// A negative d shrinks the rectangle; beyond half a side, the corners change places.
Rect expandRect(const Rect& rect, double d) {
  return {{rect.p1.x - d, rect.p1.y - d}, {rect.p2.x + d, rect.p2.y + d}};
}

Rect scaleRect(const Rect& rect, double k) {
  return {{rect.p1.x * k, rect.p1.y * k}, {rect.p2.x * k, rect.p2.y * k}};
}

Rect unionRect(const Rect& a, const Rect& b) {
  return {{std::min(a.p1.x, b.p1.x), std::min(a.p1.y, b.p1.y)},
          {std::max(a.p2.x, b.p2.x), std::max(a.p2.y, b.p2.y)}};
}

// Rectangles that only touch along an edge or at a corner overlap.
bool overlapRect(const Rect& a, const Rect& b) {
  return !(a.p1.x > b.p2.x || b.p1.x > a.p2.x || a.p1.y > b.p2.y || b.p1.y > a.p2.y);
}

bool includeRect(const Rect& a, const Rect& b) {
  return a.p1.x <= b.p1.x && a.p1.y <= b.p1.y && a.p2.x >= b.p2.x && a.p2.y >= b.p2.y;
}

// Corners in the order given, not normalised: callers rely on the winding they pass in.
Path rectToPolygon(const Rect& rect, bool closed) {
  Path result{rect.p1, {rect.p2.x, rect.p1.y}, rect.p2, {rect.p1.x, rect.p2.y}};
  if (closed) result.push_back(rect.p1);
  return result;
}

// The tighter side decides the scale, capped at maxScale: 400 x 202 into 100 x 100 with a cap of 1
// takes 0.25 from the width, and the height of 50.5 rounds up to 51.
ScaledSize fitScaleTo(const Size& size, const Size& maxSize, double maxScale) {
  double scale = std::min(maxSize.width / size.width, maxSize.height / size.height);
  if (scale > maxScale) scale = maxScale;
  return {std::ceil(size.width * scale), std::ceil(size.height * scale), scale};
}

}  // namespace velmo::geometry
