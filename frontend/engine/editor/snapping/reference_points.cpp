/*
 * Walks the current page's shapes with an explicit stack and gathers five points in GCS for each
 * box. The result is a snapshot, so the snappers collect it again when the boxes may have changed.
 */
#include "editor/snapping/reference_points.h"

#include <algorithm>

#include "document/shapes/box.h"
#include "editor/canvas_editor.h"
#include "model/coords/canvas_utils.h"
#include "model/geometry/geometry.h"

namespace velmo {

std::vector<Point> collectReferencePoints(CanvasEditor& editor, const std::vector<const Shape*>& excluded) {
  std::vector<Point> points;
  Page* page = editor.getCurrentPage();
  if (!page) return points;
  const Canvas& canvas = editor.canvas();
  std::vector<const Obj*> stack;
  // Children are pushed last to first so that they are popped first to last. This fixes the order
  // of the points, which decides ties in ReferenceIndex.
  for (auto it = page->children().rbegin(); it != page->children().rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    const Obj* obj = stack.back();
    stack.pop_back();
    const Shape* shape = asShape(obj);
    // Skipping here comes before the children are pushed, so the whole subtree is left out. A
    // shape that is no box adds no points, yet its children are still visited.
    if (!shape || std::find(excluded.begin(), excluded.end(), shape) != excluded.end()) continue;
    if (dynamic_cast<const Box*>(shape)) {
      const Rect rect = shape->getBoundingRect();
      for (const Point& corner : geometry::rectToPolygon(rect, false)) {
        points.push_back(canvasUtils::lcs2gcs(canvas, *shape, corner));
      }
      // The centre through the chain of rotated parents too (a box turns about its own centre).
      points.push_back(canvasUtils::lcs2gcs(canvas, *shape, geometry::center(rect)));
    }
    for (auto it = obj->children().rbegin(); it != obj->children().rend(); ++it) stack.push_back(it->get());
  }
  return points;
}

}  // namespace velmo
