/*
 * Moves the one selected shape, or the ancestor that moves in its place, and hands it to the
 * container under the pointer. initialize picks what moves and leaves moving_ null when nothing
 * can, which turns update and finalize into no-ops. Each update locks the Shift axis, snaps, finds
 * the container and writes position and parent in one transaction. Boxes anchored on another shape
 * are refused here, since their place is held as an angle and length from the anchor.
 */
#include "editor/controllers/move_controller.h"

#include "document/edit/macros.h"
#include "document/shapes/box.h"
#include "editor/canvas_editor.h"
#include "editor/controllers/controller_rules.h"
#include "editor/controllers/drop_rules.h"
#include "editor/controllers/handles.h"
#include "editor/controllers/move_drag.h"
#include "editor/snapping/controller_snapping.h"

namespace velmo {
namespace {

// The anchored field alone is not enough: a box whose parent is the page, or that has no parent,
// still moves freely.
bool anchoredOnShape(const Shape& shape) {
  const Box* box = dynamic_cast<const Box*>(&shape);
  const Shape* parent = shape.parentShape();
  return box && box->boolField(Box::boxFields().anchored) && parent && !parent->isPage();
}

}  // namespace

MoveController::MoveController(Manipulator& manipulator) : Controller(manipulator) {}

void MoveController::reset() {
  Controller::reset();
  // The drag's target and container live until the next press (drawDragging reads them).
}

bool MoveController::active(CanvasEditor& editor, Shape& shape) {
  return onlySelected(editor, shape) && shape.stringField(shapeFields().movable) != "none" &&
         !anchoredOnShape(shape);
}

std::optional<CursorChoice> MoveController::mouseCursor(CanvasEditor&, Shape&, const CanvasPointerEvent&) {
  return CursorChoice{std::string(Cursor::MOVE), 0};
}

void MoveController::initialize(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent&) {
  container = nullptr;
  shiftMove = "none";
  moving_ = getMovableAncestor(shape);
  // No action is opened on this path, and finalize relies on moving_ being null to know there is
  // none to close.
  if (!moving_ || moving_->isPage()) {
    moving_ = nullptr;
    return;
  }
  start_ = {moving_->left(), moving_->top()};
  gridSnapper.setPointToSnap(start_);
  moveSnapper.setReferencePoints(editor, {moving_});
  moveSnapper.setRectToSnap(editor, *moving_, moving_->getBoundingRect());
  openAction(editor, ActionKind::MOVE);
}

void MoveController::update(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) {
  Page* page = editor.getCurrentPage();
  // An event without a step would only write the same position again, so it costs no transaction.
  if (!moving_ || !page || (dxStepGCS == 0 && dyStepGCS == 0)) return;
  applyShiftAxis(*this, event.shiftDown, shiftMove);
  gridSnapper.snap(editor, shape, *this);
  const Point correction =
      moveSnapper.snap(editor, *moving_, dxGCS, dyGCS, shiftMove != "vert", shiftMove != "horz");
  if (correction.x != 0 || correction.y != 0)
    moveDragPointGCS(editor, shape, *this, correction.x, correction.y);
  // The first call gives the snappers deltas already held to the axis. This second one clears
  // whatever snapping added across it, before the totals are read.
  applyShiftAxis(*this, event.shiftDown, shiftMove);
  // The total offset from the press, on the axes the moved shape may move along.
  const std::string& movable = moving_->stringField(shapeFields().movable);
  // The limit comes from the shape that really moves, which may be an ancestor of the pressed one.
  // With movable "horz" and a drag of (40, 15) the totals are (40, 0).
  const double totalX = movable == "vert" || movable == "none" ? 0 : dxGCS;
  const double totalY = movable == "horz" || movable == "none" ? 0 : dyGCS;
  container = findDropContainer(editor, dragPointGCS, {moving_});
  Shape* moving = moving_;
  editor.transform().transact([&](Transaction& tx) {
    // moveShapes takes an offset from the current place, while the totals count from the press, so
    // what earlier updates applied is subtracted. With start_.x 100, totalX 30 and the shape
    // already at 120, the offset is 10; passing 30 would make it run ahead of the pointer.
    macro::moveShapes(tx, *page, {moving}, start_.x + totalX - moving->left(),
                      start_.y + totalY - moving->top(), container);
    // Resolved in the same transaction, so the move and the adjustments that follow from it are
    // written together.
    macro::resolveAllConstraints(tx, *page, editor.canvas());
  });
}

void MoveController::finalize(CanvasEditor& editor, Shape&, const CanvasPointerEvent&) {
  if (moving_) closeAction(editor);
  // Both are plain pointers into the document, so neither is kept past the drag, when the shapes
  // may be deleted.
  moving_ = nullptr;
  container = nullptr;
}

void MoveController::draw(CanvasEditor& editor, Shape& shape) {
  if (editedByPoints(shape)) return;
  drawSelectionOutline(editor.canvas(), shape, shape.getEnclosure());
}

void MoveController::drawDragging(CanvasEditor& editor, Shape&, const CanvasPointerEvent&) {
  drawDropContainer(editor, container);
  drawSnapGuides(editor, moveSnapper.guidePoints, moveSnapper.references(), moveSnapper.snappedX,
                 moveSnapper.snappedY);
}

}  // namespace velmo
