/*
 * Turns the visible rectangle and the scale into the line positions of up to two grid layers.
 * gridLines rejects unusable input with an empty result, then builds each layer through
 * linesEvery, which runs placeLines once per axis. The minor layer precedes the major one in the
 * result.
 */
#include "editor/grid.h"

#include <algorithm>
#include <cmath>

#include "core/js_number.h"

namespace velmo {

bool validGridSize(const Size& gridSize) {
  return std::isfinite(gridSize.width) && std::isfinite(gridSize.height) && gridSize.width > 0 &&
         gridSize.height > 0;
}

namespace {

// Lines at from − (from rem gap) + k × gap for k = 0 .. floor((to − from) / gap).
std::vector<double> placeLines(double from, double to, double gap) {
  std::vector<double> lines;
  // Negated so that a NaN bound also yields no lines.
  if (!(to >= from)) return lines;
  // fmod keeps the sign of from: with gap 4, from 10 starts at 8 and from -10 starts at -8.
  const double first = from - std::fmod(from, gap);
  const double count = std::floor((to - from) / gap);
  for (double k = 0; k <= count; ++k) lines.push_back(first + k * gap);
  return lines;
}

GridLines linesEvery(const Point& topLeft, const Point& bottomRight, double gapX, double gapY) {
  GridLines lines;
  lines.xs = placeLines(topLeft.x, bottomRight.x, gapX);
  lines.ys = placeLines(topLeft.y, bottomRight.y, gapY);
  return lines;
}

}  // namespace

std::vector<GridLines> gridLines(const Point& topLeft, const Point& bottomRight, double scale,
                                 const Size& gridSize) {
  std::vector<GridLines> layers;
  if (!validGridSize(gridSize) || !std::isfinite(scale) || scale <= 0) return layers;
  // About one screen pixel in document units, but at least 1: scale 0.25 gives 4, so major lines
  // are 6 wide.
  const double px = std::max(jsMathRound(1 / scale), 1.0);
  if (scale >= 0.5) {
    GridLines minor = linesEvery(topLeft, bottomRight, 4 * gridSize.width, 4 * gridSize.height);
    minor.width = px;
    minor.dashed = true;
    layers.push_back(std::move(minor));
  }
  GridLines major = linesEvery(topLeft, bottomRight, 16 * gridSize.width, 16 * gridSize.height);
  major.width = 1.5 * px;
  layers.push_back(std::move(major));
  return layers;
}

}  // namespace velmo
