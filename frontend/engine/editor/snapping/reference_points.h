#pragma once
// What other boxes offer a drag to align with: the four corners (left-top, right-top,
// right-bottom, left-bottom, through the box's rotation) and the centre of every box on the
// current page, at any depth. Lines, connectors and strokes offer nothing.
#include <vector>

#include "model/geometry/types.h"

namespace velmo {

class CanvasEditor;
class Shape;

// The shapes in excluded, and everything inside them (they move with the drag), offer nothing.
std::vector<Point> collectReferencePoints(CanvasEditor& editor, const std::vector<const Shape*>& excluded);

}  // namespace velmo
