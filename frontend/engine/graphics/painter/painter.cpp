/*
 * Plans each drawing call: the current style becomes resolved settings, and a subclass receives
 * either a sketch from the generator or a plain display record. Shapes pass through planStroke or
 * planFill, apart from one branch of fillPath, so that settings are applied before anything is
 * emitted or skipped. rules_ holds the points in which a recorder and a painter that paints at
 * once plan differently. Style is kept in the PainterStyle base, which storeState and restoreState
 * copy as a whole.
 */
#include "graphics/painter/painter.h"

#include <algorithm>
#include <cmath>

#include "core/js_number.h"
#include "graphics/painter/path_items.h"
#include "model/geometry/geometry.h"

namespace velmo {

// Copies only the PainterStyle part of the object; members that Painter or its subclasses add are
// not stored. Calls nest, the last stored state being the first restored.
Painter& Painter::storeState() {
  stateStack.push_back(static_cast<const PainterStyle&>(*this));
  return *this;
}

Painter& Painter::restoreState() {
  // A restore without a matching store keeps the current style.
  if (stateStack.empty()) return *this;
  static_cast<PainterStyle&>(*this) = std::move(stateStack.back());
  stateStack.pop_back();
  return *this;
}

// Combined operations: the fill first, then the stroke, with the same arguments.
Painter& Painter::rect(double x1, double y1, double x2, double y2, double seed) {
  // The stroke comes second so that it lies over the edge of the fill.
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
Painter& Painter::arc(double cx, double cy, double radius, double startDegrees, double endDegrees,
                      double seed) {
  // The halves treat angles differently: the fill normalises them and the stroke does not. For a
  // sketched turn from 0 to 360 the stroke is left out, while the fill is still planned.
  fillArc(cx, cy, radius, startDegrees, endDegrees, seed);
  return strokeArc(cx, cy, radius, startDegrees, endDegrees, seed);
}
Painter& Painter::path(const PathItems& items, double seed) {
  fillPath(items, seed);
  return strokePath(items, seed);
}

// A style name that kindOf does not know counts as hachure.
FillStyle::Kind Painter::fillKind() const {
  return FillStyle::kindOf(fillStyle).value_or(FillStyle::Kind::HACHURE);
}

// A snapshot: style changes made after the call do not reach a record that holds it.
display::StrokeSettings Painter::strokeSettings() const {
  return {resolve(strokeColor), strokeWidth, scaledPattern(strokePattern, strokeWidth), alpha};
}

display::FillSettings Painter::fillSettings() const { return {resolve(fillColor), fillKind(), alpha}; }

// Takes colour, width and dashes from the resolved settings, so the drawable needs no palette
// later.
rough::Options Painter::strokeRequest(const display::StrokeSettings& stroke, double seed,
                                      bool preserveVertices) const {
  rough::Options o;
  o.seed = seed;
  o.roughness = roughness;
  o.stroke = stroke.strokeColor;
  o.strokeWidth = stroke.strokeWidth;
  o.strokeLineDash = stroke.strokeLineDash;
  // Dashed lines get one pass, because a second, differently wobbling one could cover the gaps. A
  // pattern with a single entry does not count as dashed here.
  o.disableMultiStroke = strokePattern.size() > 1;
  o.preserveVertices = preserveVertices;
  return o;
}

rough::Options Painter::fillRequest(const display::FillSettings& fill, double seed,
                                    bool preserveVertices) const {
  rough::Options o;
  o.seed = seed;
  o.roughness = roughness;
  o.fill = fill.fillColor;
  o.fillStyle = fill.fillStyle;
  o.fillLineDash = std::vector<double>{};
  // The sketched fill gets an invisible outline; the visible one belongs to the stroke operation.
  o.stroke = resolve("$transparent");
  o.strokeWidth = strokeWidth;
  o.preserveVertices = preserveVertices;
  // The gap grows with the stroke width from the minimum up: with a minimum of 4, width 1 gives
  // max(4, 3) = 4 and width 2 gives 6. A rule of 0 leaves the generator's own gap.
  if (rules_.minHachureGap > 0) o.hachureGap = std::max(rules_.minHachureGap, 3 * strokeWidth);
  return o;
}

// Applies the settings even when the width is 0 or less, so the subclass sees the current style
// either way. An empty result tells planStroke to draw nothing.
std::optional<display::StrokeSettings> Painter::beginStroke() {
  display::StrokeSettings stroke = strokeSettings();
  applyStroke(stroke);
  if (strokeWidth <= 0) return std::nullopt;
  return stroke;
}

// Has no condition on the width: a shape without a stroke can still be filled.
display::FillSettings Painter::beginFill() {
  display::FillSettings fill = fillSettings();
  applyFill(fill);
  return fill;
}

// The shape of every stroke operation: the settings first; nothing without a stroke width or
// without geometry; then the generator's drawable in sketch mode, else the plain record.
template <class Sketch, class Plain>
void Painter::planStroke(bool hasGeometry, double seed, bool preserveVertices, Sketch sketch, Plain plain) {
  // Must run before the geometry test, so that an empty shape still applies its settings.
  auto stroke = beginStroke();
  if (!stroke || !hasGeometry) return;
  if (roughness > 0) {
    // Only the chosen callback runs, so a plain shape never calls the generator and a sketched one
    // builds no plain record.
    emitSketch(sketch(strokeRequest(*stroke, seed, preserveVertices)));
  } else {
    emit(plain(std::move(*stroke)));
  }
}

// The shape of every fill operation: the settings first; nothing without geometry; then the
// generator's drawable in sketch mode (any roughness, any style but "solid"), else the plain record.
template <class Sketch, class Plain>
void Painter::planFill(bool hasGeometry, double seed, bool preserveVertices, Sketch sketch, Plain plain) {
  display::FillSettings fill = beginFill();
  if (!hasGeometry) return;
  if (sketchFill()) {
    emitSketch(sketch(fillRequest(fill, seed, preserveVertices)));
  } else {
    // The settings are moved into the record, so nothing may read them after this point.
    emit(plain(std::move(fill)));
  }
}

Painter& Painter::line(double x1, double y1, double x2, double y2, double seed) {
  planStroke(
      true, seed, false,
      [&](rough::Options o) {
        // strokeRequest allows dashed strokes one pass only. Without singleDashedLines a line gets
        // its double stroke back; dashed polylines and other shapes keep the single pass. The
        // options come by value here so that they can be changed.
        if (!rules_.singleDashedLines) o.disableMultiStroke = false;
        return generator.line(x1, y1, x2, y2, o);
      },
      [&](display::StrokeSettings s) {
        return display::Line{std::move(s), x1, y1, x2, y2};
      });
  return *this;
}

Painter& Painter::strokeRect(double x1, double y1, double x2, double y2, double seed) {
  NormalBox b = normalBox(x1, y1, x2, y2);
  planStroke(
      true, seed, false, [&](const rough::Options& o) { return generator.rectangle(b.x, b.y, b.w, b.h, o); },
      [&](display::StrokeSettings s) {
        return display::StrokeRect{std::move(s), b.x, b.y, b.w, b.h};
      });
  return *this;
}

Painter& Painter::fillRect(double x1, double y1, double x2, double y2, double seed) {
  NormalBox b = normalBox(x1, y1, x2, y2);
  planFill(
      true, seed, false, [&](const rough::Options& o) { return generator.rectangle(b.x, b.y, b.w, b.h, o); },
      [&](display::FillSettings f) {
        return display::FillRect{std::move(f), b.x, b.y, b.w, b.h};
      });
  return *this;
}

Painter& Painter::strokeRoundRect(double x1, double y1, double x2, double y2, const Radii& radius,
                                  double seed) {
  // The radii are not swapped along with the corners: r[0] belongs to the left-top of the
  // normalised box even when the call gives the right-bottom corner first.
  NormalBox b = normalBox(x1, y1, x2, y2);
  // Vertices are preserved so that the sketched edges and corner arcs still meet.
  planStroke(
      true, seed, true,
      [&](const rough::Options& o) { return generator.path(roundRectPathText(b, radius), o); },
      [&](display::StrokeSettings s) {
        return display::StrokeRoundRect{std::move(s), b.x, b.y, b.w, b.h, radius};
      });
  return *this;
}

Painter& Painter::fillRoundRect(double x1, double y1, double x2, double y2, const Radii& radius,
                                double seed) {
  NormalBox b = normalBox(x1, y1, x2, y2);
  planFill(
      true, seed, true,
      [&](const rough::Options& o) { return generator.path(roundRectPathText(b, radius), o); },
      [&](display::FillSettings f) {
        return display::FillRoundRect{std::move(f), b.x, b.y, b.w, b.h, radius};
      });
  return *this;
}

Painter& Painter::strokeEllipse(double x1, double y1, double x2, double y2, double seed) {
  NormalBox b = normalBox(x1, y1, x2, y2);
  // The generator wants the centre and full diameters: the box 0, 0, 10, 6 becomes centre 5, 3
  // with sizes 10 and 6.
  planStroke(
      true, seed, false,
      [&](const rough::Options& o) { return generator.ellipse(b.x + b.w / 2, b.y + b.h / 2, b.w, b.h, o); },
      [&](display::StrokeSettings s) {
        return display::StrokeEllipse{std::move(s), b.x, b.y, b.w, b.h};
      });
  return *this;
}

Painter& Painter::fillEllipse(double x1, double y1, double x2, double y2, double seed) {
  NormalBox b = normalBox(x1, y1, x2, y2);
  planFill(
      true, seed, false,
      [&](const rough::Options& o) { return generator.ellipse(b.x + b.w / 2, b.y + b.h / 2, b.w, b.h, o); },
      [&](display::FillSettings f) {
        return display::FillEllipse{std::move(f), b.x, b.y, b.w, b.h};
      });
  return *this;
}

// Point lists: an empty list draws (and records) nothing.
Painter& Painter::polyline(const Path& points, double seed) {
  // The test is for emptiness only; a list with one point is passed on.
  planStroke(
      !points.empty(), seed, true, [&](const rough::Options& o) { return generator.linearPath(points, o); },
      [&](display::StrokeSettings s) {
        return display::Polyline{std::move(s), points};
      });
  return *this;
}

Painter& Painter::strokeCurve(const Path& points, double seed) {
  planStroke(
      !points.empty(), seed, false, [&](const rough::Options& o) { return generator.curve(points, o); },
      [&](display::StrokeSettings s) {
        return display::StrokeCurve{std::move(s), points};
      });
  return *this;
}

Painter& Painter::fillCurve(const Path& points, double seed) {
  planFill(
      !points.empty(), seed, false,
      [&](const rough::Options& o) {
        // The sketch needs the first point again at the end to close the curve, while the plain
        // record keeps the list as given. front() requires a point, which holds because planFill
        // does not call this for an empty list.
        Path closed = points;
        closed.push_back(points.front());
        return generator.curve(closed, o);
      },
      [&](display::FillSettings f) {
        return display::FillCurve{std::move(f), points};
      });
  return *this;
}

Painter& Painter::strokePolygon(const Path& points, double seed) {
  // The points go on without a repeated first one; generator.polygon or the replay's trace closes
  // the outline.
  planStroke(
      !points.empty(), seed, true, [&](const rough::Options& o) { return generator.polygon(points, o); },
      [&](display::StrokeSettings s) {
        return display::StrokePolygon{std::move(s), points};
      });
  return *this;
}

Painter& Painter::fillPolygon(const Path& points, double seed) {
  planFill(
      !points.empty(), seed, true, [&](const rough::Options& o) { return generator.polygon(points, o); },
      [&](display::FillSettings f) {
        return display::FillPolygon{std::move(f), points};
      });
  return *this;
}

Painter& Painter::strokeArc(double cx, double cy, double radius, double startDegrees, double endDegrees,
                            double seed) {
  double start = geometry::toRadian(startDegrees), end = geometry::toRadian(endDegrees);
  // The generator cannot tell a full turn from none: a whole sketched circle is left out.
  bool fullSketchedTurn = roughness > 0 && startDegrees == 0 && endDegrees == 360;
  // A full sketched turn is passed as missing geometry rather than returned early, so the stroke
  // settings are still applied.
  planStroke(
      !fullSketchedTurn, seed, false,
      [&](const rough::Options& o) {
        // The generator takes diameters, hence twice the radius; false leaves the arc open, where
        // fillArc asks for a closed one.
        return generator.arc(cx, cy, 2 * radius, 2 * radius, start, end, false, o);
      },
      [&](display::StrokeSettings s) {
        return display::StrokeArc{std::move(s), cx, cy, radius, start, end};
      });
  return *this;
}

Painter& Painter::fillArc(double cx, double cy, double radius, double startDegrees, double endDegrees,
                          double seed) {
  // Normalised before the conversion to radians, so the sketch and the plain record get the same
  // wrapped angles.
  double start = geometry::toRadian(geometry::normalizeAngle(startDegrees));
  double end = geometry::toRadian(geometry::normalizeAngle(endDegrees));
  planFill(
      true, seed, false,
      [&](const rough::Options& o) {
        return generator.arc(cx, cy, 2 * radius, 2 * radius, start, end, true, o);
      },
      [&](display::FillSettings f) { return display::FillArc{std::move(f), cx, cy, radius, start, end}; });
  return *this;
}

Painter& Painter::strokePath(const PathItems& items, double seed) {
  std::optional<std::string> text;
  // With checkPathItemsFirst, malformed items fail here, before any setting is applied and even
  // when the stroke width is 0. The text is kept for the sketch; without the rule it is made only
  // when a sketch needs it.
  if (rules_.checkPathItemsFirst) text = toSvgPathData(items);
  planStroke(
      true, seed, true,
      [&](const rough::Options& o) { return generator.path(text ? *text : toSvgPathData(items), o); },
      [&](display::StrokeSettings s) {
        return display::StrokePath{std::move(s), items};
      });
  return *this;
}

Painter& Painter::fillPath(const PathItems& items, double seed) {
  std::optional<std::string> text;
  if (rules_.checkPathItemsFirst) text = toSvgPathData(items);
  // Taken before planFill, so that style "none" at roughness 0 yields a plain record instead of a
  // sketch.
  if (rules_.plainNoneFillPath && roughness <= 0 && fillKind() == FillStyle::Kind::NONE) {
    display::FillSettings fill = beginFill();
    // Changed only after beginFill, so the subclass was given the style's own colour and just the
    // record is transparent.
    fill.fillColor = resolve("$transparent");
    emit(display::FillPath{std::move(fill), items});
    return *this;
  }
  planFill(
      true, seed, true,
      [&](const rough::Options& o) { return generator.path(text ? *text : toSvgPathData(items), o); },
      [&](display::FillSettings f) {
        return display::FillPath{std::move(f), items};
      });
  return *this;
}

// Accepts opposite corners in any order: (10, 20) and (4, 50) give x 4, y 20, width 6 and height
// 30. Equal corners give a size of 0.
NormalBox normalBox(double x1, double y1, double x2, double y2) {
  return {std::min(x1, x2), std::min(y1, y2), std::fabs(x2 - x1), std::fabs(y2 - y1)};
}

// Patterns are given in stroke widths: {3, 1} at width 2 becomes {6, 2}. An empty pattern stays
// empty, which means solid.
std::vector<double> scaledPattern(const std::vector<double>& pattern, double strokeWidth) {
  std::vector<double> scaled;
  scaled.reserve(pattern.size());
  for (double value : pattern) scaled.push_back(value * strokeWidth);
  return scaled;
}

// Runs clockwise from the end of the left-top corner. For the box 0, 0, 100, 50 with radii of 8 it
// starts "M 8 0 H 92 A 8 8 0 0 1 100 8 V 42" and returns to 8 0 before the Z.
std::string roundRectPathText(const NormalBox& b, const Radii& radius) {
  auto n = [](double v) { return jsNumberToString(v); };
  auto arcTo = [&](double r, double x, double y) {
    // The flags 0 0 1 mean no rotation, the shorter arc and the clockwise direction with y
    // pointing down, which bends each corner outwards.
    return " A " + n(r) + " " + n(r) + " 0 0 1 " + n(x) + " " + n(y);
  };
  const auto& r = radius.r;
  return "M " + n(b.x + r[0]) + " " + n(b.y) + " H " + n(b.x + b.w - r[1]) +
         arcTo(r[1], b.x + b.w, b.y + r[1]) + " V " + n(b.y + b.h - r[2]) +
         arcTo(r[2], b.x + b.w - r[2], b.y + b.h) + " H " + n(b.x + r[3]) +
         arcTo(r[3], b.x, b.y + b.h - r[3]) + " V " + n(b.y + r[0]) + arcTo(r[0], b.x + r[0], b.y) + " Z";
}

}  // namespace velmo
