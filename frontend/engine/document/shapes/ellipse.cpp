/*
 * Draws an ellipse fitted to the box's edges, reusing the box's text and edge stroking. The
 * outline is a list of points whose number follows the size, while the fill, stroke and shadow go
 * to the canvas as whole ellipses.
 */
#include <algorithm>
#include <cmath>

#include "model/constants/constants.h"
#include "model/geometry/geometry.h"
#include "document/shapes/box_kinds.h"

namespace velmo {

const FieldTable& Ellipse::classFields() {
  static const FieldTable table("Ellipse", &Box::classFields(), {});
  return table;
}

Ellipse::Ellipse() : Box(classFields()) {
  setType("Ellipse");
  setField(boxFields().wordWrap, true);
}

void Ellipse::renderDefault(DisplayListCanvas& canvas) {
  if (fillStyle() != FillStyle::NONE) canvas.fillEllipse(left(), top(), right(), bottom(), getSeed());
  // The border sides do not apply: an ellipse has one edge.
  if (strokeWidth() > 0) strokeEdge(canvas, true);
  renderText(canvas);
}

Path Ellipse::renderOutlineDefault(DisplayListCanvas&) {
  const double estimate = std::round((width() + height()) / 5);
  // The range is applied before the cast, since converting a non-finite or huge double to int is
  // undefined. A 200 by 100 ellipse gives 300 / 5 = 60 points; a 50 by 50 one gives 20, raised to
  // 30.
  const int count = std::isfinite(estimate)
                        ? static_cast<int>(std::clamp(estimate, 30.0, double(kMaxEllipseOutlinePoints)))
                        : 30;
  return geometry::pointsOnEllipse(getCenter(), width() / 2, height() / 2, count);
}

void Ellipse::renderShadow(DisplayListCanvas& canvas) {
  if (!shadow()) return;
  const Point offset = shadowOffset();
  // The stored state keeps the shadow's colour and solid fill from leaking into later drawing.
  canvas.storeState();
  canvas.setFillColor(shadowColor());
  canvas.setFillStyle(std::string(FillStyle::SOLID));
  canvas.fillEllipse(left() + offset.x, top() + offset.y, right() + offset.x, bottom() + offset.y, getSeed());
  canvas.restoreState();
}

}  // namespace velmo
