/*
 * Draws a list of vector elements stored as JSON, stretched from their view box to the shape's
 * box. The normal and shadow passes run the same element loop and differ only in the offset and
 * the pair of colours they hand to it. Hit testing ignores the elements and uses the shape's
 * outline.
 */
#include "document/shapes/icon.h"

#include <cmath>

#include "model/geometry/geometry.h"

namespace velmo {

const FieldTable& Icon::classFields() {
  static const FieldTable table("Icon", &Box::classFields(),
                                {
                                    velmo::field("viewWidth", FieldKind::Number, 0),
                                    velmo::field("viewHeight", FieldKind::Number, 0),
                                    velmo::field("data", FieldKind::ArrayAny, Json::array()),
                                });
  return table;
}

Icon::Icon() : Box(classFields()) { setType("Icon"); }

bool Icon::containsPoint(const Canvas&, const Point& point, bool) const {
  return geometry::inPolygon(point, getGlobalOutline());
}

void Icon::drawElements(Painter& canvas, const Point& offset, const IconColors& colors) const {
  const double viewWidth = numberField(classFields().id("viewWidth"));
  const double viewHeight = numberField(classFields().id("viewHeight"));
  // Without a usable view box there is no scale: nothing is drawn.
  if (!(viewWidth > 0) || !(viewHeight > 0) || !std::isfinite(viewWidth) || !std::isfinite(viewHeight))
    return;
  // The axes scale independently: a 24 by 24 view box in a shape 48 wide and 12 high gives (2,
  // 0.5), so the icon stretches with its box.
  const Point scale{width() / viewWidth, height() / viewHeight};
  const Json& data = field(classFields().id("data"));
  if (!data.isArray()) return;
  for (const Json& element : data.asArray())
    drawIconElement(canvas, offset, scale, element, getSeed(), colors);
}

void Icon::renderDefault(DisplayListCanvas& canvas) {
  drawElements(canvas, {left(), top()},
               {stringField(shapeFields().fillColor), stringField(shapeFields().strokeColor)});
}

void Icon::renderShadow(DisplayListCanvas& canvas) {
  if (!shadow()) return;
  const Point offset = shadowOffset();
  canvas.storeState();
  // Both current colours become the shadow colour, but an element that names its own colour keeps
  // it.
  drawElements(canvas, {left() + offset.x, top() + offset.y}, {shadowColor(), shadowColor()});
  canvas.restoreState();
}

}  // namespace velmo
