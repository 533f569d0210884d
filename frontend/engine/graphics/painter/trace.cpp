/*
 * Builds plain outlines on a context without painting them. Every function begins a new path, even
 * for empty input, so the caller's next stroke or fill never picks up an older outline. Curves are
 * reduced to polylines, and a closed curve is an open one with its first point repeated.
 */
#include "graphics/painter/trace.h"

#include <algorithm>

#include "model/geometry/geometry.h"

namespace velmo {

// Runs from the top edge through the right, bottom and left. Each arcTo aims at the box corner and
// ends one radius past it: with x 0, y 0, w 100 and r1 10, the line stops at (90, 0) and the arc
// ends at (100, 10).
void traceRoundRect(DrawingContext& c, const NormalBox& b, const Radii& radius) {
  // A negative radius makes a real context's arcTo throw: such corners are drawn square.
  double r0 = std::max(0.0, radius.r[0]), r1 = std::max(0.0, radius.r[1]);
  double r2 = std::max(0.0, radius.r[2]), r3 = std::max(0.0, radius.r[3]);
  double x = b.x, y = b.y, w = b.w, h = b.h;
  c.beginPath();
  c.moveTo(x + r0, y);
  c.lineTo(x + w - r1, y);
  c.arcTo(x + w, y, x + w, y + r1, r1);
  c.lineTo(x + w, y + h - r2);
  c.arcTo(x + w, y + h, x + w - r2, y + h, r2);
  c.lineTo(x + r3, y + h);
  c.arcTo(x, y + h, x, y + h - r3, r3);
  c.lineTo(x, y + r0);
  c.arcTo(x, y, x + r0, y, r0);
  c.closePath();
}

void traceEllipse(DrawingContext& c, const NormalBox& b) {
  // Control arm length as a share of the half axis, which makes a cubic follow a quarter ellipse
  // closely; a width of 100 gives kx of about 27.6.
  constexpr double kappa = 0.5522848;
  double kx = b.w / 2 * kappa, ky = b.h / 2 * kappa;
  double cx = b.x + b.w / 2, cy = b.y + b.h / 2;
  c.beginPath();
  c.moveTo(b.x, cy);
  c.bezierCurveTo(b.x, cy - ky, cx - kx, b.y, cx, b.y);
  c.bezierCurveTo(cx + kx, b.y, b.x + b.w, cy - ky, b.x + b.w, cy);
  c.bezierCurveTo(b.x + b.w, cy + ky, cx + kx, b.y + b.h, cx, b.y + b.h);
  c.bezierCurveTo(cx - kx, b.y + b.h, b.x, cy + ky, b.x, cy);
  c.closePath();
}

void tracePolyline(DrawingContext& c, const Path& points, bool backToFirst) {
  c.beginPath();
  for (size_t i = 0; i < points.size(); ++i) {
    if (i == 0)
      c.moveTo(points[i].x, points[i].y);
    else
      c.lineTo(points[i].x, points[i].y);
  }
  // An explicit line rather than closePath, so the path stays open and its ends get caps, not a
  // join.
  if (backToFirst && !points.empty()) c.lineTo(points[0].x, points[0].y);
}

void traceCurve(DrawingContext& c, const Path& points) {
  if (points.size() > 2) {
    tracePolyline(c, geometry::curvePathPoints(points), false);
    return;
  }
  c.beginPath();
  if (points.empty()) return;
  // With a single point both ends coincide, giving a line of zero length.
  c.moveTo(points.front().x, points.front().y);
  c.lineTo(points.back().x, points.back().y);
}

void traceClosedCurve(DrawingContext& c, const Path& points) {
  // Must come before the first point is appended: two points would become three and be smoothed
  // instead of staying a line. It also keeps front() off an empty path.
  if (points.size() <= 2) {
    traceCurve(c, points);
    return;
  }
  Path closed = points;
  closed.push_back(points.front());
  traceCurve(c, closed);
}

}  // namespace velmo
