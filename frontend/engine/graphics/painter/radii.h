#pragma once
#include <array>

namespace velmo {

// Corner radii: one number for all four corners or four values in the order left-top,
// right-top, right-bottom, left-bottom. Not limited to the rectangle's size.
struct Radii {
  std::array<double, 4> r{};
  Radii(double all = 0) : r{all, all, all, all} {}
  Radii(double leftTop, double rightTop, double rightBottom, double leftBottom)
      : r{leftTop, rightTop, rightBottom, leftBottom} {}
  Radii(const std::array<double, 4>& values) : r(values) {}
  bool operator==(const Radii&) const = default;
};

}  // namespace velmo
