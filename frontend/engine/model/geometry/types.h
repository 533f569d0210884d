#pragma once
#include <vector>

namespace velmo {

// A point in whatever coordinate system the caller uses; y grows downward.
struct Point {
  double x = 0;
  double y = 0;
  bool operator==(const Point&) const = default;
};

// A pair of corners, normally (left-top, right-bottom); see geometry::normalizeRect.
struct Rect {
  Point p1;
  Point p2;
  bool operator==(const Rect&) const = default;
};

// A straight segment from start to end.
struct Segment {
  Point start;
  Point end;
  bool operator==(const Segment&) const = default;
};

struct Size {
  double width = 0;
  double height = 0;
  bool operator==(const Size&) const = default;
};

// A size fitted into a bound, with the scale that fits it.
struct ScaledSize {
  double width = 0;
  double height = 0;
  double scale = 1;
  bool operator==(const ScaledSize&) const = default;
};

// A polyline; a closed polygon repeats its first point at the end.
using Path = std::vector<Point>;

}  // namespace velmo
