#pragma once
// Keeping a rotated shape where the user sees it while its box or path changes: a shape turns
// about its own centre, so a new size also moves the pivot; these find the shift of the new box
// that puts its points back on the given screen positions. Nothing here changes the shape.
#include <functional>
#include <vector>

#include "model/geometry/types.h"

namespace velmo {

class Canvas;
class Shape;

struct FitResult {
  std::vector<double> argument;
  double fncvalue = 0;
};

// A coordinate-wise gradient descent with an adaptive step (forward differences of 1e-6, a
// sweep converges when every partial derivative is at most 0.01 in magnitude). Sweeps are
// capped; a non-finite value of f ends the search with the last finite argument.
FitResult fitByGradientDescent(const std::function<double(const std::vector<double>&)>& f,
                               const std::vector<double>& start, int maxSweeps = 10000);

// The shift (document units, in the shape's parent frame before its rotation) of the proposed box
// [left, top, width, height] that brings its enclosure corners (left-top, right-top,
// right-bottom, left-bottom, left-top) as close as can be to targets (CCS). [0, 0] for an
// unrotated shape, or when no finite answer exists.
Point fitBoxInPlace(const Canvas& canvas, const Shape& shape, double left, double top, double width,
                    double height, const Path& targets);
// The same for a new path of a path shape: its box is the path's bounding rectangle and the
// path's points are compared with targets.
Point fitPathInPlace(const Canvas& canvas, const Shape& shape, const Path& path, const Path& targets);

// Where points of the shape's LCS would be on screen were the shape's box `box` (its rotation
// about that box's centre, its parents as they are).
Path boxPointsToCCS(const Canvas& canvas, const Shape& shape, const Rect& box, const Path& points);
// A document point in the LCS the shape would have with the box `box`.
Point gcsToBoxLCS(const Canvas& canvas, const Shape& shape, const Rect& box, const Point& point);

}  // namespace velmo
