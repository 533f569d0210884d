/*
 * Converts between a position on a parent's outline and a point in the parent's frame. pointAt
 * goes from fraction to point, slideTo goes from a nearby point back to a fraction and its
 * projection, and polarOf expresses a box centre relative to such a point. anchoredBox decides
 * which shapes this applies to.
 */
#include "editor/controllers/anchor_geometry.h"

#include <algorithm>
#include <cmath>

#include "document/shapes/box.h"
#include "document/shapes/box_kinds.h"
#include "document/shapes/path_shape.h"
#include "editor/canvas_editor.h"
#include "editor/controllers/controller_rules.h"
#include "engine_constants.h"
#include "model/geometry/geometry.h"

namespace velmo::anchorGeometry {

Box* anchoredBox(CanvasEditor& editor, Shape& shape) {
  if (!onlySelected(editor, shape)) return nullptr;
  auto* box = dynamic_cast<Box*>(&shape);
  if (!box || box->stringField(shapeFields().movable) == "none") return nullptr;
  if (!box->boolField(Box::boxFields().anchored)) return nullptr;
  const Shape* parent = box->parentShape();
  if (!parent || parent->isPage() || dynamic_cast<const Group*>(parent)) return nullptr;
  return box;
}

Path parentOutline(const Shape& parent) {
  if (const auto* path = dynamic_cast<const PathShape*>(&parent)) return path->path();
  return parent.getOutline();
}

std::optional<Point> pointAt(const Path& outline, double position) {
  if (outline.empty()) return std::nullopt;
  // A position that is not finite falls back to the middle of the outline.
  const double t = std::isfinite(position) ? std::clamp(position, 0.0, 1.0) : 0.5;
  return geometry::getPointOnPath(outline, t);
}

std::optional<Slide> slideTo(const Path& outline, const Point& point, double reach) {
  const int k = geometry::getNearSegment(point, outline, reach);
  if (k < 0) return std::nullopt;
  const Point projection = geometry::findNearestOnLine(point, {outline[k], outline[k + 1]});
  const double total = geometry::pathLength(outline);
  // An outline without a usable length would make the division below meaningless, so the position
  // is 0.
  if (!(total > 0) || !std::isfinite(total)) return Slide{0, projection};
  double along = geometry::distance(outline[k], projection);
  // Adds the whole segments before the hit one. On (0,0), (100,0), (100,100) a projection at
  // (100,50) lies on segment 1: 50 + 100 = 150 of 200, so the position is 0.75.
  for (int i = 0; i < k; ++i) along += geometry::distance(outline[i], outline[i + 1]);
  return Slide{std::clamp(along / total, 0.0, 1.0), projection};
}

Polar polarOf(const Point& anchor, const Point& center) {
  const double length = geometry::distance(anchor, center);
  // With the centre on the anchor point any angle places it; keep the upward one.
  if (!(length > 0)) return {0, 0};
  return {geometry::angle(anchor, center), length};
}

}  // namespace velmo::anchorGeometry
