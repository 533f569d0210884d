#pragma once
// Lines, freehand and highlighter strokes: point and segment handles for paths edited point by
// point, rotate and resize handles (corners scale the stroke) for the others, and the body drag.
#include "editor/controllers/manipulator.h"

namespace velmo {

class PathManipulator : public Manipulator {
 public:
  PathManipulator();
};

}  // namespace velmo
