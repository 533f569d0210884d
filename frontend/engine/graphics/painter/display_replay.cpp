/*
 * Turns records into calls on a drawing context. paintRecord visits the variant with a Painting,
 * whose overload for the record's type puts the settings on the context, traces the geometry and
 * then strokes or fills it. The settings must come before the painting call, which uses the state
 * of that moment. Nothing is saved or restored here, so settings and an image's clip stay on the
 * context afterwards.
 */
#include "graphics/painter/display_replay.h"

#include <string>
#include <type_traits>

#include "graphics/painter/rough_painter.h"
#include "graphics/painter/trace.h"

namespace velmo::display {
namespace {

struct Painting {
  DrawingContext& c;
  bool ownSettings;
  bool ownAlpha;

  // All alpha changes pass through here, so a replay at another alpha needs just this one switch.
  void alpha(double value) {
    if (ownAlpha) c.setGlobalAlpha(value);
  }
  // Cap and join are not part of the settings: DisplayListCanvas::replay sets them before each
  // record.
  void stroke(const StrokeSettings& s) {
    if (!ownSettings) return;
    c.setStrokeStyle(s.strokeColor);
    c.setLineWidth(s.strokeWidth);
    // Set even when empty, or the dashes of an earlier record would carry over to a solid line.
    c.setLineDash(s.strokeLineDash);
    alpha(s.alpha);
  }
  void fill(const FillSettings& f) {
    if (!ownSettings) return;
    c.setFillStyle(f.fillColor);
    alpha(f.alpha);
  }
  void operator()(const Rough& r) {
    if (ownSettings) alpha(r.alpha);
    if (r.rd) drawRoughDrawable(c, *r.rd);
  }
  void operator()(const Line& r) {
    stroke(r.stroke);
    c.beginPath();
    c.moveTo(r.x1, r.y1);
    c.lineTo(r.x2, r.y2);
    // Closing adds a way back to the start, and the dashes run on along it: with {4, 4} on a line
    // of length 8, the way back covers the gap from 4 to 8.
    if (ownSettings) c.closePath();
    c.stroke();
  }
  void operator()(const StrokeRect& r) {
    stroke(r.stroke);
    c.beginPath();
    c.rect(r.x, r.y, r.w, r.h);
    c.closePath();
    c.stroke();
  }
  void operator()(const FillRect& r) {
    fill(r.fill);
    c.fillRect(r.x, r.y, r.w, r.h);
  }
  void operator()(const StrokeRoundRect& r) {
    stroke(r.stroke);
    traceRoundRect(c, {r.x, r.y, r.w, r.h}, r.radius);
    c.stroke();
  }
  void operator()(const FillRoundRect& r) {
    fill(r.fill);
    traceRoundRect(c, {r.x, r.y, r.w, r.h}, r.radius);
    c.fill(FillRule::NonZero);
  }
  void operator()(const StrokeEllipse& r) {
    stroke(r.stroke);
    traceEllipse(c, {r.x, r.y, r.w, r.h});
    c.stroke();
  }
  void operator()(const FillEllipse& r) {
    fill(r.fill);
    traceEllipse(c, {r.x, r.y, r.w, r.h});
    c.fill(FillRule::NonZero);
  }
  void operator()(const Polyline& r) {
    stroke(r.stroke);
    tracePolyline(c, r.path, false);
    c.stroke();
  }
  void operator()(const StrokeCurve& r) {
    stroke(r.stroke);
    traceCurve(c, r.path);
    c.stroke();
  }
  void operator()(const FillCurve& r) {
    fill(r.fill);
    traceClosedCurve(c, r.path);
    c.fill(FillRule::NonZero);
  }
  void operator()(const StrokePolygon& r) {
    stroke(r.stroke);
    tracePolyline(c, r.path, true);
    c.stroke();
  }
  void operator()(const FillPolygon& r) {
    fill(r.fill);
    // Left open, unlike the stroked polygon: filling closes an open outline by itself.
    tracePolyline(c, r.path, false);
    c.fill(FillRule::NonZero);
  }
  void operator()(const StrokeArc& r) {
    stroke(r.stroke);
    c.beginPath();
    c.arc(r.x, r.y, r.r, r.startAngle, r.endAngle, false);
    c.stroke();
  }
  void operator()(const FillArc& r) {
    fill(r.fill);
    c.beginPath();
    // No line leads to the centre, so the fill covers the area between the arc and its chord.
    c.arc(r.x, r.y, r.r, r.startAngle, r.endAngle, false);
    c.fill(FillRule::NonZero);
  }
  void operator()(const StrokePath& r) {
    // Converted before the context is touched, so items that fail to convert leave its settings as
    // they were.
    std::string text = toSvgPathData(r.path);
    stroke(r.stroke);
    c.beginPath();
    c.strokePath(Path2D{std::move(text)});
  }
  void operator()(const FillPath& r) {
    std::string text = toSvgPathData(r.path);
    fill(r.fill);
    c.beginPath();
    c.fillPath(Path2D{std::move(text)}, FillRule::NonZero);
  }
  void operator()(const StrokeFreehand& r) {
    // Freehand strokes, texts and images set their style even without ownSettings; only their
    // alpha can be held back, by ownAlpha.
    c.setFillStyle(r.strokeColor);
    alpha(r.alpha);
    c.beginPath();
    c.fillPath(r.path2d, FillRule::NonZero);
  }
  void operator()(const FillText& r) {
    c.setFillStyle(r.fontColor);
    alpha(r.alpha);
    c.setFont(r.font);
    c.beginPath();
    c.fillText(r.text, r.x, r.y);
  }
  void operator()(const DrawImage& r) {
    alpha(r.alpha);
    // An image that is not ready leaves neither paint nor clip, only the alpha.
    if (!r.image.present() || !c.imageReady(r.image)) return;
    c.setStrokeStyle("#00000000");
    c.setFillStyle("#00000000");
    c.setLineWidth(0);
    c.setLineDash({});
    traceRoundRect(c, {r.x, r.y, r.w, r.h}, r.radius);
    c.fill(FillRule::NonZero);
    // The clip lasts for the rest of the replay; the caller's restore ends it.
    c.clip(FillRule::NonZero);
    // Must follow the clip, which cuts the picture to the rounded corners.
    c.drawImage(r.image, r.x, r.y, r.w, r.h);
  }
};

}  // namespace

void paintRecord(DrawingContext& context, const Record& record, bool ownSettings, bool ownAlpha) {
  std::visit(Painting{context, ownSettings, ownAlpha}, record);
}

// Looks for the alpha in the stroke settings, then in the fill settings, then in the record
// itself, all at compile time. A record type with none of these does not compile.
double alphaOf(const Record& record) {
  return std::visit(
      [](const auto& r) {
        using R = std::decay_t<decltype(r)>;
        if constexpr (requires { r.stroke.alpha; }) {
          return r.stroke.alpha;
        } else if constexpr (requires { r.fill.alpha; }) {
          return r.fill.alpha;
        } else {
          static_assert(std::is_same_v<decltype(R::alpha), double>);
          return r.alpha;
        }
      },
      record);
}

}  // namespace velmo::display
