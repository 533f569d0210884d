#pragma once
// What the editor's onDragStart, onDrag and onDragEnd carry: the controller that drags and its
// drag point in the shape's local frame ([-1, -1] at the end, the controller having reset).
#include "model/geometry/types.h"

namespace velmo {

class Controller;

struct ControllerDragEvent {
  Controller* controller = nullptr;
  Point dragPoint{-1, -1};
};

}  // namespace velmo
