/*
 * Lets the user drag the anchor handle of a box along its parent's outline. initialize saves the
 * anchor point at the press, and each update adds the pointer's travel to that saved point,
 * projects the sum onto the outline and writes the resulting fraction to the box. The edits sit in
 * one action, opened by initialize and closed by finalize. The outOfPath flag set by update tells
 * drawDragging what to show.
 */
#include "editor/controllers/anchor_position_controller.h"

#include "document/shapes/box.h"
#include "editor/canvas_editor.h"
#include "editor/controllers/anchor_geometry.h"
#include "editor/controllers/controller_edits.h"
#include "editor/controllers/handles.h"
#include "editor/controllers/move_anchor_controller.h"
#include "model/coords/canvas_utils.h"

namespace velmo {

namespace {

// The anchor point of the box on its parent's outline, in the parent's frame.
std::optional<Point> anchorOf(const Box& box) {
  const Shape* parent = box.parentShape();
  // Without a parent or an outline there is no anchor, and callers then show no handle and take no
  // press.
  if (!parent) return std::nullopt;
  return anchorGeometry::pointAt(anchorGeometry::parentOutline(*parent), box.anchorPosition());
}

}  // namespace

AnchorPositionController::AnchorPositionController(Manipulator& manipulator) : Controller(manipulator) {
  hasHandle = true;
}

bool AnchorPositionController::active(CanvasEditor& editor, Shape& shape) {
  return !editor.duplicatedDragging && anchorGeometry::anchoredBox(editor, shape);
}

bool AnchorPositionController::mouseIn(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) {
  const auto* box = dynamic_cast<const Box*>(&shape);
  const auto anchor = box ? anchorOf(*box) : std::nullopt;
  if (!anchor) return false;
  // The anchor is in the parent's frame, so it is converted to canvas coordinates before it is
  // compared with the pointer.
  return isInHandle(editor.canvas(), event.point(),
                    controllerEdits::toCanvas(editor, *box->parentShape(), *anchor));
}

std::optional<CursorChoice> AnchorPositionController::mouseCursor(CanvasEditor&, Shape&,
                                                                  const CanvasPointerEvent&) {
  return CursorChoice{std::string(Cursor::POINTER), 0};
}

void AnchorPositionController::initialize(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent&) {
  const auto* box = dynamic_cast<const Box*>(&shape);
  anchorPosition = box ? box->anchorPosition() : 0.5;
  const auto anchor = box ? anchorOf(*box) : std::nullopt;
  // startPoint_ stays fixed for the whole drag while anchorPoint follows it. Measuring from a
  // moving point would add the travel again at each update.
  anchorPoint = startPoint_ = anchor.value_or(Point{});
  outOfPath = false;
  openAction(editor, ActionKind::MOVE_ANCHOR);
}

void AnchorPositionController::update(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent&) {
  auto* box = dynamic_cast<Box*>(&shape);
  Shape* parent = box ? box->parentShape() : nullptr;
  if (!parent) return;
  // The anchor point moves by the pointer's travel, so it does not jump to the pointer.
  const Point delta = controllerEdits::localDelta(editor, *parent, dragStartPointGCS, dragPointGCS);
  // With the pointer back at the press point the action starts over. The position is read from the
  // box after that restart, and the point returns to the saved one.
  if (delta.x == 0 && delta.y == 0) {
    controllerEdits::restartAction(editor, ActionKind::MOVE_ANCHOR);
    anchorPosition = box->anchorPosition();
    anchorPoint = startPoint_;
    outOfPath = false;
    return;
  }
  // On a straight outline from (0,0) to (200,0), a start at (50,0) and a travel of (10,3) give
  // (60,3). If that is within reach it projects to (60,0), so the position is 0.3.
  const auto slide = anchorGeometry::slideTo(anchorGeometry::parentOutline(*parent),
                                             {startPoint_.x + delta.x, startPoint_.y + delta.y});
  if (!slide) {
    // Nothing is written here, so the box keeps the last position that was on the outline until
    // the pointer comes back within reach.
    outOfPath = true;
    return;
  }
  outOfPath = false;
  anchorPosition = slide->position;
  anchorPoint = slide->point;
  // Only the fraction is stored; anchorPoint is the controller's own copy and is not written to
  // the document.
  controllerEdits::transactResolving(
      editor, [&](Transaction& tx) { tx.assign(*box, "anchorPosition", Json(anchorPosition)); });
}

void AnchorPositionController::finalize(CanvasEditor& editor, Shape&, const CanvasPointerEvent&) {
  closeAction(editor);
}

void AnchorPositionController::draw(CanvasEditor& editor, Shape& shape) {
  const auto* box = dynamic_cast<const Box*>(&shape);
  const auto anchor = box ? anchorOf(*box) : std::nullopt;
  if (anchor)
    drawHandle(editor.canvas(), controllerEdits::toCanvas(editor, *box->parentShape(), *anchor),
               HandleKind::FILLED_CIRCLE);
}

void AnchorPositionController::drawDragging(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent&) {
  // Off the outline the selection outline takes the place of the anchor line.
  if (outOfPath) {
    drawSelectionOutline(editor.canvas(), shape, shape.getEnclosure());
    return;
  }
  drawAnchorLine(editor, shape, true);
}

}  // namespace velmo
