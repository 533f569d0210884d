#include "graphics/painter/display_list_canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "graphics/freehand/stroke_outline.h"
#include "graphics/painter/rough_painter.h"
#include "graphics/painter/trace.h"
#include "model/coords/canvas_utils.h"
#include "model/geometry/geometry.h"

namespace velmo {

const char* display::typeName(const Record& record) {
  static const char* const names[] = {"rough",         "line",          "strokeRect",     "fillRect",
                                      "strokeRoundRect", "fillRoundRect", "strokeEllipse", "fillEllipse",
                                      "polyline",      "strokeCurve",   "fillCurve",      "strokePolygon",
                                      "fillPolygon",   "strokeArc",     "fillArc",        "strokePath",
                                      "fillPath",      "strokeFreehand", "fillText",      "drawImage"};
  return names[record.index()];
}

Canvas& DisplayListCanvas::target() const {
  if (!canvas) throw std::logic_error("DisplayListCanvas: setCanvas must come before recording");
  return *canvas;
}

display::StrokeStyle DisplayListCanvas::strokeStyle() const {
  return {target().resolveColor(strokeColor), strokeWidth, scaledPattern(strokePattern, strokeWidth), alpha};
}

display::FillStyle DisplayListCanvas::fillStyleRecord() const {
  return {target().resolveColor(fillColor), fillStyle, alpha};
}

rough::Options DisplayListCanvas::strokeRequest(double seed, bool preserveVertices) const {
  return target().strokeOptions(*this, seed, preserveVertices);
}

rough::Options DisplayListCanvas::fillRequest(double seed, bool preserveVertices) const {
  rough::Options o = target().fillOptions(*this, seed, preserveVertices);
  o.hachureGap = std::max(MIN_HACHURE_GAP, 3 * strokeWidth);
  return o;
}

void DisplayListCanvas::addRough(rough::Drawable drawable) {
  records.push_back(display::Rough{alpha, std::make_shared<const rough::Drawable>(std::move(drawable))});
}

DisplayListCanvas& DisplayListCanvas::line(double x1, double y1, double x2, double y2, double seed) {
  if (strokeWidth <= 0) return *this;
  if (roughness > 0) {
    rough::Options o = strokeRequest(seed, false);
    o.disableMultiStroke = false;  // recorded lines are always drawn twice
    addRough(generator.line(x1, y1, x2, y2, o));
  } else {
    records.push_back(display::Line{strokeStyle(), x1, y1, x2, y2});
  }
  return *this;
}

DisplayListCanvas& DisplayListCanvas::strokeRect(double x1, double y1, double x2, double y2, double seed) {
  if (strokeWidth <= 0) return *this;
  NormalBox b = normalBox(x1, y1, x2, y2);
  if (roughness > 0) {
    addRough(generator.rectangle(b.x, b.y, b.w, b.h, strokeRequest(seed, false)));
  } else {
    records.push_back(display::StrokeRect{strokeStyle(), b.x, b.y, b.w, b.h});
  }
  return *this;
}

DisplayListCanvas& DisplayListCanvas::fillRect(double x1, double y1, double x2, double y2, double seed) {
  NormalBox b = normalBox(x1, y1, x2, y2);
  if (sketchFill()) {
    addRough(generator.rectangle(b.x, b.y, b.w, b.h, fillRequest(seed, false)));
  } else {
    records.push_back(display::FillRect{fillStyleRecord(), b.x, b.y, b.w, b.h});
  }
  return *this;
}

DisplayListCanvas& DisplayListCanvas::strokeRoundRect(double x1, double y1, double x2, double y2, const Radii& radius,
                                            double seed) {
  if (strokeWidth <= 0) return *this;
  NormalBox b = normalBox(x1, y1, x2, y2);
  if (roughness > 0) {
    addRough(generator.path(roundRectPathText(b, radius), strokeRequest(seed, true)));
  } else {
    records.push_back(display::StrokeRoundRect{strokeStyle(), b.x, b.y, b.w, b.h, radius});
  }
  return *this;
}

DisplayListCanvas& DisplayListCanvas::fillRoundRect(double x1, double y1, double x2, double y2, const Radii& radius,
                                          double seed) {
  NormalBox b = normalBox(x1, y1, x2, y2);
  if (sketchFill()) {
    addRough(generator.path(roundRectPathText(b, radius), fillRequest(seed, true)));
  } else {
    records.push_back(display::FillRoundRect{fillStyleRecord(), b.x, b.y, b.w, b.h, radius});
  }
  return *this;
}

DisplayListCanvas& DisplayListCanvas::strokeEllipse(double x1, double y1, double x2, double y2, double seed) {
  if (strokeWidth <= 0) return *this;
  NormalBox b = normalBox(x1, y1, x2, y2);
  if (roughness > 0) {
    addRough(generator.ellipse(b.x + b.w / 2, b.y + b.h / 2, b.w, b.h, strokeRequest(seed, false)));
  } else {
    records.push_back(display::StrokeEllipse{strokeStyle(), b.x, b.y, b.w, b.h});
  }
  return *this;
}

DisplayListCanvas& DisplayListCanvas::fillEllipse(double x1, double y1, double x2, double y2, double seed) {
  NormalBox b = normalBox(x1, y1, x2, y2);
  if (sketchFill()) {
    addRough(generator.ellipse(b.x + b.w / 2, b.y + b.h / 2, b.w, b.h, fillRequest(seed, false)));
  } else {
    records.push_back(display::FillEllipse{fillStyleRecord(), b.x, b.y, b.w, b.h});
  }
  return *this;
}

DisplayListCanvas& DisplayListCanvas::polyline(const Path& points, double seed) {
  if (strokeWidth <= 0) return *this;
  if (roughness > 0) {
    addRough(generator.linearPath(points, strokeRequest(seed, true)));
  } else {
    records.push_back(display::Polyline{strokeStyle(), points});
  }
  return *this;
}

DisplayListCanvas& DisplayListCanvas::strokeCurve(const Path& points, double seed) {
  if (strokeWidth <= 0) return *this;
  if (roughness > 0) {
    addRough(generator.curve(points, strokeRequest(seed, false)));
  } else {
    records.push_back(display::StrokeCurve{strokeStyle(), points});
  }
  return *this;
}

DisplayListCanvas& DisplayListCanvas::fillCurve(const Path& points, double seed) {
  if (sketchFill()) {
    Path closed = points;
    if (!points.empty()) closed.push_back(points.front());
    addRough(generator.curve(closed, fillRequest(seed, false)));
  } else {
    records.push_back(display::FillCurve{fillStyleRecord(), points});
  }
  return *this;
}

DisplayListCanvas& DisplayListCanvas::strokePolygon(const Path& points, double seed) {
  if (strokeWidth <= 0) return *this;
  if (roughness > 0) {
    addRough(generator.polygon(points, strokeRequest(seed, true)));
  } else {
    records.push_back(display::StrokePolygon{strokeStyle(), points});
  }
  return *this;
}

DisplayListCanvas& DisplayListCanvas::fillPolygon(const Path& points, double seed) {
  if (sketchFill()) {
    addRough(generator.polygon(points, fillRequest(seed, true)));
  } else {
    records.push_back(display::FillPolygon{fillStyleRecord(), points});
  }
  return *this;
}

DisplayListCanvas& DisplayListCanvas::strokeArc(double cx, double cy, double radius, double startDegrees, double endDegrees,
                                      double seed) {
  if (strokeWidth <= 0) return *this;
  if (roughness > 0) {
    if (startDegrees == 0 && endDegrees == 360) return *this;
    addRough(generator.arc(cx, cy, 2 * radius, 2 * radius, geometry::toRadian(startDegrees),
                           geometry::toRadian(endDegrees), false, strokeRequest(seed, false)));
  } else {
    records.push_back(display::StrokeArc{strokeStyle(), cx, cy, radius, geometry::toRadian(startDegrees),
                                         geometry::toRadian(endDegrees)});
  }
  return *this;
}

DisplayListCanvas& DisplayListCanvas::fillArc(double cx, double cy, double radius, double startDegrees, double endDegrees,
                                    double seed) {
  double start = geometry::toRadian(geometry::normalizeAngle(startDegrees));
  double end = geometry::toRadian(geometry::normalizeAngle(endDegrees));
  if (sketchFill()) {
    addRough(generator.arc(cx, cy, 2 * radius, 2 * radius, start, end, true, fillRequest(seed, false)));
  } else {
    records.push_back(display::FillArc{fillStyleRecord(), cx, cy, radius, start, end});
  }
  return *this;
}

DisplayListCanvas& DisplayListCanvas::strokePath(const PathItems& items, double seed) {
  if (strokeWidth <= 0) return *this;
  if (roughness > 0) {
    addRough(generator.path(toSvgPathData(items), strokeRequest(seed, true)));
  } else {
    records.push_back(display::StrokePath{strokeStyle(), items});
  }
  return *this;
}

DisplayListCanvas& DisplayListCanvas::fillPath(const PathItems& items, double seed) {
  if (roughness > 0 || (fillStyle != "solid" && fillStyle != "none")) {
    addRough(generator.path(toSvgPathData(items), fillRequest(seed, true)));
  } else if (fillStyle == "none") {
    records.push_back(display::FillPath{{target().resolveColor("$transparent"), fillStyle, alpha}, items});
  } else {
    records.push_back(display::FillPath{fillStyleRecord(), items});
  }
  return *this;
}

DisplayListCanvas& DisplayListCanvas::strokeFreehand(const Path& points, double thinning, double startTaper, double endTaper) {
  if (strokeWidth <= 0) return *this;
  double length = geometry::pathLength(points);
  freehand::OutlineOptions o;
  o.size = strokeWidth;
  o.thinning = thinning;
  o.taperStart = startTaper > 0 ? length * startTaper : 0;
  o.taperEnd = endTaper > 0 ? length * endTaper : 0;
  std::string pathData = canvasUtils::getSvgPathFromStroke(freehand::strokeOutline(points, o));
  records.push_back(display::StrokeFreehand{target().resolveColor(strokeColor), alpha, Path2D{std::move(pathData)}});
  return *this;
}

DisplayListCanvas& DisplayListCanvas::fillText(double x, double y, const std::string& text) {
  records.push_back(display::FillText{target().resolveColor(fontColor), alpha, font, x, y, text});
  return *this;
}

DisplayListCanvas& DisplayListCanvas::drawImage(ImageHandle image, double x, double y, double w, double h, const Radii& radius) {
  records.push_back(display::DrawImage{alpha, image, x, y, w, h, radius});
  return *this;
}

TextMetrics DisplayListCanvas::textMetric(const std::string& text) {
  Canvas& c = target();
  c.font = font;
  return c.textMetric(text);
}

namespace {

struct Replayer {
  DrawingContext& c;

  void stroke(const display::StrokeStyle& s) {
    c.setStrokeStyle(s.strokeColor);
    c.setLineWidth(s.strokeWidth);
    c.setLineDash(s.strokeLineDash);
    c.setGlobalAlpha(s.alpha);
  }
  void fill(const display::FillStyle& f) {
    c.setFillStyle(f.fillColor);
    c.setGlobalAlpha(f.alpha);
  }
  void operator()(const display::Rough& r) {
    c.setGlobalAlpha(r.alpha);
    if (r.rd) drawRoughDrawable(c, *r.rd);
  }
  void operator()(const display::Line& r) {
    stroke(r.stroke);
    c.beginPath();
    c.moveTo(r.x1, r.y1);
    c.lineTo(r.x2, r.y2);
    c.closePath();
    c.stroke();
  }
  void operator()(const display::StrokeRect& r) {
    stroke(r.stroke);
    c.beginPath();
    c.rect(r.x, r.y, r.w, r.h);
    c.closePath();
    c.stroke();
  }
  void operator()(const display::FillRect& r) {
    fill(r.fill);
    c.fillRect(r.x, r.y, r.w, r.h);
  }
  void operator()(const display::StrokeRoundRect& r) {
    stroke(r.stroke);
    traceRoundRect(c, {r.x, r.y, r.w, r.h}, r.radius);
    c.stroke();
  }
  void operator()(const display::FillRoundRect& r) {
    fill(r.fill);
    traceRoundRect(c, {r.x, r.y, r.w, r.h}, r.radius);
    c.fill(FillRule::NonZero);
  }
  void operator()(const display::StrokeEllipse& r) {
    stroke(r.stroke);
    traceEllipse(c, {r.x, r.y, r.w, r.h});
    c.stroke();
  }
  void operator()(const display::FillEllipse& r) {
    fill(r.fill);
    traceEllipse(c, {r.x, r.y, r.w, r.h});
    c.fill(FillRule::NonZero);
  }
  void operator()(const display::Polyline& r) {
    stroke(r.stroke);
    tracePolyline(c, r.path, false);
    c.stroke();
  }
  void operator()(const display::StrokeCurve& r) {
    stroke(r.stroke);
    traceCurve(c, r.path);
    c.stroke();
  }
  void operator()(const display::FillCurve& r) {
    fill(r.fill);
    traceClosedCurve(c, r.path);
    c.fill(FillRule::NonZero);
  }
  void operator()(const display::StrokePolygon& r) {
    stroke(r.stroke);
    tracePolyline(c, r.path, true);
    c.stroke();
  }
  void operator()(const display::FillPolygon& r) {
    fill(r.fill);
    tracePolyline(c, r.path, false);
    c.fill(FillRule::NonZero);
  }
  void operator()(const display::StrokeArc& r) {
    stroke(r.stroke);
    c.beginPath();
    c.arc(r.x, r.y, r.r, r.startAngle, r.endAngle, false);
    c.stroke();
  }
  void operator()(const display::FillArc& r) {
    fill(r.fill);
    c.beginPath();
    c.arc(r.x, r.y, r.r, r.startAngle, r.endAngle, false);
    c.fill(FillRule::NonZero);
  }
  void operator()(const display::StrokePath& r) {
    std::string text = toSvgPathData(r.path);
    stroke(r.stroke);
    c.beginPath();
    c.strokePath(Path2D{std::move(text)});
  }
  void operator()(const display::FillPath& r) {
    std::string text = toSvgPathData(r.path);
    fill(r.fill);
    c.beginPath();
    c.fillPath(Path2D{std::move(text)}, FillRule::NonZero);
  }
  void operator()(const display::StrokeFreehand& r) {
    c.setFillStyle(r.strokeColor);
    c.setGlobalAlpha(r.alpha);
    c.beginPath();
    c.fillPath(r.path2d, FillRule::NonZero);
  }
  void operator()(const display::FillText& r) {
    c.setFillStyle(r.fontColor);
    c.setGlobalAlpha(r.alpha);
    c.setFont(r.font);
    c.beginPath();
    c.fillText(r.text, r.x, r.y);
  }
  void operator()(const display::DrawImage& r) {
    c.setGlobalAlpha(r.alpha);
    if (!r.image.present() || !c.imageReady(r.image)) return;
    c.setStrokeStyle("#00000000");
    c.setFillStyle("#00000000");
    c.setLineWidth(0);
    c.setLineDash({});
    traceRoundRect(c, {r.x, r.y, r.w, r.h}, r.radius);
    c.fill(FillRule::NonZero);
    // The clip lasts for the rest of the replay; the caller's restore ends it.
    c.clip(FillRule::NonZero);
    c.drawImage(r.image, r.x, r.y, r.w, r.h);
  }
};

}  // namespace

void DisplayListCanvas::draw(Canvas& targetCanvas) const {
  Replayer replay{*targetCanvas.context};
  for (const auto& record : records) {
    replay.c.setLineCap("round");
    replay.c.setLineJoin("round");
    std::visit(replay, record);
  }
}

}  // namespace velmo
