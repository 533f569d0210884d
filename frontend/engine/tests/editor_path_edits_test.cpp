// The pure edits behind the path and anchor controllers: dragging a point (closing, Shift,
// simplification), pulling a point out of a segment, keeping a rotated path in place, and
// sliding or moving an anchored box.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "editor/controllers/anchor_geometry.h"
#include "editor/controllers/path_edits.h"
#include "model/geometry/geometry.h"

namespace velmo {
namespace {

// The sizes are asserted first because the loop indexes both paths. A failed assertion returns
// from this helper alone, so the caller goes on with its next case. The tolerance absorbs rounding
// from the sines and cosines.
void expectPath(const Path& actual, const Path& expected, const std::string& name) {
  ASSERT_EQ(actual.size(), expected.size()) << name;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9) << name << " point " << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9) << name << " point " << i;
  }
}

// Four points, with the last not repeating the first, so the path is open. It is also long enough
// to close, which two and three points are not.
const Path kSquare{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
// The distance from the origin to the pointer at 100, 20. Shift keeps this length and changes the
// direction alone: about 11.3 degrees becomes 15.
const double kR15 = std::hypot(100, 20);

TEST(PathEdits, DraggingAPointClosesSnapsAndSimplifies) {
  struct Case {
    std::string name;
    Path control;
    std::size_t index;
    Point moved;
    bool shift;
    Path expected;
  };
  // The closing cases bracket the snap distance: 3, 4 is 5 away from the first point and closes,
  // while 6, 0.5 is about 6.02 away and stays. A first point has no predecessor to measure an
  // angle from, so Shift does not affect it.
  const std::vector<Case> cases{
      {"middle point", {{0, 0}, {50, 50}, {100, 0}}, 1, {50, 80}, false, {{0, 0}, {50, 80}, {100, 0}}},
      {"middle point back on the line", {{0, 0}, {50, 50}, {100, 0}}, 1, {50, 1}, false, {{0, 0}, {100, 0}}},
      {"last point near the first closes", kSquare, 3, {3, 4}, false, {{0, 0}, {100, 0}, {100, 100}, {0, 0}}},
      {"first point near the last closes",
       kSquare,
       0,
       {2, 98},
       false,
       {{0, 100}, {100, 0}, {100, 100}, {0, 100}}},
      {"just outside the snap distance",
       kSquare,
       3,
       {6, 0.5},
       false,
       {{0, 0}, {100, 0}, {100, 100}, {6, 0.5}}},
      {"a two-point line never closes", {{0, 0}, {100, 0}}, 1, {3, 4}, false, {{0, 0}, {3, 4}}},
      {"a three-point line never closes",
       {{0, 0}, {100, 0}, {100, 100}},
       2,
       {2, 2},
       false,
       {{0, 0}, {100, 0}, {2, 2}}},
      {"onto its neighbour drops the repeat",
       {{0, 0}, {50, 50}, {100, 0}, {150, 50}},
       2,
       {50, 50},
       false,
       {{0, 0}, {50, 50}, {150, 50}}},
      {"Shift: 15-degree steps from the previous point",
       {{0, 0}, {100, 0}},
       1,
       {100, 20},
       true,
       {{0, 0}, {kR15 * std::cos(M_PI / 12), kR15 * std::sin(M_PI / 12)}}},
      {"Shift leaves the first point free", {{0, 0}, {100, 0}}, 0, {7, 3}, true, {{7, 3}, {100, 0}}},
      {"an index beyond the path changes nothing", {{0, 0}, {100, 0}}, 5, {7, 3}, false, {{0, 0}, {100, 0}}},
  };
  for (const Case& c : cases)
    expectPath(pathEdits::dragPoint(c.control, c.index, c.moved, c.shift), c.expected, c.name);
}

TEST(PathEdits, ClosingTheLastPointMakesAClosedPath) {
  // The pointer at 4, -3 is 5 away from the first point. The dragged point must take over that
  // point's exact coordinates, since the comparison below has no tolerance.
  const Path closed =
      pathEdits::dragPoint({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {20, 60}}, 4, {4, -3}, false);
  EXPECT_TRUE(geometry::isClosed(closed));
  EXPECT_EQ(closed.back(), closed.front());
}

TEST(PathEdits, PullingAPointOutOfASegment) {
  const Path line{{0, 0}, {100, 0}};
  // The pointer's distance from the segment's first point. Its direction of about 31 degrees snaps
  // to 30, which is the M_PI / 6 in the Shift case.
  const double r = std::hypot(50, 30);
  struct Case {
    std::string name;
    Path control;
    std::size_t segment;
    Point moved;
    bool shift;
    Path expected;
  };
  // Segment i runs from point i to point i + 1, and the new point goes between them. A two-point
  // line has segment 0 alone, so asking for segment 1 returns the path unchanged.
  const std::vector<Case> cases{
      {"a third point", line, 0, {50, 30}, false, {{0, 0}, {50, 30}, {100, 0}}},
      {"back onto the line removes it", line, 0, {50, 2}, false, {{0, 0}, {100, 0}}},
      {"Shift: 15-degree steps from the segment's first point",
       line,
       0,
       {50, 30},
       true,
       {{0, 0}, {r * std::cos(M_PI / 6), r * std::sin(M_PI / 6)}, {100, 0}}},
      {"the second segment",
       {{0, 0}, {100, 0}, {100, 100}},
       1,
       {140, 50},
       false,
       {{0, 0}, {100, 0}, {140, 50}, {100, 100}}},
      {"no such segment", line, 1, {50, 30}, false, line},
  };
  for (const Case& c : cases)
    expectPath(pathEdits::insertPoint(c.control, c.segment, c.moved, c.shift), c.expected, c.name);
}

TEST(PathEdits, SnapAngleOfAPointOnItsOriginIsTheOrigin) {
  // Two equal points have no direction to round, so the result must be the point itself and not
  // something computed from an undefined angle.
  EXPECT_EQ(pathEdits::snapAngle({3, 4}, {3, 4}), (Point{3, 4}));
}

// Rotating about the new centre after the shift gives every point the place it had when rotated
// about the old centre.
TEST(PathEdits, KeepInPlaceShiftCompensatesTheMovedCentre) {
  const std::vector<double> angles{0, 30, 90, 200, -45};
  const Point oldCenter{50, 50};
  const std::vector<Point> newCenters{{70, 40}, {50, 50}, {-10, 300}};
  const Path points{{0, 0}, {100, 0}, {37, 81}};
  for (const double a : angles) {
    for (const Point& c1 : newCenters) {
      // One shift serves every point, because the gap between turning about the old and the new
      // centre depends on the angle and the two centres, not on p. It is zero at angle 0 or when
      // the centres coincide.
      const Point d = pathEdits::keepInPlaceShift(oldCenter, c1, a);
      for (const Point& p : points) {
        const Point before = geometry::rotate(p, a, oldCenter);
        // The centre is shifted along with the points, since it belongs to the box around them.
        const Point after = geometry::rotate({p.x + d.x, p.y + d.y}, a, {c1.x + d.x, c1.y + d.y});
        EXPECT_NEAR(after.x, before.x, 1e-9) << a;
        EXPECT_NEAR(after.y, before.y, 1e-9) << a;
      }
    }
  }
  // An angle that is not a number gives no shift, which keeps NaN out of the path's coordinates.
  EXPECT_EQ(pathEdits::keepInPlaceShift(oldCenter, {70, 40}, std::nan("")), (Point{0, 0}));
}

TEST(AnchorGeometry, SlidingFollowsTheOutlineWithinTheSnapDistance) {
  const Path outline{{0, 0}, {100, 0}, {100, 100}};
  struct Case {
    Point pointer;
    bool on;
    double position;
    Point projection;
  };
  // The outline is 200 long and positions are fractions of that: 100, 50 lies 150 along it, hence
  // 0.75. A pointer 5 away is on, 7 away is off, and one just past the end projects onto the end
  // point.
  const std::vector<Case> cases{
      {{50, 5}, true, 0.25, {50, 0}}, {{103, 50}, true, 0.75, {100, 50}}, {{50, 7}, false, 0, {}},
      {{-20, 0}, false, 0, {}},       {{0, 0}, true, 0, {0, 0}},          {{100, 104}, true, 1, {100, 100}},
  };
  for (const Case& c : cases) {
    const auto slide = anchorGeometry::slideTo(outline, c.pointer);
    ASSERT_EQ(slide.has_value(), c.on) << c.pointer.x << "," << c.pointer.y;
    if (!slide) continue;
    EXPECT_DOUBLE_EQ(slide->position, c.position);
    EXPECT_EQ(slide->point, c.projection);
  }
  // An outline of no length: on it means at its start.
  const auto still = anchorGeometry::slideTo({{5, 5}, {5, 5}}, {6, 6});
  ASSERT_TRUE(still);
  EXPECT_EQ(still->position, 0);
  // An outline without points has no place to return, so the result is empty. On a real outline a
  // fraction beyond 1 is held at the end, as 7 shows below.
  EXPECT_FALSE(anchorGeometry::pointAt({}, 0.5));
  EXPECT_EQ(*anchorGeometry::pointAt(outline, 0.75), (Point{100, 50}));
  EXPECT_EQ(*anchorGeometry::pointAt(outline, 7), (Point{100, 100}));
}

// The angle and length put the centre back where the anchor constraint places it.
TEST(AnchorGeometry, PolarFormPlacesTheCentreAsTheConstraintDoes) {
  const Point a{40, 60};
  for (const Point& center : std::vector<Point>{{40, 20}, {90, 60}, {10, 100}, {41, 61}}) {
    // Angle 0 points straight up from the anchor: the centre 40, 20 lies 40 above 40, 60, which is
    // length 40 at angle 0. Rotating that upright point about the anchor undoes the conversion.
    const auto polar = anchorGeometry::polarOf(a, center);
    const Point placed = geometry::rotate({a.x, a.y - polar.length}, polar.angle, a);
    EXPECT_NEAR(placed.x, center.x, 1e-9);
    EXPECT_NEAR(placed.y, center.y, 1e-9);
  }
  // With the centre on the anchor there is no direction, so the angle is fixed at 0 along with the
  // length.
  const auto onIt = anchorGeometry::polarOf(a, a);
  EXPECT_EQ(onIt.angle, 0);
  EXPECT_EQ(onIt.length, 0);
}

}  // namespace
}  // namespace velmo
