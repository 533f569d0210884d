/*
 * Supplies the shape for each box tool; BoxFactoryHandler calls create at the press and handles
 * the drag and the release itself.
 */
#include "editor/tools/box_tools.h"

#include "editor/canvas_editor.h"

namespace velmo {

ShapePtr RectangleFactoryHandler::create(CanvasEditor& editor, const Rect& rect) {
  return editor.factory().createRectangle(rect);
}

ShapePtr EllipseFactoryHandler::create(CanvasEditor& editor, const Rect& rect) {
  return editor.factory().createEllipse(rect);
}

ShapePtr MirrorFactoryHandler::create(CanvasEditor& editor, const Rect& rect) {
  return editor.factory().createMirror(rect);
}

ShapePtr IconFactoryHandler::create(CanvasEditor& editor, const Rect& rect) {
  // The view box stays 28 by 28 whatever size is drawn.
  return editor.factory().createIcon(rect, kViewSize, kViewSize, Json(JsonArray{}));
}

}  // namespace velmo
