#pragma once
// Pulls the moving edges of a resized rectangle onto the corners and centres of the other boxes.
// The points to snap are the corners the handle moves; with the ratio kept, a correction of one
// axis is carried to the other so the proportions stay. Rotated shapes and anchored boxes do not
// snap to objects.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/snapping/reference_index.h"
#include "model/geometry/types.h"

namespace velmo {

class CanvasEditor;
class Controller;
class Shape;

class SizeSnapper {
 public:
  std::string position;                 // the handle (HandlePosition value)
  std::vector<Point> initialEnclosure;  // LT, RT, RB, LB of the rectangle at the start (GCS)
  std::vector<Point> initialPointsToSnap, pointsToSnap, guidePoints;
  double sizingRatio = 0;  // height / width when the ratio is kept, else 0
  std::optional<double> snappedX, snappedY;

  // At the start of a drag: every box except excluded (and their insides) gives references.
  void setReferencePoints(CanvasEditor& editor, const std::vector<const Shape*>& excluded);
  // At the start of a drag: the rectangle resized (GCS), the handle and the kept ratio (0: none).
  void setSizeToSnap(const Rect& rect, std::string_view handlePosition, double ratio);

  // The listed points of the handle moved by (dx, dy) as the handle moves them.
  std::vector<Point> movePointsToSnap(std::string_view handlePosition, const std::vector<Point>& points,
                                      double dx, double dy) const;
  // The listed points and the corners that complete the resized rectangle.
  std::vector<Point> makeGuidePoints(std::string_view handlePosition) const;
  // (dx, dy) carried along the kept ratio; unchanged without one.
  Point adjustDelta(double dx, double dy) const;
  void snap(CanvasEditor& editor, Shape& shape, Controller& controller);
  void draw(CanvasEditor& editor) const;

  const ReferenceIndex& references() const { return references_; }

 private:
  ReferenceIndex references_;
};

}  // namespace velmo
