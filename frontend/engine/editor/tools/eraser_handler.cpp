/*
 * Erases by dragging, with everything from press to release kept inside one open "delete" action.
 * The press opens the action, the press and each move fade the shape found under the pointer in a
 * transaction of its own, and the release deletes the collected shapes. The dragging state resets
 * the tool after finalize or a cancelled action, which empties the list for the next drag.
 */
#include "editor/tools/eraser_handler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "document/edit/macros.h"
#include "document/shapes/shape_fields.h"
#include "editor/canvas_editor.h"
#include "engine_constants.h"

namespace velmo {

void EraserHandler::reset() {
  Handler::reset();
  dx = 0;
  dy = 0;
  deletingShapes.clear();
}

void EraserHandler::onActivate(CanvasEditor& editor) { editor.setCursor(std::string(Cursor::CROSSHAIR)); }

void EraserHandler::onDeactivate(CanvasEditor& editor) { editor.setCursor(std::string(Cursor::DEFAULT)); }

void EraserHandler::addToDeletingShapes(CanvasEditor& editor, const Point& point) {
  Page* page = editor.getCurrentPage();
  // Without a page at the press no action was opened, and there is nothing to record a fade in.
  if (!page || !editor.transform().action()) return;
  Shape* shape = page->getShapeAt(editor.canvas(), point);
  if (!shape) return;
  const bool touched = std::any_of(deletingShapes.begin(), deletingShapes.end(),
                                   [&](const ShapePtr& s) { return s.get() == shape; });
  // A second fade would multiply again: 0.15 × 0.15 leaves 0.0225 of the opacity.
  if (touched) return;
  const double opacity = shape->numberField(shapeFields().opacity);
  editor.transform().transact([&](Transaction& t) {
    // An opacity of 0.8 becomes 0.12; a non-finite one counts as 1 and becomes 0.15.
    t.assign(*shape, "opacity", Json((std::isfinite(opacity) ? opacity : 1) * kFade));
    macro::resolveAllConstraints(t, *page, editor.canvas());
  });
  // Shared ownership keeps the shape alive until the release, even if it leaves the document
  // meanwhile.
  deletingShapes.push_back(std::static_pointer_cast<Shape>(shape->shared_from_this()));
}

void EraserHandler::initialize(CanvasEditor& editor, const CanvasPointerEvent&) {
  if (!editor.getCurrentPage()) return;
  editor.transform().startAction("delete");
  addToDeletingShapes(editor, dragStartPoint);
}

void EraserHandler::update(CanvasEditor& editor, const CanvasPointerEvent&) {
  addToDeletingShapes(editor, dragPoint);
}

void EraserHandler::finalize(CanvasEditor& editor, const CanvasPointerEvent&) {
  if (!editor.transform().action()) return;
  Page* page = editor.getCurrentPage();
  Doc* doc = editor.getDoc();
  if (page && doc && !deletingShapes.empty()) {
    std::vector<Shape*> shapes;
    for (const ShapePtr& shape : deletingShapes) {
      // A shape a constraint or an earlier deletion already took out stays out.
      if (editor.store().has(*shape)) shapes.push_back(shape.get());
    }
    editor.transform().transact([&](Transaction& t) {
      macro::deleteShapes(t, *doc, *page, shapes);
      macro::resolveAllConstraints(t, *page, editor.canvas());
    });
  }
  // A drag that touched nothing holds no transaction and leaves no history entry.
  editor.transform().endAction();
}

}  // namespace velmo
