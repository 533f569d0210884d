/*
 * Inserts a picture that arrives some time after the tool became active. Activation notes the
 * page, insert checks that it still applies, and both insert and abandon do nothing once another
 * tool is active.
 */
#include "editor/tools/image_factory_handler.h"

#include "editor/canvas_editor.h"
#include "editor/tools/shape_insertion.h"

namespace velmo {

void ImageFactoryHandler::onActivate(CanvasEditor& editor) {
  Page* page = editor.getCurrentPage();
  // An empty id marks activation without a page; insert then adds nothing.
  pageId_ = page ? page->id() : "";
}

bool ImageFactoryHandler::active(CanvasEditor& editor) const { return editor.getActiveHandler() == this; }

ShapePtr ImageFactoryHandler::insert(CanvasEditor& editor, const LoadedImage& image) {
  if (!active(editor)) return nullptr;
  Page* page = editor.getCurrentPage();
  // The picker can stay open for long: the page may have been deleted or left meanwhile.
  const bool pageHere = page && !pageId_.empty() && page->id() == pageId_ && editor.store().has(*page);
  ShapePtr shape;
  if (pageHere && editor.getEnabled()) {
    shape = editor.factory().createImage(image, editor.getCenter());
    if (shape) insertion::insertNow(editor, *page, shape);
  }
  // Reached after a refused insertion too, so the tool does not stay waiting.
  complete(editor);
  return shape;
}

void ImageFactoryHandler::abandon(CanvasEditor& editor) {
  if (active(editor)) complete(editor);
}

}  // namespace velmo
