#include "editor/controllers/fit_in_place.h"

#include <cmath>
#include <numeric>
#include <random>

#include "document/shapes/shape.h"
#include "graphics/painter/canvas.h"
#include "model/coords/canvas_utils.h"
#include "model/geometry/geometry.h"

namespace velmo {
namespace {

constexpr double kDifference = 0.000001;
constexpr double kConverged = 0.01;

// A cyclic order of 0 .. n-1 (each entry swapped with one drawn below it).
std::vector<std::size_t> shuffledIndices(std::size_t n, std::minstd_rand& random) {
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  for (std::size_t j = 1; j < n; ++j) {
    std::uniform_int_distribution<std::size_t> below(0, j - 1);
    std::swap(order[j], order[below(random)]);
  }
  return order;
}

// Where a point of the shape's LCS would be on screen were the shape's box `box`: its own rotation
// about the box's centre, then its parents' rotations as they are.
Point proposedToCCS(const Canvas& canvas, const Shape& shape, const Rect& box, const Point& p) {
  Point q = p;
  const double angle = std::isfinite(shape.rotate()) ? shape.rotate() : 0;
  if (angle != 0) q = geometry::rotate(q, angle, geometry::center(box));
  if (const Shape* parent = shape.parentShape()) q = parent->localCoordTransform(canvas, q, true);
  return canvasUtils::gcs2ccs(canvas, q);
}

// The points on screen for a shift d of the box and the points: affine in d, so the best shift in
// the least-squares sense comes in closed form from the map's linear part.
Point bestShift(const Canvas& canvas, const Shape& shape, const Rect& box, const Path& points,
                const Path& targets) {
  const std::size_t n = std::min(points.size(), targets.size());
  if (n == 0) return {0, 0};
  const auto at = [&](double dx, double dy, std::size_t i) {
    const Rect moved{{box.p1.x + dx, box.p1.y + dy}, {box.p2.x + dx, box.p2.y + dy}};
    return proposedToCCS(canvas, shape, moved, {points[i].x + dx, points[i].y + dy});
  };
  // Linear part A (columns: the effect of a unit shift in x and in y) and the mean residual.
  const Point origin = at(0, 0, 0);
  const Point ex = at(1, 0, 0), ey = at(0, 1, 0);
  const double a11 = ex.x - origin.x, a21 = ex.y - origin.y, a12 = ey.x - origin.x, a22 = ey.y - origin.y;
  Point residual{0, 0};
  for (std::size_t i = 0; i < n; ++i) {
    const Point p = at(0, 0, i);
    residual.x += targets[i].x - p.x;
    residual.y += targets[i].y - p.y;
  }
  residual.x /= static_cast<double>(n);
  residual.y /= static_cast<double>(n);
  // Solve A d = residual (the normal equations reduce to this: A is square).
  const double det = a11 * a22 - a12 * a21;
  if (!std::isfinite(det) || std::fabs(det) < 1e-12) return {0, 0};
  const Point d{(a22 * residual.x - a12 * residual.y) / det, (a11 * residual.y - a21 * residual.x) / det};
  if (!std::isfinite(d.x) || !std::isfinite(d.y)) return {0, 0};
  // An unrotated shape needs no shift: keep rounding noise out of the document.
  if (std::fabs(d.x) < 1e-9 && std::fabs(d.y) < 1e-9) return {0, 0};
  return d;
}

}  // namespace

FitResult fitByGradientDescent(const std::function<double(const std::vector<double>&)>& f,
                               const std::vector<double>& start, int maxSweeps) {
  std::minstd_rand random(1);
  std::vector<double> x = start;
  double step = 0.001;
  double previous = std::exp(10.0);
  double value = f(x);
  if (!std::isfinite(value)) return {start, value};
  for (int sweep = 0; sweep < maxSweeps; ++sweep) {
    bool converged = true;
    for (std::size_t k : shuffledIndices(x.size(), random)) {
      std::vector<double> probe = x;
      probe[k] += kDifference;
      const double g = (f(probe) - value) / kDifference;
      if (!std::isfinite(g)) return {x, value};
      if (std::fabs(g) > kConverged) converged = false;
      const double saved = x[k];
      x[k] -= step * g;
      const double next = f(x);
      if (!std::isfinite(next)) {
        x[k] = saved;
        return {x, value};
      }
      value = next;
    }
    step *= previous > value ? 1.1 : 0.7;
    previous = value;
    if (converged) break;
  }
  return {x, value};
}

Point fitBoxInPlace(const Canvas& canvas, const Shape& shape, double left, double top, double width,
                    double height, const Path& targets) {
  const Rect box{{left, top}, {left + width, top + height}};
  return bestShift(canvas, shape, box, geometry::rectToPolygon(box), targets);
}

Path boxPointsToCCS(const Canvas& canvas, const Shape& shape, const Rect& box, const Path& points) {
  Path out;
  out.reserve(points.size());
  for (const Point& p : points) out.push_back(proposedToCCS(canvas, shape, box, p));
  return out;
}

Point gcsToBoxLCS(const Canvas& canvas, const Shape& shape, const Rect& box, const Point& point) {
  Point q = point;
  if (const Shape* parent = shape.parentShape()) q = parent->localCoordTransformRev(canvas, q, true);
  const double angle = std::isfinite(shape.rotate()) ? shape.rotate() : 0;
  if (angle != 0) q = geometry::rotate(q, -angle, geometry::center(box));
  return q;
}

Point fitPathInPlace(const Canvas& canvas, const Shape& shape, const Path& path, const Path& targets) {
  if (path.empty()) return {0, 0};
  return bestShift(canvas, shape, geometry::boundingRect(path), path, targets);
}

}  // namespace velmo
