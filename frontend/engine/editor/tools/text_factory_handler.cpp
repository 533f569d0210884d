/*
 * Creates box-shaped content from snapped points, each as one complete insertion. The text tool
 * inserts at the press, while the embed tool only tracks and draws a rectangle until the release,
 * so its drag leaves the document alone.
 */
#include "editor/tools/text_factory_handler.h"

#include <algorithm>

#include "editor/canvas_editor.h"
#include "editor/tools/shape_insertion.h"
#include "editor/tools/tool_drawing.h"
#include "model/coords/canvas_utils.h"

namespace velmo {
namespace {

// Orders the corners so that a drag in any direction gives minimum then maximum: (30, 10) and (10,
// 40) become (10, 10) and (30, 40).
Rect normalized(const Point& a, const Point& b) {
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

}  // namespace

void TextFactoryHandler::reset() {
  SnappingHandler::reset();
  shape.reset();
}

void TextFactoryHandler::initialize(CanvasEditor& editor, const CanvasPointerEvent& event) {
  dragStartPoint = snapped(editor, dragStartPoint);
  Page* page = editor.getCurrentPage();
  if (!page) return;
  const Point press = canvasUtils::ccs2gcs(editor.canvas(), event.point());
  shape = editor.factory().createText(normalized(dragStartPoint, press));
  if (shape) insertion::insertNow(editor, *page, shape);
}

void EmbedFactoryHandler::initialize(CanvasEditor& editor, const CanvasPointerEvent&) {
  dragStartPoint = snapped(editor, dragStartPoint);
  // A release without a move then finds both corners on the snapped press point, an empty
  // rectangle.
  dragPoint = dragStartPoint;
}

void EmbedFactoryHandler::update(CanvasEditor& editor, const CanvasPointerEvent&) {
  dragPoint = snapped(editor, dragPoint);
  // Uses the snapped corners, so the guides match the rectangle that drawDragging shows.
  guideCorners(dragStartPoint, dragPoint);
}

void EmbedFactoryHandler::finalize(CanvasEditor& editor, const CanvasPointerEvent&) {
  Page* page = editor.getCurrentPage();
  if (!page) return;
  // The release point as the last move left it (snapped), not the raw release position.
  ShapePtr embed = editor.factory().createEmbed(normalized(dragStartPoint, dragPoint));
  if (embed) insertion::insertNow(editor, *page, embed);
}

void EmbedFactoryHandler::drawDragging(CanvasEditor& editor, Canvas& canvas, const CanvasPointerEvent&) {
  toolDrawing::rectangle(canvas, dragStartPoint, dragPoint, 1);
  drawGuides(editor);
}

}  // namespace velmo
