/*
 * Carries out painter calls on the 2D context of a canvas element. Order matters: applyStroke or
 * applyFill puts the settings on the context, and emit then paints geometry with whatever is set
 * there. Origin, scale and ratio map drawing coordinates to device pixels, either on the context
 * through globalTransform or point by point through globalCoordTransform and its reverse.
 */
#include "graphics/painter/canvas.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "graphics/painter/display_replay.h"
#include "graphics/painter/rough_painter.h"
#include "graphics/painter/trace.h"
#include "model/geometry/geometry.h"

namespace velmo {
namespace {

constexpr double kCornerRadius = 8;  // of roundRectLine

// Called from the constructor's initialiser list, so the throw means that no Canvas exists without
// a context.
DrawingContext* contextOf(CanvasElement& element) {
  DrawingContext* context = element.getContext2d();
  if (!context) throw std::runtime_error("Failed to create context2d");
  return context;
}

}  // namespace

Canvas::Canvas(CanvasElement& element_, double ratio_)
    : PlannedPainter(PlanRules{}),
      element(&element_),
      context(contextOf(element_)),
      colorVariables(basePalette()),
      ratio(ratio_),
      px(ratio_) {}

std::string Canvas::resolveColor(const std::string& color) const {
  return velmo::resolveColor(colorVariables, color);
}

// Multiplies onto the current transform, so a second call without a restore between them applies
// the mapping twice. Translating first, by already scaled amounts, gives the same result as
// globalCoordTransform: with origin 10, scale 2 and ratio 2, x = 5 lands on 60.
Canvas& Canvas::globalTransform() {
  context->translate(origin.x * scale * ratio, origin.y * scale * ratio);
  context->scale(scale * ratio, scale * ratio);
  return *this;
}

Point Canvas::globalCoordTransform(const Point& p) const {
  return {(p.x + origin.x) * scale * ratio, (p.y + origin.y) * scale * ratio};
}

// Undoes globalCoordTransform step by step, 60 / 2 / 2 - 10 = 5 in the same example; scale and
// ratio must not be zero.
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

void Canvas::setStroke(const display::StrokeSettings& stroke, bool roundCapAndJoin) {
  context->setStrokeStyle(stroke.strokeColor);
  context->setLineWidth(stroke.strokeWidth);
  // Without the flag, cap and join are left as the context has them, not reset to defaults.
  if (roundCapAndJoin) {
    context->setLineCap(LineCap::Round);
    context->setLineJoin(LineJoin::Round);
  }
  context->setGlobalAlpha(stroke.alpha);
  context->setLineDash(stroke.strokeLineDash);
}

void Canvas::applyStroke(const display::StrokeSettings& stroke) { setStroke(stroke, true); }

void Canvas::applyFill(const display::FillSettings& fill) {
  context->setFillStyle(fill.fillColor);
  context->setGlobalAlpha(fill.alpha);
  context->setLineWidth(strokeWidth);
}

// The settings are on the context already: paint the geometry alone.
void Canvas::emit(display::Record&& record) { display::paintRecord(*context, record, false); }

void Canvas::emitSketch(std::shared_ptr<const rough::Drawable> drawable) {
  drawRoughDrawable(*context, *drawable);
}

// Draws a line of horizontal and vertical segments with each inner corner rounded by a quarter
// circle. The corner arithmetic relies on segments parallel to the axes and long enough to hold
// the radius at each rounded end.
Canvas& Canvas::roundRectLine(const Path& points, double seed) {
  display::StrokeSettings stroke = strokeSettings();
  setStroke(stroke, false);
  // A canvas ignores a line width of zero or less and keeps the previous one, so stroking here
  // would draw a line of the old width.
  if (strokeWidth <= 0 || points.empty()) return *this;
  if (roughness > 0) {
    emitSketch(generator.linearPath(points, strokeRequest(stroke, seed, true)));
    return *this;
  }
  const double r = kCornerRadius;
  enum Dir { Down, Up, Right, Left };
  context->beginPath();
  context->moveTo(points[0].x, points[0].y);
  // Only inner points are corners; with two points the loop is skipped and a straight line
  // remains.
  for (size_t i = 1; i + 1 < points.size(); ++i) {
    const Point &a = points[i - 1], &p = points[i], &b = points[i + 1];
    // Directions are those of travel, with y growing downwards: in leads to the corner and out
    // leads away from it.
    Dir in = a.x == p.x ? (a.y < p.y ? Down : Up) : (a.x < p.x ? Right : Left);
    Dir out = b.x == p.x ? (b.y < p.y ? Up : Down) : (b.x < p.x ? Left : Right);
    Point s = in == Down    ? Point{p.x, p.y - r}
              : in == Up    ? Point{p.x, p.y + r}
              : in == Right ? Point{p.x - r, p.y}
                            : Point{p.x + r, p.y};
    Point e;
    if (in == Down || in == Up) {
      e = out == Left ? Point{p.x - r, p.y} : Point{p.x + r, p.y};
    } else {
      e = out == Down ? Point{p.x, p.y + r} : Point{p.x, p.y - r};
    }
    context->lineTo(s.x, s.y);
    // The centre completes the square of s, p and e. Going right and then down at p = (100, 0)
    // gives s = (92, 0), e = (100, 8) and c = (92, 8).
    Point c{s.x + e.x - p.x, s.y + e.y - p.y};
    double from = std::atan2(s.y - c.y, s.x - c.x), to = std::atan2(e.y - c.y, e.x - c.x);
    // Angles jump at ±π, so the plain difference can be three quarters of a turn. Going up and
    // then right gives from = π and to = -π/2; the remainder turns -3π/2 into π/2, so the arc runs
    // clockwise.
    double sweep =
        std::remainder(to - from, 2 * std::numbers::pi);  // the quarter turn, whichever way it goes
    context->arc(c.x, c.y, r, from, to, sweep < 0);
  }
  context->lineTo(points.back().x, points.back().y);
  context->stroke();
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
  // An image that is not ready is skipped without an error, so it appears only if the caller
  // paints again later.
  if (image.present() && context->imageReady(image)) context->drawImage(image, x, y, w, h);
  return *this;
}

// The clip intersects the one already in force and can only be widened again by restore, so
// callers need a save before it.
Canvas& Canvas::clipRoundRect(double x1, double y1, double x2, double y2, const Radii& radius) {
  traceRoundRect(*context, normalBox(x1, y1, x2, y2), radius);
  context->clip(FillRule::NonZero);
  return *this;
}

TextMetrics Canvas::textMetric(const std::string& text) {
  // The context measures in its current font, so the font must be set first; it stays set
  // afterwards.
  context->setFont(font);
  return context->measureText(text);
}

}  // namespace velmo
