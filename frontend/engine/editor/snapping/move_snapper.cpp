/*
 * Finds the shift that lines a moved figure up with other boxes. At drag start the references and
 * the figure's five points are stored; each snap offsets those initial points by the whole drag,
 * so corrections do not pile up from move to move. The shifted points, kept as guidePoints, and
 * the snapped values describe the guides.
 */
#include "editor/snapping/move_snapper.h"

#include <cmath>

#include "document/shapes/shape.h"
#include "document/shapes/shape_fields.h"
#include "editor/canvas_editor.h"
#include "editor/snapping/reference_points.h"
#include "editor/snapping/snapping.h"
#include "model/coords/canvas_utils.h"
#include "model/geometry/geometry.h"

namespace velmo {

void MoveSnapper::setReferencePoints(CanvasEditor& editor, const std::vector<const Shape*>& excluded) {
  references_ = ReferenceIndex(collectReferencePoints(editor, excluded));
}

void MoveSnapper::setRectToSnap(CanvasEditor& editor, const Shape& shape, const Rect& rect) {
  initialPointsToSnap.clear();
  // The centre goes first, so it wins over a corner that is equally near a reference.
  initialPointsToSnap.push_back(geometry::center(rect));
  for (const Point& corner : geometry::rectToPolygon(rect, false)) {
    initialPointsToSnap.push_back(canvasUtils::lcs2gcs(editor.canvas(), shape, corner));
  }
  pointsToSnap = initialPointsToSnap;
  snappedX.reset();
  snappedY.reset();
}

Point MoveSnapper::snap(CanvasEditor& editor, const Shape& shape, double dx, double dy, bool allowX,
                        bool allowY) {
  Point correction{0, 0};
  if (!editor.getSnapToObjects()) return correction;
  const std::string& movable = shape.stringField(shapeFields().movable);
  if (movable == "horz" || movable == "none") allowY = false;
  if (movable == "vert" || movable == "none") allowX = false;
  // A barred axis also loses its offset, so the points tested stay where the figure can really be.
  const Point offset{allowX ? dx : 0, allowY ? dy : 0};
  if (offset.x == 0 && offset.y == 0) return correction;

  pointsToSnap.clear();
  for (const Point& p : initialPointsToSnap) pointsToSnap.push_back({p.x + offset.x, p.y + offset.y});
  // Taken before either axis is shifted, so the x correction does not affect which references the
  // y axis prefers.
  const Point from = centroid(pointsToSnap);

  // Each axis: the point nearest a reference wins, the earlier point on equal distances; all
  // points then move by its shift.
  const auto snapAxis = [&](double Point::*coordinate, bool y, std::optional<double>& snapped) {
    double shift = 0;
    for (const Point& p : pointsToSnap) {
      const double value = p.*coordinate;
      const std::optional<double> reference =
          y ? references_.snapY(value, from, kSnapDistance) : references_.snapX(value, from, kSnapDistance);
      // The test on snapped lets the first hit in, as shift is still 0 then. With hits at +3 and
      // then -2, the shift ends at -2; a later +2 would not replace it.
      if (reference && (!snapped || std::fabs(*reference - value) < std::fabs(shift))) {
        snapped = reference;
        shift = *reference - value;
      }
    }
    for (Point& p : pointsToSnap) p.*coordinate += shift;
    return shift;
  };
  snappedX.reset();
  snappedY.reset();
  if (allowX) correction.x = snapAxis(&Point::x, false, snappedX);
  if (allowY) correction.y = snapAxis(&Point::y, true, snappedY);
  guidePoints = pointsToSnap;
  return correction;
}

}  // namespace velmo
