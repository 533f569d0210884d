/*
 * Moves the shape under the press point by rewriting its left and top within one action, which the
 * press opens and the release ends.
 */
#include "testkit/tools/move_shape_tool.h"

#include "editor/canvas_editor.h"

namespace velmo::testkit {

void MoveShapeTool::initialize(CanvasEditor& editor, const CanvasPointerEvent&) {
  Page* page = editor.getCurrentPage();
  Shape* shape = page ? page->getShapeAt(editor.canvas(), dragStartPoint) : nullptr;
  if (!shape) return;
  shapeId_ = shape->id();
  start_ = {shape->left(), shape->top()};
  editor.transform().startAction("move");
}

void MoveShapeTool::update(CanvasEditor& editor, const CanvasPointerEvent&) {
  Shape* shape = shapeId_.empty() ? nullptr : asShape(editor.store().getById(shapeId_));
  if (!shape) return;
  editor.transform().transact([&](Transaction& t) {
    // Each step starts from the position at the press, so steps don't add up: start 100, dragged
    // from 10 to 35, gives 125.
    t.assign(*shape, "left", Json(start_.x + dragPoint.x - dragStartPoint.x));
    t.assign(*shape, "top", Json(start_.y + dragPoint.y - dragStartPoint.y));
  });
}

void MoveShapeTool::finalize(CanvasEditor& editor, const CanvasPointerEvent&) {
  if (!shapeId_.empty() && editor.transform().action()) editor.transform().endAction();
}

void MoveShapeTool::reset() {
  Handler::reset();
  // An empty id means no drag; a press that misses leaves the id alone, so it is cleared here.
  shapeId_.clear();
}

}  // namespace velmo::testkit
