/*
 * Shared tests for whether a controller applies to a shape, and the arithmetic for turning cursors
 * with it. The cursor functions round the shape's angle, add an offset for the handle position and
 * bring the result into range.
 */
#include "editor/controllers/controller_rules.h"

#include <cmath>

#include "document/shapes/path_shape.h"
#include "editor/canvas_editor.h"
#include "engine_constants.h"

namespace velmo {

namespace HP = HandlePosition;

bool onlySelected(CanvasEditor& editor, const Shape& shape) {
  const ShapeList& selected = editor.selection().getShapes();
  return selected.size() == 1 && selected.front().get() == &shape;
}

bool handlesBlocked(const CanvasEditor& editor) {
  return editor.pointerDownUnselectedShape || editor.duplicatedDragging;
}

bool editedByPoints(const Shape& shape) {
  const PathShape* path = dynamic_cast<const PathShape*>(&shape);
  if (!path) return false;
  return path->path().size() == 2 || path->boolField(PathShape::pathFields().pathEditable);
}

double normalizeDegrees(double degrees) {
  if (!std::isfinite(degrees)) return 0;
  double a = std::fmod(degrees, 360);
  // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270.
  if (a < 0) a += 360;
  // A tiny negative angle can round to exactly 360 when 360 is added, which would fall outside the
  // range.
  return a >= 360 ? 0 : a;
}

double resizeCursorAngle(double angle, std::string_view p) {
  double a = std::round(angle);
  if (p == HP::LEFT || p == HP::RIGHT)
    a += 90;
  else if (p == HP::LEFT_TOP || p == HP::RIGHT_BOTTOM)
    a += 135;
  else if (p == HP::RIGHT_TOP || p == HP::LEFT_BOTTOM)
    a += 45;
  a = normalizeDegrees(a);
  // A double arrow looks the same after half a turn: a left-top handle at 60 degrees gives 195,
  // reduced to 15.
  return a >= 180 ? a - 180 : a;
}

double rotateCursorAngle(double angle, std::string_view p) {
  // A rotate cursor needs the full circle: the left handle at 10 degrees gives -80, returned as
  // 280. A position without a branch adds no offset.
  double a = std::round(angle);
  if (p == HP::BOTTOM)
    a += 180;
  else if (p == HP::LEFT)
    a -= 90;
  else if (p == HP::RIGHT)
    a += 90;
  else if (p == HP::LEFT_TOP)
    a -= 45;
  else if (p == HP::RIGHT_TOP)
    a += 45;
  else if (p == HP::RIGHT_BOTTOM)
    a += 135;
  else if (p == HP::LEFT_BOTTOM)
    a -= 135;
  return normalizeDegrees(a);
}

}  // namespace velmo
