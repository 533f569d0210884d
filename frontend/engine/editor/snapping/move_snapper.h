#pragma once
// Pulls a moved figure (its centre and four corners) onto the corners and centres of the other
// boxes. The references are collected and sorted once per drag (setReferencePoints); each move
// costs a binary search per point and axis. Snappers never change the document: snap() returns
// the correction the controller adds to its drag offset.
#include <optional>
#include <vector>

#include "editor/snapping/reference_index.h"
#include "model/geometry/types.h"

namespace velmo {

class CanvasEditor;
class Shape;

class MoveSnapper {
 public:
  // At the start of a drag: the boxes of the page except excluded (and their insides).
  void setReferencePoints(CanvasEditor& editor, const std::vector<const Shape*>& excluded);
  // At the start of a drag: the centre of rect, then its corners through the shape's rotation.
  void setRectToSnap(CanvasEditor& editor, const Shape& shape, const Rect& rect);
  // The drag has moved the figure by (dx, dy) (GCS). Returns the correction to add to it; an
  // axis the shape may not move along (`movable`), or that found no reference, gets 0. Nothing
  // happens (previous guides stay) unless snap to objects is on and the offset is not zero.
  Point snap(CanvasEditor& editor, const Shape& shape, double dx, double dy, bool allowX = true,
             bool allowY = true);

  const ReferenceIndex& references() const { return references_; }
  std::vector<Point> initialPointsToSnap;
  std::vector<Point> pointsToSnap;
  std::vector<Point> guidePoints;
  std::optional<double> snappedX;
  std::optional<double> snappedY;

 private:
  ReferenceIndex references_;
};

}  // namespace velmo
