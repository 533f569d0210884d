/*
 * Checks the polyline helpers of the geometry module against small paths whose results can be
 * worked out by hand. Most tests share one right-angled path, so a fraction of its length turns
 * directly into a point: the walk from fraction to point and the lookup from point to fraction are
 * tested as inverses on it. The remaining tests cover intersection with a line, projection between
 * rectangles, route generation and the two reducers, which get input on both sides of their
 * tolerance. Degenerate paths (empty, one point, zero length) have pinned results too.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "model/geometry/geometry.h"

namespace velmo::geometry {
namespace {

const Path kL{{0, 0}, {10, 0}, {10, 10}};  // length 20

TEST(GeometryPaths, LengthBoundsAndComparison) {
  EXPECT_DOUBLE_EQ(pathLength(kL), 20);
  EXPECT_DOUBLE_EQ(pathLength({{1, 1}}), 0);
  EXPECT_EQ(boundingRect({{3, -1}, {-2, 4}, {0, 0}}), (Rect{{-2, -1}, {3, 4}}));
  // The box comes back as a closed loop of five points, starting and ending at the minimum corner.
  EXPECT_EQ(boundingPath({{3, -1}, {-2, 4}}), (Path{{-2, -1}, {3, -1}, {3, 4}, {-2, 4}, {-2, -1}}));
  EXPECT_TRUE(equalsPath(kL, kL));
  EXPECT_FALSE(equalsPath(kL, {{0, 0}, {10, 0}}));
  const Path nudged{{0, 0}, {10, 0.5}, {10, 10.5}};
  // The tolerance is spent by the path as a whole: the point offsets 0, 0.5 and 0.5 add up to 1,
  // so 0.99 fails although no single point is off by more than 0.5. A sum equal to the tolerance
  // passes.
  EXPECT_FALSE(equalsPath(kL, nudged, 0.99));
  EXPECT_TRUE(equalsPath(kL, nudged, 1));
  EXPECT_EQ(centroidPolygon({{0, 0}, {4, 0}, {4, 4}, {0, 0}}), (Point{2, 1}));  // closing point counts twice
  EXPECT_EQ(centroidPolygon({}), (Point{0, 0}));
}

TEST(GeometryPaths, DistanceAndTheFirstNearSegment) {
  EXPECT_DOUBLE_EQ(distanceToPath({12, 5}, kL), 2);
  // Fewer than two points make no segment, so the result is the largest safe integer, not the
  // distance of about 5.66 to the lone point.
  EXPECT_DOUBLE_EQ(distanceToPath({1, 1}, {{5, 5}}), 9007199254740991.0);
  EXPECT_DOUBLE_EQ(distanceToPath({1, 1}, {}), MAX_SAFE_INTEGER);

  // Near both segments; the later one is closer, the first within tolerance still wins.
  const Point p{9, 0.8};
  EXPECT_EQ(getNearSegment(p, kL, 1), 0);
  EXPECT_EQ(findNearestOnPath(p, kL, 1), (Point{9, 0}));
  EXPECT_EQ(getNearSegment({5, 3}, kL, 3), -1);  // strictly less than the tolerance
  EXPECT_EQ(findNearestOnPath({5, 3}, kL, 3), std::nullopt);
  EXPECT_EQ(findNearestOnPath({11, 5}, kL, 3), (Point{10, 5}));
}

TEST(GeometryPaths, PointAtAFractionAndBack) {
  EXPECT_EQ(getPointOnPath(kL, 0), (Point{0, 0}));
  EXPECT_EQ(getPointOnPath(kL, 0.25), (Point{5, 0}));
  // 0.75 of length 20 is 15: the first segment uses up 10, leaving 5 along the second.
  EXPECT_EQ(getPointOnPath(kL, 0.75), (Point{10, 5}));
  EXPECT_EQ(getPointOnPath(kL, 1), (Point{10, 10}));
  EXPECT_EQ(getPointOnPath({{4, 4}}, 0.5), (Point{4, 4}));
  // A zero-length segment where the walk ends gives its point, not NaN.
  EXPECT_EQ(getPointOnPath({{2, 2}, {2, 2}}, 0.5), (Point{2, 2}));
  EXPECT_THROW(getPointOnPath(kL, 1.5), std::runtime_error);

  EXPECT_DOUBLE_EQ(getPositionOnPath(kL, {10, 5}), 0.75);
  EXPECT_DOUBLE_EQ(getPositionOnPath(kL, {5, 0}), 0.25);
  // A point off the path also gives 0, so the result alone does not tell it from the path's start.
  EXPECT_DOUBLE_EQ(getPositionOnPath(kL, {50, 50}), 0);
  EXPECT_DOUBLE_EQ(getPositionOnPath({{1, 1}, {1, 1}}, {1, 1}), 0);
}

TEST(GeometryPaths, PathIntersectTakesTheHitNearestTheChosenEnd) {
  const Path zigzag{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
  const Segment line{{-5, 5}, {15, 5}};
  EXPECT_EQ(pathIntersect(zigzag, line), (Point{0, 5}));
  // The last flag picks the end that hits are measured from. From (-5, 5) the hit at x = 0 is
  // nearer (5 against 15); from (15, 5) it is the one at x = 10.
  EXPECT_EQ(pathIntersect(zigzag, line, true, true, false), (Point{10, 5}));
  // The line is extended both ways by default but the path's segments never are.
  EXPECT_EQ(pathIntersect(zigzag, {{2, 5}, {3, 5}}), (Point{0, 5}));
  EXPECT_EQ(pathIntersect(zigzag, {{2, 5}, {3, 5}}, false, false), std::nullopt);
  EXPECT_EQ(pathIntersect(zigzag, {{-5, 20}, {15, 20}}), std::nullopt);
  // Two hits at the same distance: the earlier segment's wins.
  const Path vee{{0, 0}, {5, 10}, {10, 0}};
  EXPECT_EQ(pathIntersect(vee, {{5, 5}, {5, 6}}), (Point{5, 10}));
}

TEST(GeometryPaths, ProjectAndGenerate) {
  EXPECT_EQ(projectPoints({{0, 0}, {10, 5}}, {{0, 0}, {10, 10}}, {{100, 100}, {120, 110}}),
            (Path{{100, 100}, {120, 105}}));
  EXPECT_EQ(generatePath({0, 0}, {10, 4}), (Path{{0, 0}, {10, 4}}));
  // The route leaves along the longer axis and turns halfway, here at x = 5. On a tie, as in the 4
  // by 4 case below, it leaves vertically.
  EXPECT_EQ(generatePath({0, 0}, {10, 4}, true), (Path{{0, 0}, {5, 0}, {5, 4}, {10, 4}}));
  EXPECT_EQ(generatePath({0, 0}, {4, 10}, true), (Path{{0, 0}, {0, 5}, {4, 5}, {4, 10}}));
  EXPECT_EQ(generatePath({0, 0}, {4, 4}, true), (Path{{0, 0}, {0, 2}, {4, 2}, {4, 4}}));
}

TEST(GeometryPaths, RectilinearAndClosedTests) {
  EXPECT_TRUE(isRectilinear({}));
  EXPECT_TRUE(isRectilinear({{1, 2}}));
  EXPECT_TRUE(isRectilinear({{0, 0}, {0, 5}, {3, 5}}));
  EXPECT_FALSE(isRectilinear({{0, 0}, {0, 5}, {3, 5.01}}));

  EXPECT_TRUE(isClosed({{0, 0}, {5, 0}, {5, 5}, {0, 0}}));
  // First and last points match, but three points enclose no area; the closed cases here have
  // four.
  EXPECT_FALSE(isClosed({{0, 0}, {5, 0}, {0, 0}}));
  // The end gap must be strictly below 1: a gap of 1 is open, 0.99 is closed.
  EXPECT_FALSE(isClosed({{0, 0}, {5, 0}, {5, 5}, {0, 1}}));
  EXPECT_TRUE(isClosed({{0, 0}, {5, 0}, {5, 5}, {0, 0.99}}));
}

TEST(GeometryPaths, ReduceObliquePathDropsDuplicatesAndStraightVertices) {
  EXPECT_EQ(reduceObliquePath({{0, 0}, {0, 0}, {5, 0}, {10, 0}, {10, 10}}, 10),
            (Path{{0, 0}, {10, 0}, {10, 10}}));
  // A 5 degree bend goes at tolerance 10 and stays at tolerance 3.
  const Path bend{{0, 0}, {100, 0}, {200, 8.7488663526}};
  EXPECT_EQ(reduceObliquePath(bend, 10).size(), 2u);
  EXPECT_EQ(reduceObliquePath(bend, 3).size(), 3u);
}

TEST(GeometryPaths, ReduceRectilinearPathFoldsShortJogs) {
  // The jog of length 2 is under 5, so the vertical runs at x = 0 and x = 2 merge at their mean, x
  // = 1. The path's own end points move with them.
  EXPECT_EQ(reduceRectilinearPath({{0, 0}, {0, 10}, {2, 10}, {2, 20}}, 5), (Path{{1, 0}, {1, 20}}));
  EXPECT_EQ(reduceRectilinearPath({{0, 0}, {10, 0}, {10, 3}, {20, 3}}, 5), (Path{{0, 1.5}, {20, 1.5}}));
  EXPECT_EQ(reduceRectilinearPath({{0, 0}, {0, 10}, {20, 10}, {20, 20}}, 5),
            (Path{{0, 0}, {0, 10}, {20, 10}, {20, 20}}));
  // Three points have no inner segment with a run on both sides, so even a tolerance of 100
  // changes nothing.
  const Path three{{0, 0}, {0, 1}, {1, 1}};
  EXPECT_EQ(reduceRectilinearPath(three, 100), three);
}

}  // namespace
}  // namespace velmo::geometry
