#pragma once

namespace velmo {

// Left, top, width and height of a box (see normalBox for two corners in any order).
struct NormalBox {
  double x, y, w, h;
};

}  // namespace velmo
