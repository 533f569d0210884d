/*
 * Ties a PointSnapper to the life of a tool: references are collected on activation and again
 * after each action, pointer positions are run through snapped, and the drawing methods show the
 * guides the snapper then holds. Subclasses call snapped on their own drag points.
 */
#include "editor/tools/snapping_handler.h"

#include <string>

#include "editor/canvas_editor.h"
#include "engine_constants.h"
#include "model/coords/canvas_utils.h"

namespace velmo {

void SnappingHandler::onActivate(CanvasEditor& editor) {
  snapper.setReferences(editor);
  editor.setCursor(std::string(Cursor::CROSSHAIR));
}

void SnappingHandler::onDeactivate(CanvasEditor& editor) { editor.setCursor(std::string(Cursor::DEFAULT)); }

void SnappingHandler::onActionPerformed(CanvasEditor& editor) { snapper.setReferences(editor); }

void SnappingHandler::updateHovering(CanvasEditor& editor, const CanvasPointerEvent& event) {
  // The returned point is dropped; the call is made for what snapping leaves in the snapper for
  // drawHovering.
  snapped(editor, canvasUtils::ccs2gcs(editor.canvas(), event.point()));
}

void SnappingHandler::reset() {
  Handler::reset();
  snapper.clear();
}

void SnappingHandler::drawHovering(CanvasEditor& editor, Canvas&, const CanvasPointerEvent&) {
  drawGuides(editor);
}

void SnappingHandler::drawDragging(CanvasEditor& editor, Canvas&, const CanvasPointerEvent&) {
  drawGuides(editor);
}

Point SnappingHandler::snapped(CanvasEditor& editor, const Point& point) {
  // The snapper returns an offset, not a position: (10, 20) with offset (2, 0) gives (12, 20).
  const std::optional<Point> offset = snapper.snap(editor, point);
  return offset ? Point{point.x + offset->x, point.y + offset->y} : point;
}

void SnappingHandler::guideCorners(const Point& start, const Point& end) {
  snapper.guidePoints = {start, {end.x, start.y}, {start.x, end.y}, end};
}

}  // namespace velmo
