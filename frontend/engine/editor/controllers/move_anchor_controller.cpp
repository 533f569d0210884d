/*
 * Drags a box around its anchor point on the parent's outline by rewriting the angle and length
 * that tie the two together. initialize records the centre and gives both snappers their starting
 * geometry. Each update then works from that centre and the whole travel since the press, so
 * rounding and snapping do not pile up from step to step. The pointer is snapped first, its travel
 * is taken into the parent's frame, and the resulting centre is turned into polar form about the
 * anchor. All document changes fall inside the action that initialize opens and finalize closes.
 */
#include "editor/controllers/move_anchor_controller.h"

#include <cmath>

#include "document/edit/macros.h"
#include "document/shapes/box.h"
#include "editor/canvas_editor.h"
#include "editor/controllers/anchor_geometry.h"
#include "editor/controllers/controller_edits.h"
#include "editor/controllers/handles.h"
#include "editor/snapping/controller_snapping.h"
#include "model/coords/canvas_utils.h"

namespace velmo {

MoveAnchorController::MoveAnchorController(Manipulator& manipulator) : Controller(manipulator) {}

bool MoveAnchorController::active(CanvasEditor& editor, Shape& shape) {
  return !editor.duplicatedDragging && anchorGeometry::anchoredBox(editor, shape);
}

std::optional<CursorChoice> MoveAnchorController::mouseCursor(CanvasEditor&, Shape&,
                                                              const CanvasPointerEvent&) {
  return CursorChoice{std::string(Cursor::MOVE), 0};
}

void MoveAnchorController::initialize(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent&) {
  // The axis found in one drag must not carry over to the next. Within a drag it stays fixed:
  // releasing Shift frees the move, and pressing it again returns to the same axis.
  shiftMove = "none";
  startCenter_ = shape.getCenter();
  if (const Shape* parent = shape.parentShape())
    gridSnapper.setPointToSnap(canvasUtils::lcs2gcs(editor.canvas(), *parent, {shape.left(), shape.top()}));
  moveSnapper.setReferencePoints(editor, {&shape});
  moveSnapper.setRectToSnap(editor, shape, shape.getBoundingRect());
  openAction(editor, ActionKind::MOVE_ANCHOR);
}

void MoveAnchorController::update(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) {
  auto* box = dynamic_cast<Box*>(&shape);
  Shape* parent = box ? box->parentShape() : nullptr;
  if (!parent) return;
  // Needs a step to compare, so a Shift press without movement leaves the axis open. Equal steps
  // count as "vert".
  if (event.shiftDown && shiftMove == "none" && (dxStepGCS != 0 || dyStepGCS != 0))
    shiftMove = std::fabs(dxStepGCS) > std::fabs(dyStepGCS) ? "horz" : "vert";
  gridSnapper.snap(editor, shape, *this);
  const bool shiftHorz = event.shiftDown && shiftMove == "horz",
             shiftVert = event.shiftDown && shiftMove == "vert";
  // Snapping is switched off across the locked axis, so a guide cannot pull the box sideways. The
  // correction goes into the drag point, which has to happen before the travel is measured from
  // it.
  const Point correction = moveSnapper.snap(editor, shape, dxGCS, dyGCS, !shiftVert, !shiftHorz);
  if (correction.x != 0 || correction.y != 0)
    moveDragPointGCS(editor, shape, *this, correction.x, correction.y);
  // The box's frame is its parent's: the pointer's travel taken into it.
  Point delta = controllerEdits::localDelta(editor, *parent, dragStartPointGCS, dragPointGCS);
  if (shiftHorz) delta.y = 0;
  if (shiftVert) delta.x = 0;
  // Back at the start there is no offset to write, yet an earlier update may have moved the box.
  // Returning without restarting the action would leave it at that earlier place.
  if (delta.x == 0 && delta.y == 0) {
    controllerEdits::restartAction(editor, ActionKind::MOVE_ANCHOR);
    return;
  }
  const auto anchor = anchorGeometry::pointAt(anchorGeometry::parentOutline(*parent), box->anchorPosition());
  if (!anchor) return;
  // With the anchor at (100, 50), a start centre of (100, 20) and a delta of (30, -10), the target
  // centre is (130, 10). That lies (30, -40) from the anchor, a length of 50.
  const auto polar = anchorGeometry::polarOf(*anchor, {startCenter_.x + delta.x, startCenter_.y + delta.y});
  controllerEdits::transactResolving(
      editor, [&](Transaction& tx) { macro::moveAnchor(tx, *box, polar.angle, polar.length); });
}

void MoveAnchorController::finalize(CanvasEditor& editor, Shape&, const CanvasPointerEvent&) {
  closeAction(editor);
}

void MoveAnchorController::draw(CanvasEditor& editor, Shape& shape) { drawAnchorLine(editor, shape, false); }

void MoveAnchorController::drawDragging(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent&) {
  drawAnchorLine(editor, shape, false);
  drawSnapGuides(editor, moveSnapper.guidePoints, moveSnapper.references(), moveSnapper.snappedX,
                 moveSnapper.snappedY);
}

// The centre and the anchor are both in the parent's frame, so both go to the canvas through the
// parent, not the box. The outline is drawn before the anchor is looked up, so it shows even when
// no anchor point is found.
void drawAnchorLine(CanvasEditor& editor, Shape& shape, bool withAnchorHandle) {
  auto* box = dynamic_cast<Box*>(&shape);
  Shape* parent = box ? box->parentShape() : nullptr;
  if (!parent) return;
  drawSelectionOutline(editor.canvas(), shape, shape.getEnclosure());
  const auto anchor = anchorGeometry::pointAt(anchorGeometry::parentOutline(*parent), box->anchorPosition());
  if (!anchor) return;
  const Point a = controllerEdits::toCanvas(editor, *parent, *anchor);
  drawDashedLine(editor.canvas(), controllerEdits::toCanvas(editor, *parent, shape.getCenter()), a);
  if (withAnchorHandle) drawHandle(editor.canvas(), a, HandleKind::FILLED_CIRCLE);
}

}  // namespace velmo
