/*
 * Reads the stored point list into points for hit tests and outlines, afresh on each call, so no
 * copy here can go out of date. When the list is written, the old and new values are compared: if
 * every point moved alike, the base class is told the offset and may shift the kept drawing
 * instead of recording it again.
 */
#include "document/shapes/path_shape.h"

#include <cmath>

#include "model/constants/constants.h"
#include "model/geometry/geometry.h"

namespace velmo {

const FieldTable& PathShape::classFields() {
  static const FieldTable table("Path", &shapeFieldTable(),
                                {
                                    velmo::field("pathEditable", FieldKind::Boolean, true),
                                    velmo::field("path", FieldKind::ArrayPoint, Json::array()).cut(2),
                                });
  return table;
}

const PathFieldIds& PathShape::pathFields() {
  static const PathFieldIds ids{classFields().id("pathEditable"), classFields().id("path")};
  return ids;
}

PathShape::PathShape() : PathShape(classFields()) {}

PathShape::PathShape(const FieldTable& table) : Shape(table) { setType("Path"); }

Path pointsOf(const Json& value) {
  Path points;
  if (!value.isArray()) return points;
  points.reserve(value.asArray().size());
  for (const Json& item : value.asArray()) {
    const Json& x = item.at(0);
    const Json& y = item.at(1);
    // A bad entry is skipped without ending the list, so its neighbours become joined and an index
    // into the result may differ from the one in the stored array.
    if (!x.isNumber() || !y.isNumber() || !std::isfinite(x.asNumber()) || !std::isfinite(y.asNumber()))
      continue;
    points.push_back({x.asNumber(), y.asNumber()});
  }
  return points;
}

namespace {

// The offset that takes every point of one point list to the other's, when one does.
std::optional<Point> commonOffset(const Json& from, const Json& to) {
  if (!from.isArray() || !to.isArray()) return std::nullopt;
  const JsonArray& a = from.asArray();
  const JsonArray& b = to.asArray();
  if (a.empty() || a.size() != b.size()) return std::nullopt;
  std::optional<Point> offset;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const Json &ax = a[i].at(0), &ay = a[i].at(1), &bx = b[i].at(0), &by = b[i].at(1);
    if (!ax.isNumber() || !ay.isNumber() || !bx.isNumber() || !by.isNumber()) return std::nullopt;
    const Point step{bx.asNumber() - ax.asNumber(), by.asNumber() - ay.asNumber()};
    if (!std::isfinite(step.x) || !std::isfinite(step.y)) return std::nullopt;
    // The first pair sets the offset and the others must agree with it. From (0, 0), (10, 0) to
    // (5, 5), (15, 5) gives (5, 5); with (16, 5) as the last point the second step is (6, 5), and
    // there is no common offset.
    if (!offset) {
      offset = step;
    } else if (std::abs(step.x - offset->x) > 1e-7 || std::abs(step.y - offset->y) > 1e-7) {
      return std::nullopt;
    }
  }
  return offset;
}

}  // namespace

void PathShape::written(std::optional<FieldId> field, const Json& before) {
  // Kept apart from writes to left and top: keptDrawingMove() later requires the points and the
  // box to have moved by the same amount.
  if (field && *field == pathFields().path) {
    notePathWritten(commonOffset(before, this->field(*field)));
    return;
  }
  Shape::written(field, before);
}

Path PathShape::path() const { return pointsOf(field(pathFields().path)); }

bool PathShape::isClosed() const { return geometry::isClosed(path()); }

std::optional<Segment> PathShape::getEndSegment(bool isHead) const {
  const Path points = path();
  if (points.empty()) return std::nullopt;
  if (points.size() == 1) return Segment{points[0], points[0]};
  // Both segments finish at the path's end, so they point outwards: for A, B, C the head is B to C
  // and the tail B to A.
  if (isHead) return Segment{points[points.size() - 2], points.back()};
  return Segment{points[1], points[0]};
}

bool PathShape::containsPoint(const Canvas& canvas, const Point& point, bool) const {
  const Path outline = getGlobalOutline();
  // The outline is the kept one with rotations applied, while the closed test reads the stored
  // points.
  if (isClosed() && fillStyle() != FillStyle::NONE) return geometry::inPolygon(point, outline);
  return geometry::getNearSegment(point, outline, SNAP_DISTANCE * canvas.px) >= 0;
}

bool PathShape::overlapRect(const Canvas&, const Rect& rect) const {
  const Path points = path();
  // Paths of fewer than two points have no segment and never overlap. Neither does a closed path
  // around rect that no segment touches, filled or not.
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (geometry::lineOverlapRect({points[i - 1], points[i]}, rect)) return true;
  }
  return false;
}

Path PathShape::renderOutlineDefault(DisplayListCanvas&) { return path(); }

}  // namespace velmo
