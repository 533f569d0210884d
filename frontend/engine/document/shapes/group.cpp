/*
 * Makes a box that stands for its contents as one unit: a hit returns the group itself without
 * asking its children, a visit hands over the group alone, and both render hooks leave the canvas
 * untouched.
 */
#include "document/shapes/box_kinds.h"

namespace velmo {

const FieldTable& Group::classFields() {
  static const FieldTable table("Group", &Box::classFields(), {});
  return table;
}

Group::Group() : Box(classFields()) { setType("Group"); }

Shape* Group::getShapeAt(const Canvas& canvas, const Point& point, const std::vector<const Shape*>&,
                         bool force) {
  return (force || (enable() && visible())) && containsPoint(canvas, point) ? this : nullptr;
}

bool Group::overlapClippingArea(const Canvas&, const Rect&) const { return false; }

void Group::visit(const ShapeVisit& fn, Shape* from) { fn(*this, from); }

void Group::renderDefault(DisplayListCanvas&) {}

void Group::renderShadow(DisplayListCanvas&) {}

}  // namespace velmo
