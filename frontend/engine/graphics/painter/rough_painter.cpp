/*
 * Replays a generated drawable on a context. Each set becomes a fresh path through trace, then is
 * stroked or filled according to its type, with colours, widths and dashes taken from the
 * drawable's options. Sets are painted in stored order, so later ones lie on top.
 */
#include "graphics/painter/rough_painter.h"

#include <cmath>

namespace velmo {
namespace {

// Negative, NaN or infinite `digits` leave coordinates unrounded; a fractional count is floored
// first.
void trace(DrawingContext& context, const rough::OpSet& set, double digits) {
  bool rounding = digits >= 0 && std::isfinite(digits);
  double factor = rounding ? std::pow(10.0, std::floor(digits)) : 1;
  // Rounds to the nearest step, with halves going up: with 2 digits, 1.236 becomes floor(124.1) /
  // 100 = 1.24, and with 0 digits, -2.5 becomes -2.
  auto value = [&](double v) { return rounding ? std::floor(v * factor + 0.5) / factor : v; };
  context.beginPath();
  for (const auto& op : set.ops) {
    const auto& d = op.data;
    switch (op.op) {
      case rough::OpType::Move:
        context.moveTo(value(d[0]), value(d[1]));
        break;
      case rough::OpType::LineTo:
        context.lineTo(value(d[0]), value(d[1]));
        break;
      case rough::OpType::BCurveTo:
        context.bezierCurveTo(value(d[0]), value(d[1]), value(d[2]), value(d[3]), value(d[4]), value(d[5]));
        break;
    }
  }
}

}  // namespace

void drawRoughDrawable(DrawingContext& context, const rough::Drawable& drawable) {
  const rough::Options& o = drawable.options;
  for (const auto& set : drawable.sets) {
    switch (set.type) {
      case rough::SetType::Path:
        context.save();
        // "none" is not a CSS colour, so a fully transparent one stands in for it.
        context.setStrokeStyle(o.stroke == "none" ? "#00000000" : o.stroke);
        context.setLineWidth(o.strokeWidth);
        // Without a dash option, the pattern already set on the context stays in force.
        if (o.strokeLineDash) context.setLineDash(*o.strokeLineDash);
        if (o.strokeLineDashOffset) context.setLineDashOffset(*o.strokeLineDashOffset);
        trace(context, set, o.fixedDecimalPlaceDigits);
        context.stroke();
        context.restore();
        break;
      case rough::SetType::FillPath: {
        context.save();
        context.setFillStyle(o.fill);
        trace(context, set, o.fixedDecimalPlaceDigits);
        // These shapes can cross themselves. Under even-odd, an area wound twice stays empty,
        // while non-zero would fill it if both turns run the same way.
        bool evenOdd = drawable.shape == rough::Shape::Curve || drawable.shape == rough::Shape::Polygon ||
                       drawable.shape == rough::Shape::Path;
        context.fill(evenOdd ? FillRule::EvenOdd : FillRule::NonZero);
        context.restore();
        break;
      }
      case rough::SetType::FillSketch:
        context.save();
        // A negative weight means half the stroke width, so width 3 gives 1.5; zero is passed on
        // unchanged.
        context.setLineWidth(o.fillWeight < 0 ? o.strokeWidth / 2 : o.fillWeight);
        if (o.fillLineDash) context.setLineDash(*o.fillLineDash);
        if (o.fillLineDashOffset) context.setLineDashOffset(*o.fillLineDashOffset);
        // The sketched fill consists of lines, so the fill colour goes into the stroke style.
        context.setStrokeStyle(o.fill);
        trace(context, set, o.fixedDecimalPlaceDigits);
        context.stroke();
        context.restore();
        break;
    }
  }
}

}  // namespace velmo
