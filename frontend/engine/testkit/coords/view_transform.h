#pragma once
#include "model/geometry/types.h"

namespace velmo {

// The map between global (document) coordinates and canvas device pixels. A canvas carries one:
// ccs = (gcs + origin) · scale · ratio, where ratio is device pixels per CSS pixel.
struct ViewTransform {
  Point origin{0, 0};
  double scale = 1;
  double ratio = 1;

  Point globalCoordTransform(const Point& p) const {
    return {(p.x + origin.x) * scale * ratio, (p.y + origin.y) * scale * ratio};
  }
  Point globalCoordTransformRev(const Point& p) const {
    return {p.x / ratio / scale - origin.x, p.y / ratio / scale - origin.y};
  }
};

}  // namespace velmo
