#pragma once
// Steps shared by the move controllers: the Shift axis lock and the drop container.
#include <string>
#include <vector>

#include "model/geometry/types.h"

namespace velmo {

class CanvasEditor;
class Controller;
class Shape;

// Fixes the axis of a Shift-constrained move at its first step ("horz" or "vert") and zeroes the
// other axis of the controller's deltas while Shift is held.
void applyShiftAxis(Controller& controller, bool shiftDown, std::string& shiftMove);
// The deepest containable shape under the document point that every moved shape may drop into,
// not counting the moved shapes; the page otherwise.
Shape* findDropContainer(CanvasEditor& editor, const Point& point, const std::vector<Shape*>& moved);
// The container's hover outline, thick, when it is a shape with a manipulator.
void drawDropContainer(CanvasEditor& editor, Shape* container);

}  // namespace velmo
