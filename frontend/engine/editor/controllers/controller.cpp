/*
 * Runs the drag protocol that concrete controllers plug into through initialize, update and
 * finalize. A press resets the state and fills the start, previous and current points; each move
 * shifts current to previous, recomputes the deltas and lets update edit the document. Release
 * runs finalize before clearing the state, while Escape and cancel clear it and undo the open
 * action. The action helpers keep a drag to one history entry and drop it when nothing changed in
 * the end.
 */
#include "editor/controllers/controller.h"

#include <map>
#include <utility>

#include "document/shapes/shape.h"
#include "editor/canvas_editor.h"
#include "model/coords/canvas_utils.h"

namespace velmo {

Controller::Controller(Manipulator& manipulator) : manipulator(&manipulator) { reset(); }

void Controller::reset() {
  dragging = false;
  moved_ = false;
  for (Point* p : {&dragStartPoint, &dragPrevPoint, &dragPoint, &dragStartPointGCS, &dragPrevPointGCS,
                   &dragPointGCS, &dragStartPointCCS, &dragPrevPointCCS, &dragPointCCS})
    *p = {-1, -1};
  dx = dy = dxStep = dyStep = 0;
  dxGCS = dyGCS = dxStepGCS = dyStepGCS = 0;
}

// The deltas are derived from the points alone, so calling this again after a snapper moves the
// current point is harmless. With start 10, previous 14 and current 17, dx is 7 and dxStep is 3.
void Controller::updateDeltas() {
  dx = dragPoint.x - dragStartPoint.x;
  dy = dragPoint.y - dragStartPoint.y;
  dxStep = dragPoint.x - dragPrevPoint.x;
  dyStep = dragPoint.y - dragPrevPoint.y;
  dxGCS = dragPointGCS.x - dragStartPointGCS.x;
  dyGCS = dragPointGCS.y - dragStartPointGCS.y;
  dxStepGCS = dragPointGCS.x - dragPrevPointGCS.x;
  dyStepGCS = dragPointGCS.y - dragPrevPointGCS.y;
}

bool Controller::active(CanvasEditor&, Shape&) { return true; }

bool Controller::mouseIn(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) {
  // Hidden or disabled shapes can't be pressed, whatever the pointer is over.
  if (!shape.visible() || !shape.enable()) return false;
  const Point p = canvasUtils::ccs2gcs(editor.canvas(), event.point());
  return shape.containsPoint(editor.canvas(), p);
}

std::optional<CursorChoice> Controller::mouseCursor(CanvasEditor&, Shape&, const CanvasPointerEvent&) {
  return std::nullopt;
}

void Controller::setDragPoints(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) {
  const Canvas& canvas = editor.canvas();
  dragPointCCS = event.point();
  dragPointGCS = canvasUtils::ccs2gcs(canvas, dragPointCCS);
  dragPoint = canvasUtils::ccs2lcs(canvas, shape, dragPointCCS);
}

bool Controller::pointerDown(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) {
  if (event.button != kPrimaryButton || !mouseIn(editor, shape, event)) return false;
  reset();
  dragging = true;
  setDragPoints(editor, shape, event);
  // All three points start equal, so the first move measures its step from the press and not from
  // the idle value.
  dragStartPoint = dragPrevPoint = dragPoint;
  dragStartPointGCS = dragPrevPointGCS = dragPointGCS;
  dragStartPointCCS = dragPrevPointCCS = dragPointCCS;
  initialize(editor, shape, event);
  // No update at the press: a click changes nothing.
  editor.repaint();
  editor.onDragStart.emit({this, dragPoint});
  return true;
}

bool Controller::pointerMove(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) {
  if (!dragging) return false;
  // Save the previous points before setDragPoints overwrites the current ones, otherwise every
  // step would be 0.
  dragPrevPoint = dragPoint;
  dragPrevPointGCS = dragPointGCS;
  dragPrevPointCCS = dragPointCCS;
  setDragPoints(editor, shape, event);
  updateDeltas();
  // The test uses surface pixels, before any snapping. Once set, the flag stays set, so a pointer
  // that returns to the press point still reaches update, which can then take the earlier changes
  // back.
  if (dragPointCCS != dragStartPointCCS) moved_ = true;
  if (moved_) update(editor, shape, event);
  editor.repaint();
  editor.onDrag.emit({this, dragPoint});
  return true;
}

bool Controller::pointerUp(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) {
  if (event.button != kPrimaryButton || !dragging) return false;
  // finalize comes before reset because it may still need the drag points and deltas.
  finalize(editor, shape, event);
  reset();
  editor.repaint();
  editor.onDragEnd.emit({this, dragPoint});
  return true;
}

bool Controller::keyDown(CanvasEditor& editor, Shape&, const CanvasKeyEvent& event) {
  if (event.key != "Escape" || !dragging) return false;
  // The controller is idle before the undo starts, so a cancel arriving meanwhile returns at once.
  // finalize is not called on this path.
  reset();
  cancelOpenAction(editor);
  return true;
}

void Controller::cancel(CanvasEditor& editor) {
  if (!dragging) return;
  reset();
  cancelOpenAction(editor);
}

void Controller::openAction(CanvasEditor& editor, std::string_view name) {
  if (!editor.transform().action()) editor.transform().startAction(name);
}

void Controller::closeAction(CanvasEditor& editor) {
  if (!editor.transform().action()) return;
  // The comparison needs the action still open, as it reads the recorded transactions from it.
  if (openActionChangesNothing(editor)) {
    cancelOpenAction(editor);
  } else {
    editor.transform().endAction();
  }
}

void Controller::cancelOpenAction(CanvasEditor& editor) {
  if (editor.transform().action()) editor.transform().cancelAction();
  editor.documentReverted();
}

bool openActionChangesNothing(CanvasEditor& editor) {
  const EditAction* action = editor.transform().action();
  if (!action) return true;
  // The value each assigned field had before the action, from its first assignment.
  std::map<std::pair<const Obj*, FieldId>, Json> before;
  for (const auto& transaction : action->transactions()) {
    for (const Mutation& mutation : transaction->mutations()) {
      // Anything other than a field assignment counts as a change, without checking whether a
      // later mutation reverses it.
      if (!mutation.isAssignment()) return false;
      const auto key = std::make_pair(&mutation.obj(), mutation.field());
      // Later assignments to the same field are skipped: for 10 to 15 and back to 10, the stored
      // value stays 10. It equals the current value below, so the action changed nothing; ending
      // at 15 would count as a change.
      if (before.count(key)) continue;
      Json record = mutation.toJSON();
      before.emplace(key, record.get("oldValue"));
    }
  }
  for (const auto& [key, value] : before) {
    if (key.first->fieldValue(key.second) != value) return false;
  }
  return true;
}

}  // namespace velmo
