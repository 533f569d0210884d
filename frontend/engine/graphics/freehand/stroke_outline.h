#pragma once
#include <vector>

#include "model/geometry/types.h"

namespace velmo::freehand {

struct OutlineOptions {
  double size = 8;               // pen diameter at pressure 0.5
  double thinning = 0.5;         // how much pressure changes the width: 0 constant, 1 from nothing to double
  double streamline = 0.5;       // how much the pen lags behind the pointer (smooths jitter), 0..1
  double taperStart = 0;         // length over which the stroke grows from nothing; 0: no taper
  double taperEnd = 0;           // length over which it shrinks to nothing at the end
  bool simulatePressure = true;  // fast movement thins the line, slow movement thickens it
};

// The closed outline polygon (first point not repeated) of a pen stroke through the points:
// left edge, rounded end, right edge back, rounded start. A single point, or points that all
// coincide, give a round dot of the pen's size. Non-finite points are ignored.
std::vector<Point> strokeOutline(const Path& points, const OutlineOptions& options);

}  // namespace velmo::freehand
