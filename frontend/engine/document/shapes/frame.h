#pragma once
// A named container that clips its contents to its box and shows its name above its top-left
// corner. The name and border are drawn after the children, so they are never covered.
#include "document/shapes/box.h"

namespace velmo {

class Frame : public Box {
 public:
  Frame();
  static const FieldTable& classFields();

  bool passesOpacityToMembers() const override { return true; }

  // Children are asked only where the frame itself (its box or its label) is.
  Shape* getShapeAt(const Canvas& canvas, const Point& point, const std::vector<const Shape*>& exclude = {},
                    bool force = false) override;
  // The box test, then (without a render script) the name label above the box.
  bool containsPoint(const Canvas& canvas, const Point& point, bool checkFill = true) const override;
  bool overlapClippingArea(const Canvas& canvas, const Rect& rect) const override;
  // Only an area holding the whole frame selects it.
  bool overlapRect(const Canvas& canvas, const Rect& rect) const override;

  // The shape's pipeline with the shadow recorded into a list of its own, drawn under the
  // background and the children.
  void render(DisplayListCanvas& canvas) override;
  // The name, then the border; the background is painted at draw time, under the children.
  void renderDefault(DisplayListCanvas& canvas) override;
  void draw(Canvas& canvas, bool showLinks = false) override;

  const DisplayListCanvas& shadowDisplayList() const { return memoShadowCanvas_; }

 protected:
  // The fill and the clip are drawn at draw time, the shadow from a list of its own.
  bool drawingFollowsMoves() const override { return false; }

 private:
  // The label's box: the name's width, from the top of the text to the frame's top.
  Rect labelRect(const Canvas& canvas) const;

  DisplayListCanvas memoShadowCanvas_;
};

}  // namespace velmo
