/*
 * Moves a whole selection by dragging one of its shapes. The press collects the shapes that will
 * really move and notes where the first of them stands. Each move limits the drag to an axis if
 * Shift asks for it, snaps it, looks for a container under the pointer, and then shifts the
 * targets by one common step. If there is nothing to move, no action is opened and the later calls
 * do no editing.
 */
#include "editor/controllers/selections_move_controller.h"

#include <algorithm>

#include "document/edit/macros.h"
#include "editor/canvas_editor.h"
#include "editor/controllers/drop_rules.h"
#include "editor/controllers/handles.h"
#include "editor/controllers/move_drag.h"
#include "editor/snapping/controller_snapping.h"
#include "model/coords/canvas_utils.h"

namespace velmo {

SelectionsMoveController::SelectionsMoveController(Manipulator& manipulator) : Controller(manipulator) {}

std::vector<Shape*> SelectionsMoveController::getTargetShapes(CanvasEditor& editor) const {
  std::vector<Shape*> targets;
  for (const ShapePtr& selected : editor.selection().getShapes()) {
    if (!selected->enable()) continue;
    // The shape that moves can be an ancestor of the selected one, so it needs its own check for
    // being enabled as well.
    Shape* target = getMovableAncestor(*selected);
    if (!target || target->isPage() || !target->enable()) continue;
    // Two selected shapes can share one movable ancestor; listing it twice could move it twice.
    // The search in a plain vector keeps the selection order.
    if (std::find(targets.begin(), targets.end(), target) == targets.end()) targets.push_back(target);
  }
  return targets;
}

bool SelectionsMoveController::active(CanvasEditor& editor, Shape&) { return editor.selection().size() > 1; }

bool SelectionsMoveController::mouseIn(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) {
  // The controller answers for the page alone, and then tests the selected shapes itself. The
  // pointer is converted once to GCS for that test.
  if (!shape.isPage()) return false;
  const Point p = canvasUtils::ccs2gcs(editor.canvas(), event.point());
  for (const ShapePtr& selected : editor.selection().getShapes()) {
    if (selected->visible() && selected->enable() && selected->containsPoint(editor.canvas(), p)) return true;
  }
  return false;
}

std::optional<CursorChoice> SelectionsMoveController::mouseCursor(CanvasEditor&, Shape&,
                                                                  const CanvasPointerEvent&) {
  return CursorChoice{std::string(Cursor::MOVE), 0};
}

void SelectionsMoveController::initialize(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent&) {
  // These are reset before the early return, so a drag without targets does not show the container
  // or axis of an earlier one.
  container = nullptr;
  shiftMove = "none";
  targets_ = getTargetShapes(editor);
  if (targets_.empty()) return;
  start_ = {targets_.front()->left(), targets_.front()->top()};
  const Rect rect = editor.selection().getBoundingRect();
  // The left-top corner of the whole selection is aligned to the grid, so the shapes keep their
  // distances to each other.
  gridSnapper.setPointToSnap(rect.p1);
  moveSnapper.setReferencePoints(editor, std::vector<const Shape*>(targets_.begin(), targets_.end()));
  moveSnapper.setRectToSnap(editor, shape, rect);
  openAction(editor, ActionKind::MOVE);
}

void SelectionsMoveController::update(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) {
  Page* page = editor.getCurrentPage();
  // Nothing is recomputed when the pointer has not moved since the last event.
  if (targets_.empty() || !page || (dxStepGCS == 0 && dyStepGCS == 0)) return;
  // The axis must be settled before snapping, because the snapper is told below which directions
  // it may correct: a "vert" move shuts off x, a "horz" move shuts off y.
  applyShiftAxis(*this, event.shiftDown, shiftMove);
  gridSnapper.snap(editor, shape, *this);
  const Point correction =
      moveSnapper.snap(editor, shape, dxGCS, dyGCS, shiftMove != "vert", shiftMove != "horz");
  // The correction goes into the drag point instead of into the step, so the container search and
  // the offsets below work from the same snapped position.
  if (correction.x != 0 || correction.y != 0)
    moveDragPointGCS(editor, shape, *this, correction.x, correction.y);
  // Applied again because snapping may have pushed the drag point off the chosen axis.
  applyShiftAxis(*this, event.shiftDown, shiftMove);
  container = findDropContainer(editor, dragPointGCS, targets_);
  // The total offset from the press: the targets move together, so the first one measures it.
  const Shape& first = *targets_.front();
  // If the first target started at x 100, the drag is 30 and it now stands at 120, the step is 10.
  // Measuring from its present place keeps earlier steps from being added again.
  const double stepX = start_.x + dxGCS - first.left(), stepY = start_.y + dyGCS - first.top();
  editor.transform().transact([&](Transaction& tx) {
    // The targets go in one call together with the container, so position and parent change in the
    // same transaction.
    macro::moveShapes(tx, *page, targets_, stepX, stepY, container);
    macro::resolveAllConstraints(tx, *page, editor.canvas());
  });
}

void SelectionsMoveController::finalize(CanvasEditor& editor, Shape&, const CanvasPointerEvent&) {
  // Mirrors the early return in initialize: an action was opened only if there were targets, and
  // this must run before they are cleared.
  if (!targets_.empty()) closeAction(editor);
  targets_.clear();
  container = nullptr;
}

void SelectionsMoveController::draw(CanvasEditor& editor, Shape& shape) {
  Canvas& canvas = editor.canvas();
  // The common rectangle is outlined first, then each selected shape on its own, so the user sees
  // both the group and its members.
  drawSelectionOutline(canvas, shape, geometry::rectToPolygon(editor.selection().getBoundingRect()));
  for (const ShapePtr& selected : editor.selection().getShapes()) {
    drawSelectionOutline(canvas, *selected, selected->getEnclosure());
  }
}

void SelectionsMoveController::drawDragging(CanvasEditor& editor, Shape&, const CanvasPointerEvent&) {
  drawDropContainer(editor, container);
  drawSnapGuides(editor, moveSnapper.guidePoints, moveSnapper.references(), moveSnapper.snappedX,
                 moveSnapper.snappedY);
}

}  // namespace velmo
