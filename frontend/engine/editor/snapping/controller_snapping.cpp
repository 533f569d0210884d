/*
 * Turns a snapping result into a corrected drag point and into crosses and lines on the canvas.
 * drawSnapGuides picks the distinct lines through the guide points and hands each to drawSnapLine,
 * which asks the reference index for the boxes' points on it. Matching is done in GCS; points are
 * converted to CCS only for drawing.
 */
#include "editor/snapping/controller_snapping.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>

#include "editor/canvas_editor.h"
#include "editor/controllers/controller.h"
#include "editor/controllers/handles.h"
#include "editor/snapping/reference_index.h"
#include "model/coords/canvas_utils.h"

namespace velmo {
namespace {

constexpr double kOnLine = 0.0001;

// points without repeats, each kept where it first appears (a sort, not a search per point:
// a snapped line through a column of boxes holds hundreds).
std::vector<Point> firstOfEach(std::vector<Point> points) {
  std::vector<std::size_t> order(points.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // The index as last key puts equal points side by side with the earliest first, so the loop
  // below marks only the later ones. For A, B, A the order is 0, 2, 1 and index 2 is marked.
  const auto key = [&](std::size_t i) { return std::make_tuple(points[i].x, points[i].y, i); };
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
  std::vector<bool> repeat(points.size(), false);
  for (std::size_t k = 1; k < order.size(); ++k) {
    if (points[order[k]] == points[order[k - 1]]) repeat[order[k]] = true;
  }
  std::vector<Point> kept;
  kept.reserve(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!repeat[i]) kept.push_back(points[i]);
  }
  return kept;
}

}  // namespace

// The order matters: the CCS point is derived from the new GCS point, the LCS point from the CCS
// one, and updateDeltas must run after all three are set.
void moveDragPointGCS(CanvasEditor& editor, Shape& shape, Controller& controller, double dx, double dy) {
  const Canvas& canvas = editor.canvas();
  controller.dragPointGCS = {controller.dragPointGCS.x + dx, controller.dragPointGCS.y + dy};
  controller.dragPointCCS = canvasUtils::gcs2ccs(canvas, controller.dragPointGCS);
  controller.dragPoint = canvasUtils::ccs2lcs(canvas, shape, controller.dragPointCCS);
  controller.updateDeltas();
}

void drawSnapLine(CanvasEditor& editor, const std::vector<Point>& guidePoints,
                  const ReferenceIndex& references, double value, bool alongX, bool crossAlone) {
  // A line only where the figure meets another box (its own edge is no guide).
  const std::vector<Point> referencesOn = references.onLine(value, alongX, kOnLine);
  if (referencesOn.empty()) return;
  // Each point once, in the order found.
  std::vector<Point> on;
  for (const Point& p : guidePoints) {
    if (std::fabs((alongX ? p.x : p.y) - value) <= kOnLine) on.push_back(p);
  }
  on.insert(on.end(), referencesOn.begin(), referencesOn.end());
  on = firstOfEach(std::move(on));
  // One point is left when no guide point lies on the line, or when the guide and reference points
  // there are equal.
  if (on.size() == 1 && !crossAlone) return;
  Canvas& canvas = editor.canvas();
  // The extent is measured across the snapped axis: for x = 50 through (50, 10) and (50, 80), low
  // is 10 and high is 80.
  double low = alongX ? on.front().y : on.front().x, high = low;
  std::vector<Point> crosses;
  crosses.reserve(on.size());
  for (const Point& p : on) {
    low = std::min(low, alongX ? p.y : p.x);
    high = std::max(high, alongX ? p.y : p.x);
    crosses.push_back(canvasUtils::gcs2ccs(canvas, p));
  }
  drawCrosses(canvas, crosses);
  if (on.size() < 2) return;
  // Both ends take value itself rather than a point's own coordinate, which may be off by the
  // tolerance, so the line stays parallel to the axis in GCS.
  const Point from = alongX ? Point{value, low} : Point{low, value};
  const Point to = alongX ? Point{value, high} : Point{high, value};
  drawGuideLine(canvas, canvasUtils::gcs2ccs(canvas, from), canvasUtils::gcs2ccs(canvas, to));
}

void drawSnapGuides(CanvasEditor& editor, const std::vector<Point>& guidePoints,
                    const ReferenceIndex& references, std::optional<double> snappedX,
                    std::optional<double> snappedY) {
  // Each line once: guide points on one line give the same picture.
  std::vector<double> xs, ys;
  // The snapped values act only as switches here; each line runs through a guide point's own
  // coordinate, and those that meet no reference are dropped by drawSnapLine.
  for (const Point& g : guidePoints) {
    if (snappedX && std::find(xs.begin(), xs.end(), g.x) == xs.end()) {
      xs.push_back(g.x);
      drawSnapLine(editor, guidePoints, references, g.x, true, false);
    }
    if (snappedY && std::find(ys.begin(), ys.end(), g.y) == ys.end()) {
      ys.push_back(g.y);
      drawSnapLine(editor, guidePoints, references, g.y, false, false);
    }
  }
}

}  // namespace velmo
