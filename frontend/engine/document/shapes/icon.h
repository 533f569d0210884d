#pragma once
// A line icon: elements in a view box of `viewWidth` × `viewHeight`, scaled to the shape's box.
#include "document/shapes/box.h"
#include "document/shapes/icon_element.h"

namespace velmo {

class Icon : public Box {
 public:
  Icon();
  static const FieldTable& classFields();

  // Anywhere inside the box, whatever the fill.
  bool containsPoint(const Canvas& canvas, const Point& point, bool checkFill = true) const override;
  void renderDefault(DisplayListCanvas& canvas) override;
  // Every element again, moved by the shadow offset, its current colours the shadow colour.
  void renderShadow(DisplayListCanvas& canvas) override;

 private:
  void drawElements(Painter& canvas, const Point& offset, const IconColors& colors) const;
};

}  // namespace velmo
