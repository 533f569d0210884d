#pragma once
// The box shapes that differ from `Box` only in how they draw and hit.
#include "document/shapes/box.h"

namespace velmo {

class Rectangle : public Box {
 public:
  Rectangle();
  static const FieldTable& classFields();
};

class Ellipse : public Box {
 public:
  Ellipse();
  static const FieldTable& classFields();
  void renderDefault(DisplayListCanvas& canvas) override;
  Path renderOutlineDefault(DisplayListCanvas& canvas) override;
  void renderShadow(DisplayListCanvas& canvas) override;
};

// Most points of an ellipse's outline: the count grows with the size, and a huge ellipse from a
// document must not make every hit test walk a hundred thousand segments.
inline constexpr int kMaxEllipseOutlinePoints = 1000;

class Text : public Box {
 public:
  Text();
  static const FieldTable& classFields();
  // Anywhere inside the box, whatever the fill.
  bool containsPoint(const Canvas& canvas, const Point& point, bool checkFill = true) const override;
  void renderDefault(DisplayListCanvas& canvas) override;
  // The text again, moved by the shadow offset and in the shadow colour (coloured runs too).
  void renderShadow(DisplayListCanvas& canvas) override;
};

// A group shows only through its members, which are never hit or selected one by one.
class Group : public Box {
 public:
  Group();
  static const FieldTable& classFields();
  bool passesOpacityToMembers() const override { return true; }
  Shape* getShapeAt(const Canvas& canvas, const Point& point, const std::vector<const Shape*>& exclude = {},
                    bool force = false) override;
  bool overlapClippingArea(const Canvas& canvas, const Rect& rect) const override;
  void visit(const ShapeVisit& fn, Shape* from = nullptr) override;
  void renderDefault(DisplayListCanvas& canvas) override;
  void renderShadow(DisplayListCanvas& canvas) override;
};

}  // namespace velmo
