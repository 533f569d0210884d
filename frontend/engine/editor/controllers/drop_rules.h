#pragma once
// Which container a dragged shape may drop into, and which shape a drag actually moves.
namespace velmo {

class Shape;

// Refused when the container is the shape or inside it, when the container refuses the shape
// (canContain), or when the shape or anything inside it is a mirror that draws the container or
// one of its ancestors, directly or through a chain of mirrors (the drop would make the
// container draw itself).
bool canDropInto(const Shape& container, const Shape& shape);

// A shape that moves with its parent ("parent" movable, parent not the page, parent matching
// movableParentFilter) hands the drag to its nearest ancestor that moves on its own (possibly
// the page: nothing moves). Otherwise the shape itself.
Shape* getMovableAncestor(Shape& shape);

}  // namespace velmo
