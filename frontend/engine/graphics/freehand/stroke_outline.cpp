/*
 * Turns a pointer track into the outline polygon of a pen stroke. The passes build on each other:
 * smooth the points, measure the distance along them, derive a radius for each, then push each
 * point out to both sides. One index means the same pen point in pts, run, radius and angle. With
 * n points kept, n at least 2, the polygon has 2n + 14 corners.
 */
#include "graphics/freehand/stroke_outline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmo::freehand {
namespace {

constexpr int kCapSteps = 8;      // points on each half-circle cap
constexpr int kDotSteps = 16;     // points on a dot
constexpr double kMinStep = 0.5;  // closer input points add nothing but noise

double easeOut(double t) { return t * (2 - t); }

// Leaves out both ends of the arc, because the edges already hold those points: eight steps add
// seven points.
void addArc(std::vector<Point>& out, Point centre, double radius, double fromAngle, double sweep, int steps) {
  for (int k = 1; k < steps; ++k) {
    double a = fromAngle + sweep * k / steps;
    out.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
  }
}

}  // namespace

std::vector<Point> strokeOutline(const Path& input, const OutlineOptions& options) {
  std::vector<Point> out;
  double size = std::isfinite(options.size) ? std::max(0.0, options.size) : 0;
  double streamline = std::clamp(std::isfinite(options.streamline) ? options.streamline : 0.0, 0.0, 1.0);
  double thinning = std::isfinite(options.thinning) ? std::clamp(options.thinning, -1.0, 1.0) : 0;

  // Follow the pointer with a lagging pen, keeping the last point so the stroke ends where
  // the pointer did.
  std::vector<Point> pts;
  // The share of the remaining distance the pen covers per input point: 1 at streamline 0, 0.575
  // at 0.5 and 0.15 at 1, so the pen keeps moving even at full smoothing.
  double follow = 0.15 + (1 - streamline) * 0.85;
  for (const auto& p : input) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    if (pts.empty()) {
      pts.push_back(p);
      continue;
    }
    Point q{pts.back().x + (p.x - pts.back().x) * follow, pts.back().y + (p.y - pts.back().y) * follow};
    if (std::hypot(q.x - pts.back().x, q.y - pts.back().y) >= kMinStep) pts.push_back(q);
  }
  if (pts.empty()) return out;
  Point last{};
  for (auto it = input.rbegin(); it != input.rend(); ++it) {
    if (std::isfinite(it->x) && std::isfinite(it->y)) {
      last = *it;
      break;
    }
  }
  // A gap shorter than the minimum step moves the last point instead of adding one, as so short a
  // segment would give the end cap an unreliable direction.
  if (std::hypot(last.x - pts.back().x, last.y - pts.back().y) >= kMinStep) {
    pts.push_back(last);
  } else {
    pts.back() = last;
  }

  if (pts.size() == 1) {
    double radius = size / 2;
    if (radius <= 0) return out;
    for (int k = 0; k < kDotSteps; ++k) {
      double a = 2 * std::numbers::pi * k / kDotSteps;
      out.push_back({pts[0].x + radius * std::cos(a), pts[0].y + radius * std::sin(a)});
    }
    return out;
  }

  size_t n = pts.size();
  std::vector<double> run(n, 0);
  for (size_t i = 1; i < n; ++i)
    run[i] = run[i - 1] + std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
  double total = run[n - 1];

  std::vector<double> radius(n);
  double pressure = 0.5;
  for (size_t i = 0; i < n; ++i) {
    if (options.simulatePressure && i > 0 && size > 0) {
      double speed = std::min(1.0, (run[i] - run[i - 1]) / size);
      // Pressure moves 27.5% of the way towards 1 - speed at each point, so the width changes
      // gradually. With size 8, a step of 4 keeps it at 0.5, while a step of 8 lowers it to
      // 0.3625.
      pressure += ((1 - speed) - pressure) * 0.275;
    }
    // With size 8 and thinning 0.5, pressure 0, 0.5 and 1 give radii of 2, 4 and 6.
    double r = size / 2 * (1 - thinning * (1 - 2 * pressure));
    if (options.taperStart > 0) r *= easeOut(std::min(1.0, run[i] / options.taperStart));
    if (options.taperEnd > 0) r *= easeOut(std::min(1.0, (total - run[i]) / options.taperEnd));
    radius[i] = std::max(0.0, r);
  }

  std::vector<Point> left, right;
  std::vector<double> angle(n);
  for (size_t i = 0; i < n; ++i) {
    // The direction at a point runs from its previous to its next neighbour, which evens out
    // corners; the two ends use their single segment.
    const Point& a = pts[i == 0 ? 0 : i - 1];
    const Point& b = pts[std::min(i + 1, n - 1)];
    double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
    // The neighbours coincide when the pen turns straight back. Any direction will do then, but a
    // zero length would divide by zero below.
    if (length == 0) {
      dx = 1;
      dy = 0;
      length = 1;
    }
    angle[i] = std::atan2(dy, dx);
    double nx = -dy / length, ny = dx / length;
    left.push_back({pts[i].x + nx * radius[i], pts[i].y + ny * radius[i]});
    right.push_back({pts[i].x - nx * radius[i], pts[i].y - ny * radius[i]});
  }

  out = left;
  // Round end: from the left side through the direction of travel to the right side.
  addArc(out, pts[n - 1], radius[n - 1], angle[n - 1] + std::numbers::pi / 2, -std::numbers::pi, kCapSteps);
  // The right edge is added backwards so that the polygon runs on from the end cap towards the
  // start without crossing over.
  out.insert(out.end(), right.rbegin(), right.rend());
  // Round start: from the right side back through the opposite direction to the left side.
  addArc(out, pts[0], radius[0], angle[0] - std::numbers::pi / 2, -std::numbers::pi, kCapSteps);
  return out;
}

}  // namespace velmo::freehand
