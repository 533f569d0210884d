#include "graphics/rough/hachure.h"

#include <algorithm>
#include <cmath>

#include "model/geometry/geometry.h"

namespace velmo::rough {

std::vector<Segment> hachureLines(const std::vector<Path>& polygons, double angleDegrees, double gap,
                                  int maxLines) {
  std::vector<Segment> out;
  if (!(gap > 0) || !std::isfinite(gap) || !std::isfinite(angleDegrees)) return out;
  // Turn the shape so the hachure runs horizontally, scan, and turn the pieces back.
  double angle = geometry::toRadian(angleDegrees);
  double c = std::cos(angle), s = std::sin(angle);
  std::vector<Path> turned;
  double minY = INFINITY, maxY = -INFINITY;
  for (const auto& polygon : polygons) {
    Path ring;
    for (const auto& p : polygon) {
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) return out;
      Point q{p.x * c + p.y * s, -p.x * s + p.y * c};
      minY = std::min(minY, q.y);
      maxY = std::max(maxY, q.y);
      ring.push_back(q);
    }
    if (ring.size() >= 3) turned.push_back(std::move(ring));
  }
  if (turned.empty() || !(maxY > minY)) return out;
  double span = maxY - minY;
  if (span / gap > maxLines) gap = span / maxLines;
  // Whole gaps only, centred, so the first and last lines sit equally far inside the shape.
  int count = std::max(1, static_cast<int>(std::floor(span / gap + 1e-9)));
  double first = minY + (span - (count - 1) * gap) / 2;
  std::vector<double> crossings;
  for (int line = 0; line < count; ++line) {
    double y = first + line * gap;
    crossings.clear();
    for (const auto& ring : turned) {
      for (size_t i = 0; i < ring.size(); ++i) {
        const Point& p = ring[i];
        const Point& q = ring[(i + 1) % ring.size()];
        if ((p.y <= y && q.y > y) || (q.y <= y && p.y > y)) {
          crossings.push_back(p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y));
        }
      }
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
      double x0 = crossings[i], x1 = crossings[i + 1];
      if (x1 - x0 < 1e-9) continue;  // an edge crossed there and back: no area, no dot
      out.push_back({{x0 * c - y * s, x0 * s + y * c}, {x1 * c - y * s, x1 * s + y * c}});
    }
  }
  return out;
}

}  // namespace velmo::rough
