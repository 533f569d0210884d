// The border sides of a box: all four as one rounded rectangle, otherwise straight sides that
// stop short of their corners, chained with quarter arcs where adjacent sides meet.
#include <array>

#include "document/shapes/box.h"

namespace velmo {

void Box::renderBorders(Painter& canvas, double x1, double y1, double x2, double y2) const {
  const Radii radii = computeCorners();
  const double tl = radii.r[0], tr = radii.r[1], br = radii.r[2], bl = radii.r[3];
  const std::array<bool, 4> drawn = borders();  // top, right, bottom, left
  const double seed = getSeed();
  int count = 0;
  for (bool side : drawn) count += side ? 1 : 0;
  if (count == 4) {
    canvas.strokeRoundRect(x1, y1, x2, y2, radii, seed);
    return;
  }
  if (count == 0) return;

  // Each side's ends in clockwise order, and the radius of the corner that follows it.
  struct Side {
    Point from, to;
    double nextCorner;
  };
  const std::array<Side, 4> sides{{
      {{x1 + tl, y1}, {x2 - tr, y1}, tr},
      {{x2, y1 + tr}, {x2, y2 - br}, br},
      {{x2 - br, y2}, {x1 + bl, y2}, bl},
      {{x1, y2 - bl}, {x1, y1 + tl}, tl},
  }};
  const bool opposite = count == 2 && ((drawn[0] && drawn[2]) || (drawn[1] && drawn[3]));
  if (count == 1 || opposite) {
    // Straight lines, drawn left to right or top to bottom.
    if (drawn[0]) canvas.line(x1 + tl, y1, x2 - tr, y1, seed);
    if (drawn[1]) canvas.line(x2, y1 + tr, x2, y2 - br, seed);
    if (drawn[2]) canvas.line(x1 + bl, y2, x2 - br, y2, seed);
    if (drawn[3]) canvas.line(x1, y1 + tl, x1, y2 - bl, seed);
    return;
  }
  // The chain starts at the drawn side whose counter-clockwise neighbour is not drawn.
  std::size_t first = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    if (drawn[i] && !drawn[(i + 3) % 4]) first = i;
  }
  PathItems path;
  path.push_back({"M", {sides[first].from.x, sides[first].from.y}});
  path.push_back({"L", {sides[first].to.x, sides[first].to.y}});
  for (std::size_t step = 1; step < static_cast<std::size_t>(count); ++step) {
    const Side& previous = sides[(first + step - 1) % 4];
    const Side& side = sides[(first + step) % 4];
    const double r = previous.nextCorner;
    path.push_back({"A", {r, r, 0, 0, 1, side.from.x, side.from.y}});
    path.push_back({"L", {side.to.x, side.to.y}});
  }
  canvas.strokePath(path, seed);
}

}  // namespace velmo
