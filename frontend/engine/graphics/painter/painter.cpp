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

}  // namespace velmo
