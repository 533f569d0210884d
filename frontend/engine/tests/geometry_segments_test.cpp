#include <gtest/gtest.h>

#include <stdexcept>

#include "model/geometry/geometry.h"

namespace velmo::geometry {
namespace {

TEST(GeometrySegments, IntersectFindsCrossingsAndRejectsParallels) {
  EXPECT_EQ(intersect({{0, 0}, {10, 10}}, {{0, 10}, {10, 0}}), (Point{5, 5}));
  // Touching at an end point counts.
  EXPECT_EQ(intersect({{0, 0}, {10, 0}}, {{10, 0}, {10, 10}}), (Point{10, 0}));
  // Collinear overlap and parallel segments have no single crossing.
  EXPECT_EQ(intersect({{0, 0}, {10, 0}}, {{5, 0}, {15, 0}}), std::nullopt);
  EXPECT_EQ(intersect({{0, 0}, {10, 0}}, {{0, 1}, {10, 1}}), std::nullopt);
  // Segments that would cross only if extended.
  EXPECT_EQ(intersect({{0, 0}, {4, 0}}, {{5, -1}, {5, 1}}), std::nullopt);
}

TEST(GeometrySegments, IntersectExtendsEachSegmentOnlyWhereAsked) {
  const Segment a{{0, 0}, {4, 0}};  // would cross x = 5 at ua = 1.25 (beyond its end)
  const Segment b{{5, 1}, {5, 2}};  // would cross y = 0 at ub = -1 (before its start)
  EXPECT_EQ(intersect(a, b, false, true, false, false), std::nullopt);
  EXPECT_EQ(intersect(a, b, false, true, true, false), (Point{5, 0}));
  EXPECT_EQ(intersect(a, b, true, false, true, false), std::nullopt);
  EXPECT_EQ(intersect(a, b, false, true, false, true), std::nullopt);
  EXPECT_EQ(intersect(b, a, true, false, false, true), (Point{5, 0}));
}

TEST(GeometrySegments, NearestPointIsClampedToTheSegment) {
  const Segment s{{0, 0}, {10, 0}};
  EXPECT_EQ(findNearestOnLine({3, 5}, s), (Point{3, 0}));
  EXPECT_EQ(findNearestOnLine({-4, 3}, s), (Point{0, 0}));
  EXPECT_EQ(findNearestOnLine({14, -3}, s), (Point{10, 0}));
  EXPECT_DOUBLE_EQ(distanceToLine({-4, 3}, s), 5);
  EXPECT_DOUBLE_EQ(distanceToLine({3, 5}, s), 5);
  // A zero-length segment measures to its point.
  EXPECT_DOUBLE_EQ(distanceToLine({3, 4}, {{0, 0}, {0, 0}}), 5);
  EXPECT_EQ(findNearestOnLine({3, 4}, {{1, 1}, {1, 1}}), (Point{1, 1}));
}

TEST(GeometrySegments, LineOverlapRectByContainmentOrEdgeCrossing) {
  const Rect r{{0, 0}, {10, 10}};
  EXPECT_TRUE(lineOverlapRect({{2, 2}, {8, 8}}, r));      // inside
  EXPECT_TRUE(lineOverlapRect({{-5, 5}, {15, 5}}, r));    // passes through
  EXPECT_TRUE(lineOverlapRect({{5, 5}, {20, 5}}, r));     // leaves through one edge
  EXPECT_FALSE(lineOverlapRect({{11, 0}, {20, 10}}, r));  // outside
  EXPECT_FALSE(lineOverlapRect({{-5, 12}, {15, 12}}, r));
}

TEST(GeometrySegments, PointsAlongALine) {
  EXPECT_EQ(getPointAtDistance({0, 0}, {3, 4}, 10), (Point{6, 8}));
  EXPECT_EQ(getPointAtDistance({0, 0}, {3, 4}, -5), (Point{-3, -4}));
  EXPECT_EQ(getPointOnLine({0, 0}, {10, 20}, 0.25), (Point{2.5, 5}));
  EXPECT_EQ(getPointOnLine({0, 0}, {10, 20}, 1), (Point{10, 20}));
  for (const double t : {-0.0000001, 1.0000001, -1.0}) {
    try {
      getPointOnLine({0, 0}, {1, 1}, t);
      ADD_FAILURE() << "no error for " << t;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "position should be a value between 0 and 1");
    }
  }
  EXPECT_DOUBLE_EQ(getPositionOnLine({0, 0}, {10, 0}, {2.5, 0}), 0.25);
  // The point is not projected: its distance from the start is what counts.
  EXPECT_DOUBLE_EQ(getPositionOnLine({0, 0}, {10, 0}, {3, 4}), 0.5);
  EXPECT_DOUBLE_EQ(getPositionOnLine({1, 1}, {1, 1}, {1, 2}), 1e8);
}

}  // namespace
}  // namespace velmo::geometry
