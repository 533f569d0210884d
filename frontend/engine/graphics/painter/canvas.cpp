#include "graphics/painter/canvas.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "graphics/painter/rough_painter.h"
#include "graphics/painter/trace.h"
#include "model/geometry/geometry.h"

namespace velmo {
namespace {

constexpr double kCornerRadius = 8;  // of roundRectLine

DrawingContext* contextOf(CanvasElement& element) {
  DrawingContext* context = element.getContext2d();
  if (!context) throw std::runtime_error("Failed to create context2d");
  return context;
}

}  // namespace

Canvas::Canvas(CanvasElement& element_, double ratio_)
    : element(&element_), context(contextOf(element_)), colorVariables(basePalette()), ratio(ratio_), px(ratio_) {}

std::string Canvas::resolveColor(const std::string& color) const { return velmo::resolveColor(colorVariables, color); }

Canvas& Canvas::globalTransform() {
  context->translate(origin.x * scale * ratio, origin.y * scale * ratio);
  context->scale(scale * ratio, scale * ratio);
  return *this;
}

Point Canvas::globalCoordTransform(const Point& p) const {
  return {(p.x + origin.x) * scale * ratio, (p.y + origin.y) * scale * ratio};
}

Point Canvas::globalCoordTransformRev(const Point& p) const {
  return {p.x / ratio / scale - origin.x, p.y / ratio / scale - origin.y};
}

Canvas& Canvas::save() {
  context->save();
  return *this;
}
Canvas& Canvas::restore() {
  context->restore();
  return *this;
}
void Canvas::translateTransform(double dx, double dy) { context->translate(dx, dy); }
void Canvas::rotateTransform(double degrees) { context->rotate(geometry::toRadian(degrees)); }
void Canvas::scaleTransform(double sx, double sy) { context->scale(sx, sy); }

rough::Options Canvas::strokeOptions(const PainterStyle& style, double seed, bool preserveVertices) const {
  rough::Options o;
  o.seed = seed;
  o.roughness = style.roughness;
  o.stroke = resolveColor(style.strokeColor);
  o.strokeWidth = style.strokeWidth;
  o.strokeLineDash = scaledPattern(style.strokePattern, style.strokeWidth);
  o.disableMultiStroke = style.strokePattern.size() > 1;
  o.preserveVertices = preserveVertices;
  return o;
}

rough::Options Canvas::fillOptions(const PainterStyle& style, double seed, bool preserveVertices) const {
  rough::Options o;
  o.seed = seed;
  o.roughness = style.roughness;
  o.fill = resolveColor(style.fillColor);
  o.fillStyle = style.fillStyle;
  o.fillLineDash = std::vector<double>{};
  o.stroke = resolveColor("$transparent");
  o.strokeWidth = style.strokeWidth;
  o.preserveVertices = preserveVertices;
  return o;
}

bool Canvas::prepareStroke(bool roundCapAndJoin) {
  context->setStrokeStyle(resolveColor(strokeColor));
  context->setLineWidth(strokeWidth);
  if (roundCapAndJoin) {
    context->setLineCap("round");
    context->setLineJoin("round");
  }
  context->setGlobalAlpha(alpha);
  context->setLineDash(scaledPattern(strokePattern, strokeWidth));
  return strokeWidth > 0;
}

void Canvas::prepareFill() {
  context->setFillStyle(resolveColor(fillColor));
  context->setGlobalAlpha(alpha);
  context->setLineWidth(strokeWidth);
}

void Canvas::paint(const rough::Drawable& drawable) { drawRoughDrawable(*context, drawable); }

Canvas& Canvas::line(double x1, double y1, double x2, double y2, double seed) {
  if (!prepareStroke()) return *this;
  if (roughness > 0) {
    paint(generator.line(x1, y1, x2, y2, strokeOptions(*this, seed, false)));
  } else {
    context->beginPath();
    context->moveTo(x1, y1);
    context->lineTo(x2, y2);
    context->stroke();
  }
  return *this;
}

Canvas& Canvas::strokeRect(double x1, double y1, double x2, double y2, double seed) {
  if (!prepareStroke()) return *this;
  NormalBox b = normalBox(x1, y1, x2, y2);
  if (roughness > 0) {
    paint(generator.rectangle(b.x, b.y, b.w, b.h, strokeOptions(*this, seed, false)));
  } else {
    context->beginPath();
    context->rect(b.x, b.y, b.w, b.h);
    context->closePath();
    context->stroke();
  }
  return *this;
}

Canvas& Canvas::fillRect(double x1, double y1, double x2, double y2, double seed) {
  prepareFill();
  NormalBox b = normalBox(x1, y1, x2, y2);
  if (sketchFill()) {
    paint(generator.rectangle(b.x, b.y, b.w, b.h, fillOptions(*this, seed, false)));
  } else {
    context->fillRect(b.x, b.y, b.w, b.h);
  }
  return *this;
}

Canvas& Canvas::strokeRoundRect(double x1, double y1, double x2, double y2, const Radii& radius, double seed) {
  if (!prepareStroke()) return *this;
  NormalBox b = normalBox(x1, y1, x2, y2);
  if (roughness > 0) {
    paint(generator.path(roundRectPathText(b, radius), strokeOptions(*this, seed, true)));
  } else {
    traceRoundRect(*context, b, radius);
    context->stroke();
  }
  return *this;
}

Canvas& Canvas::fillRoundRect(double x1, double y1, double x2, double y2, const Radii& radius, double seed) {
  prepareFill();
  NormalBox b = normalBox(x1, y1, x2, y2);
  if (sketchFill()) {
    paint(generator.path(roundRectPathText(b, radius), fillOptions(*this, seed, true)));
  } else {
    traceRoundRect(*context, b, radius);
    context->fill(FillRule::NonZero);
  }
  return *this;
}

Canvas& Canvas::strokeEllipse(double x1, double y1, double x2, double y2, double seed) {
  if (!prepareStroke()) return *this;
  NormalBox b = normalBox(x1, y1, x2, y2);
  if (roughness > 0) {
    paint(generator.ellipse(b.x + b.w / 2, b.y + b.h / 2, b.w, b.h, strokeOptions(*this, seed, false)));
  } else {
    traceEllipse(*context, b);
    context->stroke();
  }
  return *this;
}

Canvas& Canvas::fillEllipse(double x1, double y1, double x2, double y2, double seed) {
  prepareFill();
  NormalBox b = normalBox(x1, y1, x2, y2);
  if (sketchFill()) {
    paint(generator.ellipse(b.x + b.w / 2, b.y + b.h / 2, b.w, b.h, fillOptions(*this, seed, false)));
  } else {
    traceEllipse(*context, b);
    context->fill(FillRule::NonZero);
  }
  return *this;
}

Canvas& Canvas::polyline(const Path& points, double seed) {
  if (!prepareStroke() || points.empty()) return *this;
  if (roughness > 0) {
    paint(generator.linearPath(points, strokeOptions(*this, seed, true)));
  } else {
    tracePolyline(*context, points, false);
    context->stroke();
  }
  return *this;
}

Canvas& Canvas::roundRectLine(const Path& points, double seed) {
  if (!prepareStroke(false) || points.empty()) return *this;
  if (roughness > 0) {
    paint(generator.linearPath(points, strokeOptions(*this, seed, true)));
    return *this;
  }
  const double r = kCornerRadius;
  enum Dir { Down, Up, Right, Left };
  context->beginPath();
  context->moveTo(points[0].x, points[0].y);
  for (size_t i = 1; i + 1 < points.size(); ++i) {
    const Point &a = points[i - 1], &p = points[i], &b = points[i + 1];
    Dir in = a.x == p.x ? (a.y < p.y ? Down : Up) : (a.x < p.x ? Right : Left);
    Dir out = b.x == p.x ? (b.y < p.y ? Up : Down) : (b.x < p.x ? Left : Right);
    Point s = in == Down ? Point{p.x, p.y - r} : in == Up ? Point{p.x, p.y + r} : in == Right ? Point{p.x - r, p.y} : Point{p.x + r, p.y};
    Point e;
    if (in == Down || in == Up) {
      e = out == Left ? Point{p.x - r, p.y} : Point{p.x + r, p.y};
    } else {
      e = out == Down ? Point{p.x, p.y + r} : Point{p.x, p.y - r};
    }
    context->lineTo(s.x, s.y);
    Point c{s.x + e.x - p.x, s.y + e.y - p.y};
    double from = std::atan2(s.y - c.y, s.x - c.x), to = std::atan2(e.y - c.y, e.x - c.x);
    double sweep = std::remainder(to - from, 2 * std::numbers::pi);  // the quarter turn, whichever way it goes
    context->arc(c.x, c.y, r, from, to, sweep < 0);
  }
  context->lineTo(points.back().x, points.back().y);
  context->stroke();
  return *this;
}

Canvas& Canvas::strokeCurve(const Path& points, double seed) {
  if (!prepareStroke() || points.empty()) return *this;
  if (roughness > 0) {
    paint(generator.curve(points, strokeOptions(*this, seed, false)));
    return *this;
  }
  traceCurve(*context, points);
  context->stroke();
  return *this;
}

Canvas& Canvas::fillCurve(const Path& points, double seed) {
  prepareFill();
  if (points.empty()) return *this;
  if (sketchFill()) {
    Path closed = points;
    closed.push_back(points.front());
    paint(generator.curve(closed, fillOptions(*this, seed, false)));
    return *this;
  }
  traceClosedCurve(*context, points);
  context->fill(FillRule::NonZero);
  return *this;
}

Canvas& Canvas::strokePolygon(const Path& points, double seed) {
  if (!prepareStroke() || points.empty()) return *this;
  if (roughness > 0) {
    paint(generator.polygon(points, strokeOptions(*this, seed, true)));
  } else {
    tracePolyline(*context, points, true);
    context->stroke();
  }
  return *this;
}

Canvas& Canvas::fillPolygon(const Path& points, double seed) {
  prepareFill();
  if (points.empty()) return *this;
  if (sketchFill()) {
    paint(generator.polygon(points, fillOptions(*this, seed, true)));
  } else {
    tracePolyline(*context, points, false);
    context->fill(FillRule::NonZero);
  }
  return *this;
}

Canvas& Canvas::strokeArc(double cx, double cy, double radius, double startDegrees, double endDegrees, double seed) {
  if (!prepareStroke()) return *this;
  if (roughness > 0) {
    // The generator cannot tell a full turn from none: a whole circle is left out.
    if (startDegrees == 0 && endDegrees == 360) return *this;
    paint(generator.arc(cx, cy, 2 * radius, 2 * radius, geometry::toRadian(startDegrees),
                        geometry::toRadian(endDegrees), false, strokeOptions(*this, seed, false)));
  } else {
    context->beginPath();
    context->arc(cx, cy, radius, geometry::toRadian(startDegrees), geometry::toRadian(endDegrees), false);
    context->stroke();
  }
  return *this;
}

Canvas& Canvas::fillArc(double cx, double cy, double radius, double startDegrees, double endDegrees, double seed) {
  prepareFill();
  double start = geometry::toRadian(geometry::normalizeAngle(startDegrees));
  double end = geometry::toRadian(geometry::normalizeAngle(endDegrees));
  if (sketchFill()) {
    paint(generator.arc(cx, cy, 2 * radius, 2 * radius, start, end, true, fillOptions(*this, seed, false)));
  } else {
    context->beginPath();
    context->arc(cx, cy, radius, start, end, false);
    context->fill(FillRule::NonZero);
  }
  return *this;
}

Canvas& Canvas::strokePath(const PathItems& items, double seed) {
  std::string text = toSvgPathData(items);
  if (!prepareStroke()) return *this;
  if (roughness > 0) {
    paint(generator.path(text, strokeOptions(*this, seed, true)));
  } else {
    context->beginPath();
    context->strokePath(Path2D{text});
  }
  return *this;
}

Canvas& Canvas::fillPath(const PathItems& items, double seed) {
  std::string text = toSvgPathData(items);
  prepareFill();
  if (sketchFill()) {
    paint(generator.path(text, fillOptions(*this, seed, true)));
  } else {
    context->beginPath();
    context->fillPath(Path2D{text}, FillRule::NonZero);
  }
  return *this;
}

Canvas& Canvas::fillText(double x, double y, const std::string& text) {
  context->setFillStyle(resolveColor(fontColor));
  context->setGlobalAlpha(alpha);
  context->setFont(font);
  context->fillText(text, x, y);
  return *this;
}

Canvas& Canvas::drawImage(ImageHandle image, double x, double y, double w, double h) {
  context->setGlobalAlpha(alpha);
  if (image.present() && context->imageReady(image)) context->drawImage(image, x, y, w, h);
  return *this;
}

TextMetrics Canvas::textMetric(const std::string& text) {
  context->setFont(font);
  return context->measureText(text);
}

}  // namespace velmo
