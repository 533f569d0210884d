#include "graphics/painter/painter.h"

#include <algorithm>
#include <cmath>

#include "core/js_number.h"
#include "graphics/painter/path_items.h"
#include "model/geometry/geometry.h"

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

FillStyle::Kind Painter::fillKind() const {
  return FillStyle::kindOf(fillStyle).value_or(FillStyle::Kind::HACHURE);
}

display::StrokeSettings Painter::strokeSettings() const {
  return {resolve(strokeColor), strokeWidth, scaledPattern(strokePattern, strokeWidth), alpha};
}

display::FillSettings Painter::fillSettings() const { return {resolve(fillColor), fillKind(), alpha}; }

rough::Options Painter::strokeRequest(const display::StrokeSettings& stroke, double seed, bool preserveVertices) const {
  rough::Options o;
  o.seed = seed;
  o.roughness = roughness;
  o.stroke = stroke.strokeColor;
  o.strokeWidth = stroke.strokeWidth;
  o.strokeLineDash = stroke.strokeLineDash;
  o.disableMultiStroke = strokePattern.size() > 1;
  o.preserveVertices = preserveVertices;
  return o;
}

rough::Options Painter::fillRequest(const display::FillSettings& fill, double seed, bool preserveVertices) const {
  rough::Options o;
  o.seed = seed;
  o.roughness = roughness;
  o.fill = fill.fillColor;
  o.fillStyle = fill.fillStyle;
  o.fillLineDash = std::vector<double>{};
  o.stroke = resolve("$transparent");
  o.strokeWidth = strokeWidth;
  o.preserveVertices = preserveVertices;
  if (rules_.minHachureGap > 0) o.hachureGap = std::max(rules_.minHachureGap, 3 * strokeWidth);
  return o;
}

std::optional<display::StrokeSettings> Painter::beginStroke() {
  display::StrokeSettings stroke = strokeSettings();
  applyStroke(stroke);
  if (strokeWidth <= 0) return std::nullopt;
  return stroke;
}

display::FillSettings Painter::beginFill() {
  display::FillSettings fill = fillSettings();
  applyFill(fill);
  return fill;
}

Painter& Painter::line(double x1, double y1, double x2, double y2, double seed) {
  auto stroke = beginStroke();
  if (!stroke) return *this;
  if (roughness > 0) {
    rough::Options o = strokeRequest(*stroke, seed, false);
    if (!rules_.singleDashedLines) o.disableMultiStroke = false;
    emitSketch(generator.line(x1, y1, x2, y2, o));
  } else {
    emit(display::Line{std::move(*stroke), x1, y1, x2, y2});
  }
  return *this;
}

Painter& Painter::strokeRect(double x1, double y1, double x2, double y2, double seed) {
  auto stroke = beginStroke();
  if (!stroke) return *this;
  NormalBox b = normalBox(x1, y1, x2, y2);
  if (roughness > 0) {
    emitSketch(generator.rectangle(b.x, b.y, b.w, b.h, strokeRequest(*stroke, seed, false)));
  } else {
    emit(display::StrokeRect{std::move(*stroke), b.x, b.y, b.w, b.h});
  }
  return *this;
}

Painter& Painter::fillRect(double x1, double y1, double x2, double y2, double seed) {
  display::FillSettings fill = beginFill();
  NormalBox b = normalBox(x1, y1, x2, y2);
  if (sketchFill()) {
    emitSketch(generator.rectangle(b.x, b.y, b.w, b.h, fillRequest(fill, seed, false)));
  } else {
    emit(display::FillRect{std::move(fill), b.x, b.y, b.w, b.h});
  }
  return *this;
}

Painter& Painter::strokeRoundRect(double x1, double y1, double x2, double y2, const Radii& radius, double seed) {
  auto stroke = beginStroke();
  if (!stroke) return *this;
  NormalBox b = normalBox(x1, y1, x2, y2);
  if (roughness > 0) {
    emitSketch(generator.path(roundRectPathText(b, radius), strokeRequest(*stroke, seed, true)));
  } else {
    emit(display::StrokeRoundRect{std::move(*stroke), b.x, b.y, b.w, b.h, radius});
  }
  return *this;
}

Painter& Painter::fillRoundRect(double x1, double y1, double x2, double y2, const Radii& radius, double seed) {
  display::FillSettings fill = beginFill();
  NormalBox b = normalBox(x1, y1, x2, y2);
  if (sketchFill()) {
    emitSketch(generator.path(roundRectPathText(b, radius), fillRequest(fill, seed, true)));
  } else {
    emit(display::FillRoundRect{std::move(fill), b.x, b.y, b.w, b.h, radius});
  }
  return *this;
}

Painter& Painter::strokeEllipse(double x1, double y1, double x2, double y2, double seed) {
  auto stroke = beginStroke();
  if (!stroke) return *this;
  NormalBox b = normalBox(x1, y1, x2, y2);
  if (roughness > 0) {
    emitSketch(generator.ellipse(b.x + b.w / 2, b.y + b.h / 2, b.w, b.h, strokeRequest(*stroke, seed, false)));
  } else {
    emit(display::StrokeEllipse{std::move(*stroke), b.x, b.y, b.w, b.h});
  }
  return *this;
}

Painter& Painter::fillEllipse(double x1, double y1, double x2, double y2, double seed) {
  display::FillSettings fill = beginFill();
  NormalBox b = normalBox(x1, y1, x2, y2);
  if (sketchFill()) {
    emitSketch(generator.ellipse(b.x + b.w / 2, b.y + b.h / 2, b.w, b.h, fillRequest(fill, seed, false)));
  } else {
    emit(display::FillEllipse{std::move(fill), b.x, b.y, b.w, b.h});
  }
  return *this;
}

// Point lists: an empty list draws (and records) nothing.
Painter& Painter::polyline(const Path& points, double seed) {
  auto stroke = beginStroke();
  if (!stroke || points.empty()) return *this;
  if (roughness > 0) {
    emitSketch(generator.linearPath(points, strokeRequest(*stroke, seed, true)));
  } else {
    emit(display::Polyline{std::move(*stroke), points});
  }
  return *this;
}

Painter& Painter::strokeCurve(const Path& points, double seed) {
  auto stroke = beginStroke();
  if (!stroke || points.empty()) return *this;
  if (roughness > 0) {
    emitSketch(generator.curve(points, strokeRequest(*stroke, seed, false)));
  } else {
    emit(display::StrokeCurve{std::move(*stroke), points});
  }
  return *this;
}

Painter& Painter::fillCurve(const Path& points, double seed) {
  display::FillSettings fill = beginFill();
  if (points.empty()) return *this;
  if (sketchFill()) {
    Path closed = points;
    closed.push_back(points.front());
    emitSketch(generator.curve(closed, fillRequest(fill, seed, false)));
  } else {
    emit(display::FillCurve{std::move(fill), points});
  }
  return *this;
}

Painter& Painter::strokePolygon(const Path& points, double seed) {
  auto stroke = beginStroke();
  if (!stroke || points.empty()) return *this;
  if (roughness > 0) {
    emitSketch(generator.polygon(points, strokeRequest(*stroke, seed, true)));
  } else {
    emit(display::StrokePolygon{std::move(*stroke), points});
  }
  return *this;
}

Painter& Painter::fillPolygon(const Path& points, double seed) {
  display::FillSettings fill = beginFill();
  if (points.empty()) return *this;
  if (sketchFill()) {
    emitSketch(generator.polygon(points, fillRequest(fill, seed, true)));
  } else {
    emit(display::FillPolygon{std::move(fill), points});
  }
  return *this;
}

Painter& Painter::strokeArc(double cx, double cy, double radius, double startDegrees, double endDegrees,
                            double seed) {
  auto stroke = beginStroke();
  if (!stroke) return *this;
  double start = geometry::toRadian(startDegrees), end = geometry::toRadian(endDegrees);
  if (roughness > 0) {
    // The generator cannot tell a full turn from none: a whole circle is left out.
    if (startDegrees == 0 && endDegrees == 360) return *this;
    emitSketch(generator.arc(cx, cy, 2 * radius, 2 * radius, start, end, false, strokeRequest(*stroke, seed, false)));
  } else {
    emit(display::StrokeArc{std::move(*stroke), cx, cy, radius, start, end});
  }
  return *this;
}

Painter& Painter::fillArc(double cx, double cy, double radius, double startDegrees, double endDegrees, double seed) {
  display::FillSettings fill = beginFill();
  double start = geometry::toRadian(geometry::normalizeAngle(startDegrees));
  double end = geometry::toRadian(geometry::normalizeAngle(endDegrees));
  if (sketchFill()) {
    emitSketch(generator.arc(cx, cy, 2 * radius, 2 * radius, start, end, true, fillRequest(fill, seed, false)));
  } else {
    emit(display::FillArc{std::move(fill), cx, cy, radius, start, end});
  }
  return *this;
}

Painter& Painter::strokePath(const PathItems& items, double seed) {
  std::optional<std::string> text;
  if (rules_.checkPathItemsFirst) text = toSvgPathData(items);
  auto stroke = beginStroke();
  if (!stroke) return *this;
  if (roughness > 0) {
    emitSketch(generator.path(text ? *text : toSvgPathData(items), strokeRequest(*stroke, seed, true)));
  } else {
    emit(display::StrokePath{std::move(*stroke), items});
  }
  return *this;
}

Painter& Painter::fillPath(const PathItems& items, double seed) {
  std::optional<std::string> text;
  if (rules_.checkPathItemsFirst) text = toSvgPathData(items);
  display::FillSettings fill = beginFill();
  bool transparent = rules_.plainNoneFillPath && roughness <= 0 && fill.fillStyle == FillStyle::Kind::NONE;
  if (transparent) {
    fill.fillColor = resolve("$transparent");
    emit(display::FillPath{std::move(fill), items});
  } else if (sketchFill()) {
    emitSketch(generator.path(text ? *text : toSvgPathData(items), fillRequest(fill, seed, true)));
  } else {
    emit(display::FillPath{std::move(fill), items});
  }
  return *this;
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
