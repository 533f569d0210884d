#include "graphics/painter/display_list_canvas.h"

#include <stdexcept>

#include "graphics/freehand/stroke_outline.h"
#include "model/coords/canvas_utils.h"
#include "model/geometry/geometry.h"

namespace velmo {
namespace {

// Recording differs from painting at once in three deliberate ways: every sketch-mode fill asks
// for a hachure gap of at least MIN_HACHURE_GAP; sketch-mode lines keep the generator's double
// stroke even when dashed; a plain fillPath of style "none" records a transparent fill. Malformed
// path items fail when sketched or when a plain record is replayed.
constexpr PlanRules kRecorderRules{MIN_HACHURE_GAP, false, false, true};

}  // namespace

DisplayListCanvas::DisplayListCanvas() : PlannedPainter(kRecorderRules) { generator.enable(); }

Canvas& DisplayListCanvas::target() const {
  if (!canvas) throw std::logic_error("DisplayListCanvas: setCanvas must come before recording");
  return *canvas;
}

std::string DisplayListCanvas::resolve(const std::string& color) const {
  return target().resolveColor(color);
}

void DisplayListCanvas::emitSketch(std::shared_ptr<const rough::Drawable> drawable) {
  add(display::Rough{alpha, std::move(drawable)});
}

DisplayListCanvas& DisplayListCanvas::strokeFreehand(const Path& points, double thinning, double startTaper,
                                                     double endTaper) {
  if (strokeWidth <= 0) return *this;
  double length = geometry::pathLength(points);
  freehand::OutlineOptions o;
  o.size = strokeWidth;
  o.thinning = thinning;
  o.taperStart = startTaper > 0 ? length * startTaper : 0;
  o.taperEnd = endTaper > 0 ? length * endTaper : 0;
  std::string pathData = canvasUtils::getSvgPathFromStroke(freehand::strokeOutline(points, o));
  add(display::StrokeFreehand{target().resolveColor(strokeColor), alpha, Path2D{std::move(pathData)}});
  return *this;
}

DisplayListCanvas& DisplayListCanvas::fillText(double x, double y, const std::string& text) {
  add(display::FillText{target().resolveColor(fontColor), alpha, font, x, y, text});
  return *this;
}

DisplayListCanvas& DisplayListCanvas::drawImage(ImageHandle image, double x, double y, double w, double h,
                                                const Radii& radius) {
  add(display::DrawImage{alpha, image, x, y, w, h, radius});
  return *this;
}

TextMetrics DisplayListCanvas::textMetric(const std::string& text) {
  Canvas& c = target();
  c.font = font;
  TextMetrics metrics = c.textMetric(text);
  if (metrics.provisional) measuredProvisionally = true;
  return metrics;
}

void DisplayListCanvas::draw(Canvas& targetCanvas, std::optional<double> alpha) const {
  DrawingContext& context = *targetCanvas.context;
  if (records.empty()) return;
  // Every record sets its alpha before it paints: with one alpha for all of them, setting the
  // new one before the first and none after leaves each painting call the same alpha as a
  // recording at the new one would, and the state after the drawing the same too.
  const bool ownAlpha = !alpha || !oneAlpha_ || *alpha == alpha_;
  if (!ownAlpha) context.setGlobalAlpha(*alpha);
  // Only one of the two is drawn while the alpha stays on its side of the recorded one.
  (ownAlpha ? keptWithoutAlpha_ : kept_).reset();
  if (KeptDrawings* kept = context.keptDrawings()) {
    bool drawn = false;
    try {
      drawn = (ownAlpha ? kept_ : keptWithoutAlpha_).draw(*kept, [this, ownAlpha](DrawingContext& on) {
        replay(on, ownAlpha);
      });
    } catch (const std::exception&) {
      // A record that cannot be replayed: drawn call by call below, up to the record that fails
      // and with its error, as a context without kept drawings has it.
    }
    if (drawn) return;
  }
  replay(context, ownAlpha);
}

void DisplayListCanvas::replay(DrawingContext& context, bool ownAlpha) const {
  for (const auto& record : records) {
    context.setLineCap(LineCap::Round);
    context.setLineJoin(LineJoin::Round);
    display::paintRecord(context, record, true, ownAlpha);
  }
}

}  // namespace velmo
