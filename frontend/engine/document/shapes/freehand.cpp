/*
 * Draws pen strokes along a stored path: one class adds thinning, tapers and a fill for closed
 * paths, the other strokes the path plainly. In the first, the normal and shadow passes share one
 * drawing routine, which sets no colours and so uses whatever the caller left on the canvas. A
 * shadow pass stores the canvas state, sets the shadow colour, draws a shifted copy of the points
 * and restores the state, so the path itself stays as it was.
 */
#include "document/shapes/freehand.h"

#include "model/constants/constants.h"
#include "model/geometry/geometry.h"

namespace velmo {

const FieldTable& Freehand::classFields() {
  static const FieldTable table("Freehand", &PathShape::classFields(),
                                {
                                    velmo::field("thinning", FieldKind::Number, 0),
                                    velmo::field("tailTaper", FieldKind::Number, 0),
                                    velmo::field("headTaper", FieldKind::Number, 0),
                                });
  return table;
}

const FreehandFieldIds& Freehand::freehandFields() {
  static const FreehandFieldIds ids{classFields().id("thinning"), classFields().id("tailTaper"),
                                    classFields().id("headTaper")};
  return ids;
}

Freehand::Freehand() : PathShape(classFields()) { setType("Freehand"); }

void Freehand::drawStroke(DisplayListCanvas& canvas, const Path& points) {
  // An open path gets no fill, whatever its fill style. The fill goes down first so that the
  // stroke stays on top of it.
  if (geometry::isClosed(points) && fillStyle() != FillStyle::NONE) canvas.fillPolygon(points, getSeed());
  if (strokeWidth() > 0) {
    const FreehandFieldIds& f = freehandFields();
    canvas.strokeFreehand(points, numberField(f.thinning), numberField(f.tailTaper),
                          numberField(f.headTaper));
  }
}

void Freehand::renderDefault(DisplayListCanvas& canvas) { drawStroke(canvas, path()); }

void Freehand::renderShadow(DisplayListCanvas& canvas) {
  if (!shadow()) return;
  const Point offset = shadowOffset();
  canvas.storeState();
  canvas.setFillColor(shadowColor());
  canvas.setStrokeColor(shadowColor());
  drawStroke(canvas, geometry::movePoints(path(), offset.x, offset.y));
  canvas.restoreState();
}

const FieldTable& Highlighter::classFields() {
  static const FieldTable table("Highlighter", &PathShape::classFields(), {});
  return table;
}

Highlighter::Highlighter() : PathShape(classFields()) { setType("Highlighter"); }

void Highlighter::renderDefault(DisplayListCanvas& canvas) {
  if (strokeWidth() > 0) canvas.strokeFreehand(path());
}

void Highlighter::renderShadow(DisplayListCanvas& canvas) {
  // There is no fill to cast a shadow here, so without a stroke width nothing is left to draw.
  if (!shadow() || strokeWidth() <= 0) return;
  const Point offset = shadowOffset();
  canvas.storeState();
  canvas.setStrokeColor(shadowColor());
  canvas.strokeFreehand(geometry::movePoints(path(), offset.x, offset.y));
  canvas.restoreState();
}

}  // namespace velmo
