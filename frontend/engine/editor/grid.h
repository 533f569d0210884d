#pragma once
// Where the editor's grid lines go: minor dashed lines every 4 grid steps (only from scale 0.5
// up) and solid major lines every 16 grid steps, over the visible part of the page.
#include <vector>

#include "model/geometry/types.h"

namespace velmo {

struct GridLines {
  std::vector<double> xs;  // vertical lines, document x
  std::vector<double> ys;  // horizontal lines, document y
  double width = 1;        // in document units
  bool dashed = false;
};

// The minor lines (when shown at this scale) then the major lines, for the visible document
// rectangle [topLeft, bottomRight]. gridSize must be positive and finite.
std::vector<GridLines> gridLines(const Point& topLeft, const Point& bottomRight, double scale,
                                 const Size& gridSize);

// Whether a grid size can be used (both parts positive and finite).
bool validGridSize(const Size& gridSize);

}  // namespace velmo
