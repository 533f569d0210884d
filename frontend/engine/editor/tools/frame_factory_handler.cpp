/*
 * Draws a frame and moves the shapes it encloses into it. While the rectangle changes, dragged
 * works out which shapes lie inside and drawDragging outlines them; completing then makes the new
 * frame their parent. The list in includedShapes links these steps, and reset empties it.
 */
#include "editor/tools/frame_factory_handler.h"

#include "document/edit/macros.h"
#include "editor/canvas_editor.h"
#include "editor/tools/tool_drawing.h"
#include "model/geometry/geometry.h"

namespace velmo {

void FrameFactoryHandler::reset() {
  BoxFactoryHandler::reset();
  includedShapes.clear();
}

ShapePtr FrameFactoryHandler::create(CanvasEditor& editor, const Rect& rect) {
  return editor.factory().createFrame(rect);
}

void FrameFactoryHandler::dragged(CanvasEditor& editor, const Rect& rect) {
  // Rebuilt from nothing at each call, so a shape the rectangle has shrunk away from drops out
  // again.
  includedShapes.clear();
  Page* page = editor.getCurrentPage();
  if (!page) return;
  // Page order, so the frame holds them back to front as the page did.
  for (const ObjPtr& child : page->children()) {
    Shape* candidate = asShape(child.get());
    // The frame being drawn may itself be a child of the page and must not be taken into itself.
    if (!candidate || candidate == shape.get() || !candidate->visible() || !candidate->enable()) continue;
    if (geometry::includeRect(rect, candidate->getBoundingRect())) {
      includedShapes.push_back(std::static_pointer_cast<Shape>(child));
    }
  }
}

void FrameFactoryHandler::completing(CanvasEditor& editor) {
  if (includedShapes.empty()) return;
  editor.transform().transact([&](Transaction& t) {
    for (const ShapePtr& included : includedShapes) {
      // A shape that has left the document since the last dragged call is skipped.
      if (editor.store().has(*included)) macro::changeParent(t, *included, shape.get());
    }
  });
}

void FrameFactoryHandler::drawDragging(CanvasEditor& editor, Canvas& canvas, const CanvasPointerEvent&) {
  for (const ShapePtr& included : includedShapes) toolDrawing::hoverOutline(editor, canvas, *included);
  drawGuides(editor);
}

}  // namespace velmo
