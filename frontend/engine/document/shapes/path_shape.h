#pragma once
// Shapes defined by a list of points (type tag "Path"): the first point is the tail, the last the
// head. `left`, `top`, `width` and `height` are the bounding box of the points, kept in step by
// the edits that set the path. The class is `PathShape` because `Path` names the point list.
#include "document/shapes/shape.h"

namespace velmo {

struct PathFieldIds {
  FieldId pathEditable, path;
};

class PathShape : public Shape {
 public:
  PathShape();
  static const FieldTable& classFields();
  static const PathFieldIds& pathFields();

  bool isPathShape() const override { return true; }

  // A copy of the stored points (entries that are not two finite numbers are left out).
  Path path() const;
  // More than 3 points, the first and last less than 1 unit apart.
  bool isClosed() const;
  // The head's segment (second-last point, last point) or the tail's (second point, first
  // point); the end point twice for a path of one point, nullopt for an empty one.
  std::optional<Segment> getEndSegment(bool isHead) const;

  // Closed and filled: inside the outline; otherwise near one of its segments.
  bool containsPoint(const Canvas& canvas, const Point& point, bool checkFill = true) const override;
  // Whether a segment of the stored points (without rotation) overlaps rect.
  bool overlapRect(const Canvas& canvas, const Rect& rect) const override;
  Path renderOutlineDefault(DisplayListCanvas& canvas) override;

 protected:
  explicit PathShape(const FieldTable& table);
  bool drawingFollowsMoves() const override { return true; }
  void written(std::optional<FieldId> field, const Json& before) override;
};

// The points of a point-list value; entries that are not two finite numbers are left out.
Path pointsOf(const Json& value);

}  // namespace velmo
