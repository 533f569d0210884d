#include "model/constants/constants.h"
#include "model/geometry/geometry.h"
#include "document/shapes/box_kinds.h"
#include "text/text_utils.h"

namespace velmo {

const FieldTable& Text::classFields() {
  static const FieldTable table("Text", &Box::classFields(), {});
  return table;
}

Text::Text() : Box(classFields()) {
  setType("Text");
  setField(shapeFields().fillColor, std::string(ColorToken::TRANSPARENT));
  setField(shapeFields().strokeColor, std::string(ColorToken::TRANSPARENT));
  setField(boxFields().horzAlign, std::string(HorzAlign::LEFT));
  setField(boxFields().vertAlign, std::string(VertAlign::TOP));
}

bool Text::containsPoint(const Canvas&, const Point& point, bool) const {
  return geometry::inPolygon(point, getGlobalOutline());
}

void Text::renderDefault(DisplayListCanvas& canvas) {
  if (fillStyle() != FillStyle::NONE)
    canvas.fillRoundRect(left(), top(), right(), bottom(), computeCorners(), getSeed());
  renderText(canvas);
}

namespace {

// A copy of the text tree without the colour attributes of its marks, so that coloured runs take
// the shadow colour too. Deeper nodes than layout reads are dropped.
Json withoutMarkColours(const Json& node, int depth) {
  if (!node.isObject() || depth > textUtils::MAX_TEXT_DEPTH) return node;
  Json copy = node;
  if (Json* marks = copy.find("marks"); marks && marks->isArray()) {
    for (Json& mark : marks->asArray()) {
      if (Json* attrs = mark.find("attrs"); attrs && attrs->isObject()) attrs->asObject().erase("color");
    }
  }
  if (Json* content = copy.find("content"); content && content->isArray()) {
    for (Json& child : content->asArray()) child = withoutMarkColours(child, depth + 1);
  }
  return copy;
}

}  // namespace

void Text::renderShadow(DisplayListCanvas& canvas) {
  if (!shadow() || !allowRenderText) return;
  // Drawn from a copy of the layout input: the shape itself is never changed while drawing.
  const Point offset = shadowOffset();
  TextShape shifted = textShape();
  shifted.innerLeft += offset.x;
  shifted.innerTop += offset.y;
  shifted.innerBottom += offset.y;
  shifted.fontColor = shadowColor();
  shifted.text = withoutMarkColours(shifted.text, 0);
  textUtils::renderTextShape(canvas, shifted);
}

}  // namespace velmo
