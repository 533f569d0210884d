/*
 * Brackets the insertion of a shape in one transform action: begin opens it and leaves it open for
 * the caller's further transactions, until finish or cancel closes it.
 */
#include "editor/tools/shape_insertion.h"

#include "document/edit/macros.h"
#include "editor/canvas_editor.h"

namespace velmo::insertion {

void begin(CanvasEditor& editor, Page& page, const ShapePtr& shape) {
  editor.transform().startAction("insert");
  editor.transform().transact([&](Transaction& t) {
    macro::addShape(t, *shape, page);
    macro::resolveAllConstraints(t, page, editor.canvas());
  });
}

void finish(CanvasEditor& editor, const ShapePtr& shape) {
  // With no open action nothing is ended, but the creation is still announced.
  if (editor.transform().action()) editor.transform().endAction();
  editor.factory().triggerCreate(shape);
}

void cancel(CanvasEditor& editor) {
  if (editor.transform().action()) editor.transform().cancelAction();
  editor.documentReverted();
}

void insertNow(CanvasEditor& editor, Page& page, const ShapePtr& shape) {
  begin(editor, page, shape);
  finish(editor, shape);
}

}  // namespace velmo::insertion
