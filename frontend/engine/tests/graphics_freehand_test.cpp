/*
 * Checks the shape of the outline built around a row of pen points for a given size, thinning and
 * taper. The strokes run along y = 0, so the distance of an outline point from that axis is half
 * the stroke's width there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "graphics/freehand/stroke_outline.h"

using velmo::Point;
using velmo::freehand::OutlineOptions;
using velmo::freehand::strokeOutline;

namespace {

// Makes count + 1 evenly spaced points, so 100 and 50 give 51 points 2 apart; count must be above
// 0.
std::vector<Point> horizontal(double length, int count) {
  std::vector<Point> points;
  for (int i = 0; i <= count; ++i) points.push_back({length * i / count, 0});
  return points;
}

// Half the outline's vertical extent among outline points whose x lies in [from, to].
double halfWidthBetween(const std::vector<Point>& outline, double from, double to) {
  // Stays 0 when no outline point falls in the range.
  double widest = 0;
  for (const auto& p : outline) {
    if (p.x >= from && p.x <= to) widest = std::max(widest, std::fabs(p.y));
  }
  return widest;
}

}  // namespace

TEST(GraphicsFreehand, ASinglePointDrawsADotOfThePenSize) {
  OutlineOptions o;
  o.size = 6;
  for (const auto& input : {std::vector<Point>{{5, 5}}, std::vector<Point>{{5, 5}, {5, 5}, {5.1, 5}}}) {
    auto dot = strokeOutline(input, o);
    ASSERT_GE(dot.size(), 8u);
    // Size 6 means radius 3. The centre is the last input point, 5.1,5 for the second input, not
    // the first one.
    for (const auto& p : dot) EXPECT_NEAR(std::hypot(p.x - input.back().x, p.y - input.back().y), 3, 1e-9);
  }
  EXPECT_TRUE(strokeOutline({}, o).empty());
  // A point that is not a number is dropped, which leaves nothing to outline.
  EXPECT_TRUE(strokeOutline({{NAN, 1}}, o).empty());
}

TEST(GraphicsFreehand, WithoutThinningTheStrokeHasThePenWidthAndRoundEnds) {
  OutlineOptions o;
  o.size = 10;
  o.thinning = 0;
  auto outline = strokeOutline(horizontal(100, 50), o);
  ASSERT_GT(outline.size(), 20u);
  for (const auto& p : outline) {
    // How far the point lies beyond the nearer end, or 0 alongside the segment. At x = 103 this is
    // 3, so y must be 4 or -4 to be 5 away.
    double dx = p.x < 0 ? p.x : p.x > 100 ? p.x - 100 : 0;
    EXPECT_NEAR(std::hypot(dx, p.y), 5, 1e-6);  // a capsule of radius 5 around the segment
  }
  double leftmost = 1e9, rightmost = -1e9;
  for (const auto& p : outline) leftmost = std::min(leftmost, p.x), rightmost = std::max(rightmost, p.x);
  EXPECT_NEAR(leftmost, -5, 0.2);
  EXPECT_NEAR(rightmost, 105, 0.2);
}

TEST(GraphicsFreehand, TapersNarrowTheirEndsByLength) {
  OutlineOptions o;
  o.size = 10;
  o.thinning = 0;
  o.taperStart = 40;
  auto outline = strokeOutline(horizontal(100, 50), o);
  // Without a taper the half width here would be 5.
  EXPECT_LT(halfWidthBetween(outline, 0.5, 4), 1.5);
  EXPECT_NEAR(halfWidthBetween(outline, 60, 90), 5, 1e-6);
  o.taperStart = 0;
  o.taperEnd = 40;
  outline = strokeOutline(horizontal(100, 50), o);
  EXPECT_NEAR(halfWidthBetween(outline, 10, 40), 5, 1e-6);
  EXPECT_LT(halfWidthBetween(outline, 96, 99.5), 1.5);
}

TEST(GraphicsFreehand, ThinningMakesFastStrokesThinner) {
  OutlineOptions o;
  o.size = 10;
  o.thinning = 0.7;
  // Same path, drawn with sparse (fast) and dense (slow) samples.
  double fast = halfWidthBetween(strokeOutline(horizontal(200, 10), o), 80, 120);
  double slow = halfWidthBetween(strokeOutline(horizontal(200, 400), o), 80, 120);
  EXPECT_LT(fast, slow);
  EXPECT_LT(fast, 5);
}
