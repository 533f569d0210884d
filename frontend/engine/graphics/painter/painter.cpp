#include "graphics/painter/painter.h"

#include <algorithm>
#include <cmath>

#include "core/js_number.h"

namespace velmo {

Painter& Painter::storeState() {
  stateStack.push_back(static_cast<const PainterStyle&>(*this));
  return *this;
}

Painter& Painter::restoreState() {
  if (stateStack.empty()) return *this;
  static_cast<PainterStyle&>(*this) = std::move(stateStack.back());
  stateStack.pop_back();
  return *this;
}

// Combined operations: the fill first, then the stroke, with the same arguments.
Painter& Painter::rect(double x1, double y1, double x2, double y2, double seed) {
  fillRect(x1, y1, x2, y2, seed);
  return strokeRect(x1, y1, x2, y2, seed);
}
Painter& Painter::roundRect(double x1, double y1, double x2, double y2, const Radii& radius, double seed) {
  fillRoundRect(x1, y1, x2, y2, radius, seed);
  return strokeRoundRect(x1, y1, x2, y2, radius, seed);
}
Painter& Painter::ellipse(double x1, double y1, double x2, double y2, double seed) {
  fillEllipse(x1, y1, x2, y2, seed);
  return strokeEllipse(x1, y1, x2, y2, seed);
}
Painter& Painter::curve(const Path& points, double seed) {
  fillCurve(points, seed);
  return strokeCurve(points, seed);
}
Painter& Painter::polygon(const Path& points, double seed) {
  fillPolygon(points, seed);
  return strokePolygon(points, seed);
}
Painter& Painter::arc(double cx, double cy, double radius, double startDegrees, double endDegrees, double seed) {
  fillArc(cx, cy, radius, startDegrees, endDegrees, seed);
  return strokeArc(cx, cy, radius, startDegrees, endDegrees, seed);
}
Painter& Painter::path(const PathItems& items, double seed) {
  fillPath(items, seed);
  return strokePath(items, seed);
}

NormalBox normalBox(double x1, double y1, double x2, double y2) {
  return {std::min(x1, x2), std::min(y1, y2), std::fabs(x2 - x1), std::fabs(y2 - y1)};
}

std::vector<double> scaledPattern(const std::vector<double>& pattern, double strokeWidth) {
  std::vector<double> scaled;
  scaled.reserve(pattern.size());
  for (double value : pattern) scaled.push_back(value * strokeWidth);
  return scaled;
}

std::string roundRectPathText(const NormalBox& b, const Radii& radius) {
  auto n = [](double v) { return jsNumberToString(v); };
  auto arcTo = [&](double r, double x, double y) {
    return " A " + n(r) + " " + n(r) + " 0 0 1 " + n(x) + " " + n(y);
  };
  const auto& r = radius.r;
  return "M " + n(b.x + r[0]) + " " + n(b.y) + " H " + n(b.x + b.w - r[1]) + arcTo(r[1], b.x + b.w, b.y + r[1]) +
         " V " + n(b.y + b.h - r[2]) + arcTo(r[2], b.x + b.w - r[2], b.y + b.h) + " H " + n(b.x + r[3]) +
         arcTo(r[3], b.x, b.y + b.h - r[3]) + " V " + n(b.y + r[0]) + arcTo(r[0], b.x + r[0], b.y) + " Z";
}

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

}  // namespace velmo
