/*
 * Rounds the tracked point's position to the grid and shifts the controller's drag point by the
 * difference. setPointToSnap must run at the start of a drag, because snap adds the controller's
 * total delta to that initial point.
 */
#include "editor/snapping/grid_snapper.h"

#include "editor/canvas_editor.h"
#include "editor/controllers/controller.h"
#include "editor/snapping/controller_snapping.h"
#include "editor/snapping/snapping.h"

namespace velmo {

void GridSnapper::setPointToSnap(const Point& point) {
  initialPointToSnap = point;
  pointToSnap = point;
}

void GridSnapper::snap(CanvasEditor& editor, Shape& shape, Controller& controller) {
  if (!editor.getSnapToGrid() || (controller.dxGCS == 0 && controller.dyGCS == 0)) return;
  const Size cell = editor.getGridSize();
  const Point tracked{initialPointToSnap.x + controller.dxGCS, initialPointToSnap.y + controller.dyGCS};
  const Point rounded{roundToGrid(tracked.x, cell.width), roundToGrid(tracked.y, cell.height)};
  // If tracked.x is 17 and rounds to 15, the drag point moves by -2.
  moveDragPointGCS(editor, shape, controller, rounded.x - tracked.x, rounded.y - tracked.y);
  pointToSnap = rounded;
}

}  // namespace velmo
