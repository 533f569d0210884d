/*
 * Finds the shape under a global point and works out the anchor a connector end would get there.
 * An open path is anchored by the fraction of its length, any other shape by fractions of its
 * bounding box. Each failed test returns a default ConnectionEnd, which means a free end.
 */
#include "editor/controllers/connection_finder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "document/shapes/path_shape.h"
#include "editor/canvas_editor.h"
#include "model/coords/canvas_utils.h"
#include "model/geometry/geometry.h"

namespace velmo {

namespace {

// A fraction that is not finite (a box of no width) reads as the middle.
double clampFraction(double value) { return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.5; }

// The fraction of the path's length at which the projection of point onto segment k lies.
double fractionAlong(const Path& path, int k, const Point& projection) {
  const double total = geometry::pathLength(path);
  // A path whose points all coincide has no length to divide by, so its start is used.
  if (!(total > 0)) return 0;
  double along = 0;
  for (int i = 0; i < k; ++i) along += geometry::distance(path[i], path[i + 1]);
  along += geometry::distance(path[k], projection);
  return along / total;
}

}  // namespace

ConnectionEnd findConnectionEnd(CanvasEditor& editor, Shape* excluded, const Point& point) {
  ConnectionEnd end;
  Page* page = editor.getCurrentPage();
  if (!page || !std::isfinite(point.x) || !std::isfinite(point.y)) return end;
  std::vector<const Shape*> exclude;
  if (excluded) {
    excluded->traverse([&](Obj& object, Obj*) {
      if (const Shape* shape = asShape(&object)) exclude.push_back(shape);
    });
  }
  Shape* shape = page->getShapeAt(editor.canvas(), point, exclude);
  if (!shape || shape->isPage() || !shape->boolField(shapeFields().connectable)) return end;

  if (const auto* line = dynamic_cast<const PathShape*>(shape); line && !line->isClosed()) {
    Path points = line->path();
    // The path's points are brought into global coordinates, the frame of point, so the connect
    // distance is measured in document units.
    for (Point& p : points) p = canvasUtils::lcs2gcs(editor.canvas(), *line, p);
    const int k = geometry::getNearSegment(point, points, kPathConnectDistance);
    if (k < 0) return end;
    const Point projection = geometry::findNearestOnLine(point, {points[k], points[k + 1]});
    const double f = clampFraction(fractionAlong(points, k, projection));
    end.shape = shape;
    // The second part is the complement of the first: a quarter of the way along gives {0.25,
    // 0.75}.
    end.anchor = {f, 1 - f};
    return end;
  }

  const Rect box = shape->getBoundingRect();
  end.shape = shape;
  // For a box from x 100 to 300, a point at x 150 gives 50 / 200 = 0.25.
  end.anchor = {clampFraction((point.x - box.p1.x) / (box.p2.x - box.p1.x)),
                clampFraction((point.y - box.p1.y) / (box.p2.y - box.p1.y))};
  return end;
}

}  // namespace velmo
