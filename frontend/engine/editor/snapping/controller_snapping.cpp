#include "editor/snapping/controller_snapping.h"

#include <algorithm>
#include <cmath>

#include "editor/canvas_editor.h"
#include "editor/controllers/controller.h"
#include "editor/controllers/handles.h"
#include "model/coords/canvas_utils.h"

namespace velmo {
namespace {

constexpr double kOnLine = 0.0001;

}  // namespace

void moveDragPointGCS(CanvasEditor& editor, Shape& shape, Controller& controller, double dx, double dy) {
  const Canvas& canvas = editor.canvas();
  controller.dragPointGCS = {controller.dragPointGCS.x + dx, controller.dragPointGCS.y + dy};
  controller.dragPointCCS = canvasUtils::gcs2ccs(canvas, controller.dragPointGCS);
  controller.dragPoint = canvasUtils::ccs2lcs(canvas, shape, controller.dragPointCCS);
  controller.updateDeltas();
}

void drawSnapLine(CanvasEditor& editor, const std::vector<Point>& guidePoints,
                  const std::vector<Point>& referencePoints, double value, bool alongX, bool crossAlone) {
  // Each point once; a line only where the figure meets another box (its own edge is no guide).
  std::vector<Point> on;
  bool reference = false;
  for (const auto* list : {&guidePoints, &referencePoints}) {
    for (const Point& p : *list) {
      if (std::fabs((alongX ? p.x : p.y) - value) > kOnLine) continue;
      if (list == &referencePoints) reference = true;
      if (std::find(on.begin(), on.end(), p) == on.end()) on.push_back(p);
    }
  }
  if (!reference || (on.size() == 1 && !crossAlone)) return;
  Canvas& canvas = editor.canvas();
  double low = alongX ? on.front().y : on.front().x, high = low;
  for (const Point& p : on) {
    low = std::min(low, alongX ? p.y : p.x);
    high = std::max(high, alongX ? p.y : p.x);
    drawHandle(canvas, canvasUtils::gcs2ccs(canvas, p), HandleKind::CROSS);
  }
  if (on.size() < 2) return;
  const Point from = alongX ? Point{value, low} : Point{low, value};
  const Point to = alongX ? Point{value, high} : Point{high, value};
  drawGuideLine(canvas, canvasUtils::gcs2ccs(canvas, from), canvasUtils::gcs2ccs(canvas, to));
}

void drawSnapGuides(CanvasEditor& editor, const std::vector<Point>& guidePoints,
                    const std::vector<Point>& referencePoints, std::optional<double> snappedX,
                    std::optional<double> snappedY) {
  // Each line once: guide points on one line give the same picture.
  std::vector<double> xs, ys;
  for (const Point& g : guidePoints) {
    if (snappedX && std::find(xs.begin(), xs.end(), g.x) == xs.end()) {
      xs.push_back(g.x);
      drawSnapLine(editor, guidePoints, referencePoints, g.x, true, false);
    }
    if (snappedY && std::find(ys.begin(), ys.end(), g.y) == ys.end()) {
      ys.push_back(g.y);
      drawSnapLine(editor, guidePoints, referencePoints, g.y, false, false);
    }
  }
}

}  // namespace velmo
