/*
 * Snaps a single point by trying other boxes first and then letting the grid fill each axis still
 * free. snap stores the offsets, the snapped values and the one guide point, and draw reads them
 * later, so it shows the latest snap until clear or the next one.
 */
#include "editor/snapping/point_snapper.h"

#include "editor/canvas_editor.h"
#include "editor/snapping/controller_snapping.h"
#include "editor/snapping/reference_points.h"
#include "editor/snapping/snapping.h"

namespace velmo {

void PointSnapper::setReferences(CanvasEditor& editor, const std::vector<const Shape*>& excluded) {
  references_ = ReferenceIndex(collectReferencePoints(editor, excluded));
}

void PointSnapper::clear() {
  snappedX.reset();
  snappedY.reset();
  drawSnappedX = drawSnappedY = false;
  snapDX = snapDY = 0;
  guidePoints.clear();
}

void PointSnapper::draw(CanvasEditor& editor) const {
  if (snappedX && drawSnappedX) drawSnapLine(editor, guidePoints, references_, *snappedX, true, true);
  if (snappedY && drawSnappedY) drawSnapLine(editor, guidePoints, references_, *snappedY, false, true);
}

std::optional<Point> PointSnapper::snap(CanvasEditor& editor, const Point& point) {
  snappedX.reset();
  snappedY.reset();
  // Reset before the switches are read, so a call with all snapping off leaves nothing for draw to
  // show.
  drawSnappedX = drawSnappedY = false;
  snapDX = snapDY = 0;
  if (editor.getSnapToObjects() && allowSnapToObjects) {
    pointToSnap = point;
    if (const auto x = references_.snapX(point.x, point, kSnapDistance)) {
      snappedX = x;
      drawSnappedX = true;
      snapDX = *x - point.x;
    }
    if (const auto y = references_.snapY(point.y, point, kSnapDistance)) {
      snappedY = y;
      drawSnappedY = true;
      snapDY = *y - point.y;
    }
  }
  if (editor.getSnapToGrid() && allowSnapToGrid) {
    pointToSnap = point;
    const Size cell = editor.getGridSize();
    // An axis held by a box keeps it even if a grid line is nearer. The draw flag stays false for
    // a grid axis, so it gets no guide.
    if (!snappedX) {
      snappedX = roundToGrid(point.x, cell.width);
      snapDX = *snappedX - point.x;
    }
    if (!snappedY) {
      snappedY = roundToGrid(point.y, cell.height);
      snapDY = *snappedY - point.y;
    }
    guidePoints.clear();
  }
  if (!snappedX && !snappedY) return std::nullopt;
  // An axis that did not snap has an offset of 0 and keeps its coordinate.
  pointToSnap = {pointToSnap.x + snapDX, pointToSnap.y + snapDY};
  guidePoints = {pointToSnap};
  return Point{snapDX, snapDY};
}

}  // namespace velmo
