/*
 * Aligns the edges moved by a resize handle with other boxes. setReferencePoints and setSizeToSnap
 * prepare a drag; each snap then places the handle's points from their initial positions, looks
 * for a reference on each axis and passes the correction to the controller's drag point. The
 * position string ties the steps together, since it fixes which corners are tracked and what each
 * index means. draw shows the guides from the points that snap leaves behind.
 */
#include "editor/snapping/size_snapper.h"

#include <cmath>

#include "document/shapes/box.h"
#include "editor/canvas_editor.h"
#include "editor/controllers/controller.h"
#include "editor/snapping/controller_snapping.h"
#include "editor/snapping/reference_points.h"
#include "editor/snapping/snapping.h"

namespace velmo {
namespace {

namespace HP = HandlePosition;

bool isAnchoredBox(const Shape& shape) {
  const Box* box = dynamic_cast<const Box*>(&shape);
  return box && box->boolField(Box::boxFields().anchored);
}

}  // namespace

void SizeSnapper::setReferencePoints(CanvasEditor& editor, const std::vector<const Shape*>& excluded) {
  references_ = ReferenceIndex(collectReferencePoints(editor, excluded));
}

// The order of the points is a contract with movePointsToSnap and makeGuidePoints, which address
// them by index. For a corner handle the dragged corner comes first, followed by its two
// neighbours. An unknown position tracks no points, so nothing can snap.
void SizeSnapper::setSizeToSnap(const Rect& rect, std::string_view handlePosition, double ratio) {
  position = std::string(handlePosition);
  const Point lt = rect.p1, rb = rect.p2, rt{rb.x, lt.y}, lb{lt.x, rb.y};
  initialEnclosure = {lt, rt, rb, lb};
  if (position == HP::TOP)
    initialPointsToSnap = {lt, rt};
  else if (position == HP::RIGHT)
    initialPointsToSnap = {rt, rb};
  else if (position == HP::BOTTOM)
    initialPointsToSnap = {rb, lb};
  else if (position == HP::LEFT)
    initialPointsToSnap = {lb, lt};
  else if (position == HP::LEFT_TOP)
    initialPointsToSnap = {lt, rt, lb};
  else if (position == HP::RIGHT_TOP)
    initialPointsToSnap = {rt, rb, lt};
  else if (position == HP::RIGHT_BOTTOM)
    initialPointsToSnap = {rb, lb, rt};
  else if (position == HP::LEFT_BOTTOM)
    initialPointsToSnap = {lb, lt, rb};
  else
    initialPointsToSnap.clear();
  pointsToSnap = initialPointsToSnap;
  guidePoints.clear();
  // Zero stands for free sizing, so a ratio that is not finite leaves the proportions unlocked.
  sizingRatio = std::isfinite(ratio) ? ratio : 0;
  snappedX.reset();
  snappedY.reset();
}

// Moves only what the handle moves. On a corner handle the dragged corner takes both deltas and
// each neighbour just the one it shares. With a ratio, an edge handle also moves one end along the
// edge: top and bottom shift the right corner, left and right the bottom one, so the left or top
// side stays put.
std::vector<Point> SizeSnapper::movePointsToSnap(std::string_view p, const std::vector<Point>& points,
                                                 double dx, double dy) const {
  std::vector<Point> out = points;
  const auto shift = [&](std::size_t i, double x, double y) {
    if (i < out.size()) out[i] = {out[i].x + x, out[i].y + y};
  };
  const bool ratio = sizingRatio != 0;
  if (p == HP::TOP) {
    shift(0, 0, dy);
    shift(1, ratio ? dx : 0, dy);
  } else if (p == HP::BOTTOM) {
    shift(0, ratio ? dx : 0, dy);
    shift(1, 0, dy);
  } else if (p == HP::LEFT) {
    shift(0, dx, ratio ? dy : 0);
    shift(1, dx, 0);
  } else if (p == HP::RIGHT) {
    shift(0, dx, 0);
    shift(1, dx, ratio ? dy : 0);
  } else if (p == HP::LEFT_TOP || p == HP::RIGHT_BOTTOM) {
    shift(0, dx, dy);
    shift(1, 0, dy);
    shift(2, dx, 0);
  } else if (p == HP::RIGHT_TOP || p == HP::LEFT_BOTTOM) {
    shift(0, dx, dy);
    shift(1, dx, 0);
    shift(2, 0, dy);
  }
  return out;
}

std::vector<Point> SizeSnapper::makeGuidePoints(std::string_view p) const {
  std::vector<Point> out = pointsToSnap;
  if (initialEnclosure.size() < 4 || pointsToSnap.size() < 2) return out;
  const Point &lt = initialEnclosure[0], &rt = initialEnclosure[1], &rb = initialEnclosure[2],
              &lb = initialEnclosure[3];
  // These are the moved points, used for far corners that a locked ratio shifts too. Dragging the
  // top handle to widen the box moves its right side, so the bottom-right guide takes x from p1
  // and y from the initial corner.
  const Point &p0 = pointsToSnap[0], &p1 = pointsToSnap[1];
  if (p == HP::TOP)
    out.insert(out.end(), {{p1.x, rb.y}, lb});
  else if (p == HP::BOTTOM)
    out.insert(out.end(), {lt, {p0.x, rt.y}});
  else if (p == HP::LEFT)
    out.insert(out.end(), {rt, {rb.x, p0.y}});
  else if (p == HP::RIGHT)
    out.insert(out.end(), {lt, {lb.x, p1.y}});
  else if (p == HP::LEFT_TOP)
    out.push_back(rb);
  else if (p == HP::RIGHT_TOP)
    out.push_back(lb);
  else if (p == HP::RIGHT_BOTTOM)
    out.push_back(lt);
  else if (p == HP::LEFT_BOTTOM)
    out.push_back(rt);
  return out;
}

// The ratio is height over width. With 0.5, dragging the right handle by 20 also gives a dy of 10,
// and dragging the top handle by -10 gives a dx of 20, so the box grows 20 wider and 10 taller.
Point SizeSnapper::adjustDelta(double dx, double dy) const {
  const double r = sizingRatio;
  if (r == 0) return {dx, dy};
  const std::string_view p = position;
  if (p == HP::TOP) return {-dy / r, dy};
  if (p == HP::BOTTOM) return {dy / r, dy};
  if (p == HP::LEFT) return {dx, -dx * r};
  if (p == HP::RIGHT) return {dx, dx * r};
  if (p == HP::LEFT_TOP || p == HP::RIGHT_BOTTOM)
    return dx * r > dy / r ? Point{dx, dx * r} : Point{dy / r, dy};
  if (p == HP::RIGHT_TOP || p == HP::LEFT_BOTTOM)
    return dx * r > dy / r ? Point{dx, -dx * r} : Point{-dy / r, dy};
  return {dx, dy};
}

void SizeSnapper::snap(CanvasEditor& editor, Shape& shape, Controller& controller) {
  if (!editor.getSnapToObjects()) return;
  // Brings the angle into 0 to 360, so -360 and 360 both count as unrotated. The tracked edges are
  // compared as plain x and y lines, which holds only without rotation.
  const double rotation =
      std::isfinite(shape.rotate()) ? std::fmod(std::fmod(shape.rotate(), 360) + 360, 360) : 0;
  if (rotation != 0 || isAnchoredBox(shape)) return;
  if (controller.dxGCS == 0 && controller.dyGCS == 0) return;
  const Point offset = adjustDelta(controller.dxGCS, controller.dyGCS);
  pointsToSnap = movePointsToSnap(position, initialPointsToSnap, offset.x, offset.y);
  // Fixed before any correction, so all lookups in this call rank equally near references from the
  // same place.
  const Point from = centroid(pointsToSnap);
  snappedX.reset();
  snappedY.reset();
  // The first point in order that finds a reference claims the axis; later points are not
  // compared, even if one is nearer.
  for (std::size_t i = 0; i < pointsToSnap.size(); ++i) {
    const Point c = pointsToSnap[i];
    if (!snappedX) {
      if (const std::optional<double> x = references_.snapX(c.x, from, kSnapDistance)) {
        snappedX = x;
        const Point d = adjustDelta(*x - c.x, 0);
        moveDragPointGCS(editor, shape, controller, d.x, d.y);
        // The tracked points must follow the drag point's correction, because later passes and the
        // guides read them.
        pointsToSnap = movePointsToSnap(position, pointsToSnap, d.x, d.y);
      }
    }
    if (!snappedY) {
      if (const std::optional<double> y = references_.snapY(c.y, from, kSnapDistance)) {
        snappedY = y;
        const Point d = adjustDelta(0, *y - c.y);
        moveDragPointGCS(editor, shape, controller, d.x, d.y);
        pointsToSnap = movePointsToSnap(position, pointsToSnap, d.x, d.y);
      }
    }
  }
  guidePoints = makeGuidePoints(position);
}

void SizeSnapper::draw(CanvasEditor& editor) const {
  drawSnapGuides(editor, guidePoints, references_, snappedX, snappedY);
}

}  // namespace velmo
