/*
 * Hands presses, moves, keys and drawing to the manipulator registered for the current selection.
 * The manipulator that accepts a press becomes the owner, kept with its shape's id, until the
 * release or a cancel. Drawing the selection looks the manipulator up afresh and doesn't depend on
 * an owner.
 */
#include "testkit/tools/registry_tool.h"

#include "editor/canvas_editor.h"
#include "editor/controllers/manipulator_registry.h"
#include "model/coords/canvas_utils.h"

namespace velmo::testkit {

// One selected shape is looked up under its own type; several share the "selections" entry and
// work on the current page. The shape argument is left as it was when nothing is selected, so
// callers start it at null and use it only with a non-null result.
Manipulator* RegistryTool::selectionManipulator(CanvasEditor& editor, Shape*& shape) const {
  const ShapeList& selected = editor.selection().getShapes();
  if (selected.empty()) return nullptr;
  shape = selected.size() == 1 ? selected.front().get() : editor.getCurrentPage();
  if (!shape) return nullptr;
  return manipulatorRegistry().get(selected.size() == 1 ? shape->type() : "selections");
}

Shape* RegistryTool::owned(CanvasEditor& editor) const {
  return owner_ ? asShape(editor.store().getById(shapeId_)) : nullptr;
}

void RegistryTool::initialize(CanvasEditor& editor, const CanvasPointerEvent& event) {
  owner_ = nullptr;
  Shape* shape = nullptr;
  Manipulator* manipulator = selectionManipulator(editor, shape);
  // The current selection gets the first chance; only when it refuses is the page searched for a
  // shape to select.
  if (!manipulator || !manipulator->pointerDown(editor, *shape, event)) {
    Page* page = editor.getCurrentPage();
    Shape* hit = page ? page->getShapeAt(editor.canvas(), dragStartPoint) : nullptr;
    if (!hit) {
      editor.selection().deselectAll();
      return;
    }
    editor.selection().select({std::static_pointer_cast<Shape>(hit->shared_from_this())});
    // Set before the second pointerDown so that the controllers can see it during that call. It
    // stays set, even if they refuse the press, until finalize or onCancel.
    editor.pointerDownUnselectedShape = true;
    // The selection has just changed, so both the manipulator and the shape must be fetched again.
    manipulator = selectionManipulator(editor, shape);
    if (!manipulator || !manipulator->pointerDown(editor, *shape, event)) return;
  }
  owner_ = manipulator;
  shapeId_ = shape->id();
}

void RegistryTool::update(CanvasEditor& editor, const CanvasPointerEvent& event) {
  if (Shape* shape = owned(editor)) owner_->pointerMove(editor, *shape, event);
}

void RegistryTool::finalize(CanvasEditor& editor, const CanvasPointerEvent& event) {
  if (Shape* shape = owned(editor)) owner_->pointerUp(editor, *shape, event);
  owner_ = nullptr;
  editor.pointerDownUnselectedShape = false;
}

bool RegistryTool::onKeyDown(CanvasEditor& editor, const CanvasKeyEvent& event) {
  // Keys reach a manipulator only while it owns a press.
  if (Shape* shape = owned(editor)) owner_->keyDown(editor, *shape, event);
  return false;
}

void RegistryTool::onCancel(CanvasEditor& editor) {
  if (owner_) owner_->cancel(editor);
  owner_ = nullptr;
  editor.pointerDownUnselectedShape = false;
}

void RegistryTool::drawSelection(CanvasEditor& editor, Canvas&) {
  Shape* shape = nullptr;
  if (Manipulator* manipulator = selectionManipulator(editor, shape)) manipulator->draw(editor, *shape);
}

void RegistryTool::drawDragging(CanvasEditor& editor, Canvas&, const CanvasPointerEvent& event) {
  if (Shape* shape = owned(editor)) owner_->drawDragging(editor, *shape, event);
}

}  // namespace velmo::testkit
