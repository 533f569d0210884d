/*
 * Pins the point-level helpers of the geometry module: rounding, direction, angles, rotation,
 * moving and containment. Angles are in degrees and y grows downward, which is what makes positive
 * turns clockwise on screen. Many inputs sit exactly on a boundary (halves, ties, edges, full
 * turns), because that is where a small change to a comparison or a rounding step would show
 * first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/geometry/geometry.h"

namespace velmo::geometry {
namespace {

TEST(GeometryPoints, QuantizeRoundsHalvesTowardPositiveInfinity) {
  EXPECT_EQ(quantize({2.5, -2.5}), (Point{3, -2}));
  EXPECT_EQ(quantize({-0.5, 1.49}), (Point{0, 1}));
  // Adding 0.5 before flooring would give 1 here.
  EXPECT_EQ(quantize({0.49999999999999994, -1.5}), (Point{0, -1}));
}

TEST(GeometryPoints, HorizontalOnlyWhenStrictlyWider) {
  EXPECT_FALSE(isHorz({1, 1}, {1, 1}));
  EXPECT_TRUE(isVert({1, 1}, {1, 1}));
  // Equal extents are a tie, and a tie counts as vertical; so does a zero-length pair.
  EXPECT_FALSE(isHorz({0, 0}, {3, 3}));
  EXPECT_TRUE(isVert({0, 0}, {3, 3}));
  EXPECT_TRUE(isHorz({0, 0}, {-3, 2.9}));
}

TEST(GeometryPoints, NormalizeAngleWrapsOnceEachWay) {
  // At most one turn is added or removed, so the result lies in [0, 360) only for inputs from -360
  // up to, but not including, 720. Beyond that, -400 gives -40 and 720 gives 360.
  const struct {
    double in;
    double out;
  } cases[] = {{-400, -40}, {-360, 0}, {-90, 270}, {0, 0}, {359.5, 359.5}, {360, 0}, {719, 359}, {720, 360}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(normalizeAngle(c.in), c.out) << c.in;
}

TEST(GeometryPoints, AngleIsMeasuredClockwiseFromStraightBelow) {
  EXPECT_DOUBLE_EQ(angle({0, 10}, {0, 0}), 0);
  EXPECT_DOUBLE_EQ(angle({-10, 0}, {0, 0}), 90);
  EXPECT_DOUBLE_EQ(angle({0, -10}, {0, 0}), 180);
  EXPECT_DOUBLE_EQ(angle({10, 0}, {0, 0}), 270);
  EXPECT_DOUBLE_EQ(angle({5, 15}, {5, 5}), 0);  // relative to b, not the origin
}

TEST(GeometryPoints, RotateTurnsClockwiseOnScreenAboutTheCentre) {
  const Point p = rotate({10, 0}, 90);
  EXPECT_NEAR(p.x, 0, 1e-12);
  EXPECT_NEAR(p.y, 10, 1e-12);
  // The offset from the centre is (10, 0); a quarter turn makes it (0, 10), and adding the centre
  // back gives (2, 12).
  const Point q = rotate({12, 2}, 90, {2, 2});
  EXPECT_NEAR(q.x, 2, 1e-12);
  EXPECT_NEAR(q.y, 12, 1e-12);
  const Point r = rotate({3, 4}, -30, {1, 1});
  const Point back = rotate(r, 30, {1, 1});
  EXPECT_NEAR(back.x, 3, 1e-12);
  EXPECT_NEAR(back.y, 4, 1e-12);
}

TEST(GeometryPoints, AssignWritesIntoItsTargetOthersLeaveArgumentsAlone) {
  Point target{1, 2};
  Point& returned = assign(target, {7, 8});
  // Comparing addresses proves that the target itself comes back, not a copy.
  EXPECT_EQ(&returned, &target);
  EXPECT_EQ(target, (Point{7, 8}));

  const Path points{{0, 0}, {1, 1}};
  const Path moved = movePoints(points, 2, -3);
  EXPECT_EQ(moved, (Path{{2, -3}, {3, -2}}));
  EXPECT_EQ(points, (Path{{0, 0}, {1, 1}}));
  EXPECT_EQ(move({1, 1}, -1, 1), (Point{0, 2}));
}

TEST(GeometryContainment, EdgesCountAsInsideAndCornersMayComeInAnyOrder) {
  const Rect rect{{0, 0}, {10, 5}};
  const Rect reversed{{10, 5}, {0, 0}};
  for (const Rect& r : {rect, reversed}) {
    EXPECT_TRUE(inRect({0, 0}, r));
    EXPECT_TRUE(inRect({10, 5}, r));
    EXPECT_TRUE(inRect({5, 2}, r));
    EXPECT_FALSE(inRect({10.001, 2}, r));
    EXPECT_FALSE(inRect({5, -0.001}, r));
  }
  // The last argument is half the side: (14, 6) is 4 away on both axes and still inside, though
  // about 5.66 from the centre in a straight line.
  EXPECT_TRUE(inSquare({14, 6}, {10, 10}, 4));
  EXPECT_FALSE(inSquare({14.5, 10}, {10, 10}, 4));
  EXPECT_TRUE(inCircle({3, 4}, {0, 0}, 5));
  EXPECT_FALSE(inCircle({3, 4.01}, {0, 0}, 5));
}

TEST(GeometryContainment, InPolygonUsesEvenOddRuleForOpenAndClosedLists) {
  const Path square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  Path closed = square;
  closed.push_back(square.front());
  // The edge from last point to first is implied. Repeating the first point adds a zero-length
  // edge, which must not flip the parity.
  for (const Path& polygon : {square, closed}) {
    EXPECT_TRUE(inPolygon({5, 5}, polygon));
    EXPECT_FALSE(inPolygon({15, 5}, polygon));
    EXPECT_FALSE(inPolygon({5, -1}, polygon));
  }
  // A self-overlapping star: its centre is covered twice, so even-odd leaves it outside.
  const Path star{{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
  EXPECT_FALSE(inPolygon({50, 50}, star));
  // Inside the top tip, which is covered once, so the count is odd.
  EXPECT_TRUE(inPolygon({50, 20}, star));
  EXPECT_FALSE(inPolygon({1, 1}, {}));
}

}  // namespace
}  // namespace velmo::geometry
