#pragma once
// Snaps one point (a creating tool's press and drag) to the other boxes and to the grid: an axis
// that found a box takes it, the other axis takes the grid line. The references are collected
// when the tool is activated and after every action (setReferences), not at each move.
#include <optional>
#include <vector>

#include "editor/snapping/reference_index.h"
#include "model/geometry/types.h"

namespace velmo {

class CanvasEditor;
class Shape;

class PointSnapper {
 public:
  explicit PointSnapper(bool allowSnapToObjects = true, bool allowSnapToGrid = true)
      : allowSnapToObjects(allowSnapToObjects), allowSnapToGrid(allowSnapToGrid) {}

  void setReferences(CanvasEditor& editor, const std::vector<const Shape*>& excluded = {});
  // The offset (GCS) that moves point onto what it snapped to, or nothing.
  std::optional<Point> snap(CanvasEditor& editor, const Point& point);
  // The guides of the last snap: for each axis that snapped to a box, a cross at every guide
  // and reference point on the snapped line (a lone one too) and a line joining them.
  void draw(CanvasEditor& editor) const;
  // Forgets the last snap (no guides until the next).
  void clear();

  const ReferenceIndex& references() const { return references_; }
  bool allowSnapToObjects;
  bool allowSnapToGrid;
  Point pointToSnap{0, 0};
  std::optional<double> snappedX, snappedY;
  bool drawSnappedX = false, drawSnappedY = false;  // the axis snapped to a box, not the grid
  double snapDX = 0, snapDY = 0;
  std::vector<Point> guidePoints;

 private:
  ReferenceIndex references_;
};

}  // namespace velmo
