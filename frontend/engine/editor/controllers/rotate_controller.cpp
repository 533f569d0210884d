/*
 * Turns one shape about its centre while its round handle is dragged. The press fixes the starting
 * angle and the centre; each move adds the angle the pointer has travelled around that centre and
 * writes the result as an absolute value. Drawing and hit testing share one control point, so they
 * agree on where the handle is.
 */
#include "editor/controllers/rotate_controller.h"

#include <cmath>

#include "document/edit/macros.h"
#include "editor/canvas_editor.h"
#include "editor/controllers/controller_rules.h"
#include "editor/controllers/handles.h"
#include "model/coords/canvas_utils.h"

namespace velmo {

RotateController::RotateController(Manipulator& manipulator, RotateOptions options)
    : Controller(manipulator), options(std::move(options)) {
  hasHandle = true;
}

Point RotateController::getControlPoint(const Canvas& canvas, const Shape& shape) const {
  return getHandlePoint(canvas, shape, options.position, options.distance);
}

bool RotateController::active(CanvasEditor& editor, Shape& shape) {
  return onlySelected(editor, shape) && shape.boolField(shapeFields().rotatable) && !handlesBlocked(editor) &&
         !editedByPoints(shape);
}

bool RotateController::mouseIn(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) {
  const Canvas& canvas = editor.canvas();
  // No angle is passed, unlike for the square resize handles, because a round handle looks the
  // same however the shape is turned.
  return isInHandle(canvas, event.point(),
                    canvasUtils::lcs2ccs(canvas, shape, getControlPoint(canvas, shape)));
}

std::optional<CursorChoice> RotateController::mouseCursor(CanvasEditor& editor, Shape& shape,
                                                          const CanvasPointerEvent&) {
  return CursorChoice{std::string(Cursor::ROTATE),
                      rotateCursorAngle(canvasUtils::angleInCCS(editor.canvas(), shape), options.position)};
}

void RotateController::initialize(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent&) {
  startRotate_ = normalizeDegrees(shape.rotate());
  const Path e = shape.getEnclosure();
  // Corners 0 and 2 lie opposite each other, so their midpoint is the centre. It is kept in GCS,
  // the same space as the drag points it is compared with.
  centre_ = canvasUtils::lcs2gcs(editor.canvas(), shape, geometry::mid(e[0], e[2]));
  openAction(editor, ActionKind::ROTATE);
}

void RotateController::update(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) {
  Page* page = editor.getCurrentPage();
  if (!page) return;
  // The turn of the pointer about the centre since the press: the shape follows the pointer
  // without jumping to it when the press was off the handle's middle.
  const double turned = geometry::angle(centre_, dragPointGCS) - geometry::angle(centre_, dragStartPointGCS);
  // With a start angle of 30 and the pointer going from 80 to 100 degrees around the centre, the
  // result is 50. Rounding here keeps the stored angle whole.
  double rotate = std::round(normalizeDegrees(startRotate_ + turned));
  // Shift is read at each move, so it can be pressed or released during the drag. In steps of 15,
  // 52 becomes 45 and 53 becomes 60.
  if (event.shiftDown) rotate = std::round(rotate / ROTATE_STEP) * ROTATE_STEP;
  // Rounding can push a value just below the end of the range onto a full turn, so it is
  // normalised once more.
  rotate = normalizeDegrees(rotate);
  editor.transform().transact([&](Transaction& tx) {
    tx.assign(shape, "rotate", Json(rotate));
    // Constraints are resolved after the new angle is set and in the same transaction, so they
    // work with the turned shape.
    macro::resolveAllConstraints(tx, *page, editor.canvas());
  });
}

void RotateController::finalize(CanvasEditor& editor, Shape&, const CanvasPointerEvent&) {
  closeAction(editor);
}

void RotateController::draw(CanvasEditor& editor, Shape& shape) {
  Canvas& canvas = editor.canvas();
  drawHandle(canvas, canvasUtils::lcs2ccs(canvas, shape, getControlPoint(canvas, shape)), HandleKind::CIRCLE);
}

void RotateController::drawDragging(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent&) {
  drawSelectionOutline(editor.canvas(), shape, shape.getEnclosure());
}

}  // namespace velmo
