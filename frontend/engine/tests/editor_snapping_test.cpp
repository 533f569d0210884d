// Snapping: the sorted reference index against the plain rule (sort every time, scan), the move
// and point snappers' cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "editor/snapping/move_snapper.h"
#include "editor/snapping/point_snapper.h"
#include "editor/snapping/reference_points.h"
#include "editor/snapping/snapping.h"
#include "editor_test_support.h"
#include "model/geometry/geometry.h"

namespace velmo::editor_test {
namespace {

Point kNaNPoint() { return {std::nan(""), std::nan("")}; }

// The rule as written: order the references by distance to `from` (stable), then the first with
// the smallest distance along the axis below the reach.
std::optional<double> plainSnap(std::vector<Point> references, double value, const Point& from, bool y) {
  // `references` is a copy, so sorting leaves the caller's points in order. Stability matters
  // because references equally far from `from` must keep the order they were given in.
  std::stable_sort(references.begin(), references.end(), [&](const Point& a, const Point& b) {
    return geometry::distance(a, from) < geometry::distance(b, from);
  });
  std::optional<double> best;
  double bestDistance = 0;
  for (const Point& r : references) {
    const double coordinate = y ? r.y : r.x;
    const double d = std::fabs(coordinate - value);
    // Both comparisons are strict. The first keeps a reference exactly at the reach from
    // attracting; the second keeps the earlier one on a tie. For value 15 with references at x 10
    // and 20 and `from` at x 30, 20 is sorted first, and 10, also 5 away, does not replace it.
    if (d < kSnapDistance && (!best || d < bestDistance)) {
      best = coordinate;
      bestDistance = d;
    }
  }
  return best;
}

TEST(SnappingIndex, AnswersAsSortingEveryTimeOnRandomScenesWithTies) {
  // A fixed seed, so a failing scene and query number can be run again.
  std::mt19937 random(1234);
  // Small integer and half-integer coordinates: many equal coordinates, references on both
  // sides at equal distances and equal distances to the centroid.
  std::uniform_int_distribution<int> coordinate(0, 80);
  std::uniform_int_distribution<int> count(0, 60);
  // Counted over 300 scenes, 60 queries and 2 axes, which makes 36,000 questions. Without these
  // counts the test could pass on scenes where nothing ever snaps.
  int snapped = 0, tiesOnBothSides = 0;
  for (int scene = 0; scene < 300; ++scene) {
    // The count can be 0, so the empty index is asked too.
    std::vector<Point> points(static_cast<std::size_t>(count(random)));
    // Halves are exact in binary, which lets the tie check below compare coordinates with ==.
    for (Point& p : points) p = {coordinate(random) / 2.0, coordinate(random) / 2.0};
    const ReferenceIndex index(points);
    for (int query = 0; query < 60; ++query) {
      // Runs from -3 to 37 while references lie in 0..40, so some values fall below the lowest
      // reference.
      const double value = coordinate(random) / 2.0 - 3;
      const Point from{coordinate(random) / 2.0, coordinate(random) / 2.0};
      for (const bool y : {false, true}) {
        const auto expected = plainSnap(points, value, from, y);
        const auto found =
            y ? index.snapY(value, from, kSnapDistance) : index.snapX(value, from, kSnapDistance);
        ASSERT_EQ(found, expected) << "scene " << scene << " query " << query << (y ? " y" : " x");
        if (expected) ++snapped;
        // Looks for references at the winning distance on each side of the value. That is where
        // the index has to choose by distance to `from` and not by position in its sorted axis.
        bool below = false, above = false;
        for (const Point& p : points) {
          const double c = y ? p.y : p.x;
          if (expected && c == value - std::fabs(*expected - value)) below = true;
          if (expected && c == value + std::fabs(*expected - value)) above = true;
        }
        // At distance 0 a single reference would count as both sides, so exact hits are left out.
        if (below && above && *expected != value) ++tiesOnBothSides;
      }
    }
  }
  // The scenes exercised what matters: hits, and equal distances on both sides.
  EXPECT_GT(snapped, 10000);
  EXPECT_GT(tiesOnBothSides, 500);
}

TEST(SnappingIndex, EdgesOfTheReach) {
  // The third point has a finite y, yet the whole point is dropped, so it must not show up on the
  // y axis either.
  const ReferenceIndex index({{10, 0}, {20, 0}, {kNaNPoint().x, 5}});
  EXPECT_EQ(index.points().size(), 2u) << "points that are not finite are left out";
  EXPECT_EQ(index.snapX(26, {0, 0}, 6), std::nullopt) << "exactly 6 away does not attract";
  // 5.5 away is inside the reach of 6, whereas 26 above lies exactly on it.
  EXPECT_EQ(index.snapX(25.5, {0, 0}, 6), 20);
  EXPECT_EQ(index.snapX(15, {0, 0}, 6), 10) << "a tie goes to the reference nearer `from`";
  EXPECT_EQ(index.snapX(15, {30, 0}, 6), 20);
  EXPECT_EQ(ReferenceIndex().snapX(0, {0, 0}, 6), std::nullopt);
  // Comparisons with NaN are false, so such a value can never count as within reach.
  EXPECT_EQ(index.snapX(kNaNPoint().x, {0, 0}, 6), std::nullopt);
}

// The points a guide line passes through, found in the sorted axes: those a pass over every
// reference finds, in the order given, repeats included; values a hair inside or outside the
// tolerance, as rounding leaves them, go the same way.
TEST(SnappingIndex, PointsOnALineAsAPassOverEveryReference) {
  std::mt19937 random(99);
  std::uniform_int_distribution<int> coordinate(0, 40);
  std::uniform_int_distribution<int> nudge(-2, 2);
  constexpr double kTolerance = 0.0001;
  int found = 0;
  for (int scene = 0; scene < 200; ++scene) {
    std::vector<Point> points(40);
    for (Point& p : points) {
      // The x nudges go up to one whole tolerance either way and the query below gets the same, so
      // differences around an integer run from 0 to two tolerances, and many land on the limit
      // itself, where rounding decides.
      p = {coordinate(random) + nudge(random) * kTolerance / 2, coordinate(random) + nudge(random) * 1e-5};
    }
    const ReferenceIndex index(points);
    for (int query = 0; query < 20; ++query) {
      const double value = coordinate(random) + nudge(random) * kTolerance / 2;
      for (const bool alongX : {true, false}) {
        std::vector<Point> expected;
        for (const Point& p : points) {
          // The limit is included here, unlike the snapping reach, and the points are gathered in
          // their given order.
          if (std::fabs((alongX ? p.x : p.y) - value) <= kTolerance) expected.push_back(p);
        }
        // Compares whole vectors, so a result in axis order or without repeats would fail.
        ASSERT_EQ(index.onLine(value, alongX, kTolerance), expected)
            << "scene " << scene << " query " << query;
        found += static_cast<int>(expected.size());
      }
    }
  }
  EXPECT_GT(found, 2000);
  EXPECT_TRUE(ReferenceIndex().onLine(0, true, kTolerance).empty());
  EXPECT_TRUE(ReferenceIndex({{1, 1}}).onLine(kNaNPoint().x, true, kTolerance).empty());
}

// Loads a page with no size and turns object snapping on. Tests that call `move` need a shape with
// the id "m" among the children.
struct SnapFixture : EditorFixture {
  explicit SnapFixture(const std::string& children) {
    load(docJson("null", children));
    editor->setSnapToObjects(true);
  }
  // Moves "m" by (dx, dy) and returns the correction.
  Point move(MoveSnapper& snapper, double dx, double dy) {
    const Shape& moved = shape("m");
    // The moved shape is left out of the references, or it would snap to its own starting place.
    snapper.setReferencePoints(*editor, {&moved});
    // Records the box as it is before the move. The offset given to `snap` counts from there, and
    // the shape itself is not changed.
    snapper.setRectToSnap(*editor, moved, moved.getBoundingRect());
    return snapper.snap(*editor, moved, dx, dy);
  }
};

TEST(MoveSnapping, PullsTheNearestEdgeOrCentreOntoOtherBoxes) {
  // At dx -196 the left edge, centre and right edge of "m" are at 104, 129 and 154. Both 104 to
  // 100 and 154 to 150 are 4 apart; the left edge comes first and wins, which is why the snapped x
  // is 100. At dx -194 both are 6 apart and nothing attracts.
  struct Case {
    const char* name;
    std::string extra;  // fields of "m"
    double dx, dy;
    Point correction;
  };
  // "a" spans x 100..200, y 100..200; "m" starts at x 300..350, y 400..450 (no alignment).
  const Case cases[] = {
      {"left edge 4 right of a's left edge", "", -196, 0, {-4, 0}},
      {"exactly 6 away: nothing", "", -194, 0, {0, 0}},
      {"pulled left, never pushed right", "", -197.5, 0, {-2.5, 0}},
      {"both axes", "", -196, -297, {-4, -3}},
      {"movable horz: x only", R"(,"movable":"horz")", -196, -297, {-4, 0}},
      {"movable vert: y only", R"(,"movable":"vert")", -196, -297, {0, -3}},
      {"movable none: nothing", R"(,"movable":"none")", -196, -297, {0, 0}},
      {"no offset: nothing", "", 0, 0, {0, 0}},
  };
  for (const Case& c : cases) {
    SnapFixture f(rect("a", 100, 100) + "," + rect("m", 300, 400, 50, 50, c.extra));
    MoveSnapper snapper;
    EXPECT_EQ(f.move(snapper, c.dx, c.dy), c.correction) << c.name;
    // The guide coordinate is set just when x was corrected, so an axis locked by `movable` shows
    // none.
    EXPECT_EQ(snapper.snappedX.has_value(), c.correction.x != 0) << c.name;
    if (c.correction.x != 0) {
      EXPECT_EQ(*snapper.snappedX, 100) << c.name;
    }
  }
  SnapFixture alone(rect("m", 300, 400, 50, 50));
  MoveSnapper snapper;
  EXPECT_EQ(alone.move(snapper, -3, -3), (Point{0, 0})) << "no other boxes";
  EXPECT_TRUE(snapper.references().empty());
  SnapFixture off(rect("a", 100, 100) + "," + rect("m", 300, 400, 50, 50));
  // The same snapper is used again, so this also shows that its references are set anew for
  // another editor.
  off.editor->setSnapToObjects(false);
  EXPECT_EQ(off.move(snapper, -196, 0), (Point{0, 0})) << "snap to objects off";
}

// The move rule as written, over the plain snap: references sorted by distance to the moved
// points' centroid; per axis the point nearest a reference wins, the earlier one on equal
// distances; y after the x correction.
Point plainMove(const std::vector<Point>& references, std::vector<Point> points, double dx, double dy) {
  for (Point& p : points) p = {p.x + dx, p.y + dy};
  // Taken after the offset but before any correction, and kept for both axes.
  const Point from = centroid(points);
  Point correction{0, 0};
  for (const bool y : {false, true}) {
    std::optional<double> shift;
    for (const Point& p : points) {
      const double value = y ? p.y : p.x;
      const auto reference = plainSnap(references, value, from, y);
      // `shift` is signed, so its size is what gets compared. The strict test lets the earlier
      // point win when two are equally close.
      if (reference && (!shift || std::fabs(*reference - value) < std::fabs(*shift)))
        shift = *reference - value;
    }
    for (Point& p : points) (y ? p.y : p.x) += shift.value_or(0);
    (y ? correction.y : correction.x) = shift.value_or(0);
  }
  return correction;
}

TEST(MoveSnapping, AnswersAsTheRuleAsWrittenOnRandomScenes) {
  std::mt19937 random(99);
  std::uniform_int_distribution<int> position(0, 40);
  std::uniform_int_distribution<int> size(1, 8);
  std::uniform_int_distribution<int> step(-30, 30);
  int corrected = 0;
  for (int scene = 0; scene < 40; ++scene) {
    // Positions and sizes are multiples of 5 and moves are in halves, so distances repeat often
    // and the tie rules get used.
    std::string children =
        rect("m", position(random) * 5, position(random) * 5, size(random) * 5, size(random) * 5);
    for (int i = 0; i < 30; ++i) {
      children += "," + rect("r" + std::to_string(i), position(random) * 5, position(random) * 5,
                             size(random) * 5, size(random) * 5);
    }
    SnapFixture f(children);
    const Shape& moved = f.shape("m");
    MoveSnapper snapper;
    snapper.setReferencePoints(*f.editor, {&moved});
    snapper.setRectToSnap(*f.editor, moved, moved.getBoundingRect());
    // Collected once per scene, as for the snapper, because nothing in the document changes
    // between the moves.
    const std::vector<Point> references = collectReferencePoints(*f.editor, {&moved});
    for (int move = 0; move < 50; ++move) {
      const double dx = step(random) / 2.0, dy = step(random) / 2.0;
      // A zero offset gets no correction from the snapper, while the plain rule might still find
      // one, so it is not compared.
      if (dx == 0 && dy == 0) continue;
      // Takes the starting points from the snapper itself, so this test checks how a correction is
      // chosen and not which points of the box are offered.
      const Point expected = plainMove(references, snapper.initialPointsToSnap, dx, dy);
      ASSERT_EQ(snapper.snap(*f.editor, moved, dx, dy), expected)
          << "scene " << scene << " move " << dx << "," << dy;
      if (expected.x != 0 || expected.y != 0) ++corrected;
    }
  }
  EXPECT_GT(corrected, 500);
}

TEST(MoveSnapping, ReferencesComeFromBoxesAtAnyDepthExceptTheMovedOnesAndTheirInsides) {
  SnapFixture f(
      R"({"id":"g","type":"Group","left":0,"top":0,"width":100,"height":100,"children":[)" +
      rect("inner", 10, 10, 20, 20) + "]}," + rect("m", 300, 400, 50, 50) +
      R"(,{"id":"l","type":"Line","path":[[0,0],[500,500]],"left":0,"top":0,"width":500,"height":500})");
  // Each box gives five points, four corners and the centre, so three boxes make 15.
  EXPECT_EQ(collectReferencePoints(*f.editor, {}).size(), 15u) << "group, its child and m; the line none";
  // Leaving out the group leaves out "inner" too, and only the five points of "m" remain.
  EXPECT_EQ(collectReferencePoints(*f.editor, {&f.shape("g")}).size(), 5u);
  // The points are returned by value, so they outlive the editor that is built inside the lambda.
  const auto rotated = [] {
    SnapFixture r(rect("a", 0, 0, 100, 100, R"(,"rotate":90)") + "," + rect("m", 300, 400));
    return collectReferencePoints(*r.editor, {&r.shape("m")});
  }();
  ASSERT_EQ(rotated.size(), 5u);
  // A quarter turn around the centre (50, 50) takes the corner (0, 0) to (100, 0). The turn leaves
  // rounding errors, hence the tolerance.
  EXPECT_NEAR(rotated[0].x, 100, 1e-9) << "a turned box offers its turned corners";
  EXPECT_NEAR(rotated[0].y, 0, 1e-9);
  EXPECT_EQ(rotated[4], (Point{50, 50}));
}

TEST(PointSnapping, ObjectsWinAxisByAxisOverTheGrid) {
  // For the point (103, 141) the corner at x 100 is 3 away, which gives -3. On y the nearest
  // reference is the centre at 150, 9 away and out of reach, so the grid takes over: 141 / 8 =
  // 17.625 rounds to 18, and 144 - 141 = 3. Only a snap to an object asks for a guide line to be
  // drawn.
  struct Case {
    const char* name;
    bool objects, grid;
    Point point;
    std::optional<Point> offset;
    bool drawX, drawY;
  };
  // "a" has a corner at (100, 100); the grid is 8 × 8.
  const Case cases[] = {
      {"x to a corner 3 away, y to the grid", true, true, {103, 141}, Point{-3, 3}, true, false},
      {"objects only", true, false, {103, 141}, Point{-3, 0}, true, false},
      {"grid halves round up", false, true, {4, 12}, Point{4, 4}, false, false},
      {"nothing near, no grid", true, false, {400, 400}, std::nullopt, false, false},
      {"both off", false, false, {103, 141}, std::nullopt, false, false},
  };
  for (const Case& c : cases) {
    SnapFixture f(rect("a", 100, 100));
    f.editor->setSnapToObjects(c.objects);
    f.editor->setSnapToGrid(c.grid);
    PointSnapper snapper;
    snapper.setReferences(*f.editor);
    // An empty result means that neither axis snapped; an axis that did not snap beside one that
    // did gets 0.
    EXPECT_EQ(snapper.snap(*f.editor, c.point), c.offset) << c.name;
    EXPECT_EQ(snapper.drawSnappedX, c.drawX) << c.name;
    EXPECT_EQ(snapper.drawSnappedY, c.drawY) << c.name;
    if (c.offset) {
      // The only guide point is the point after its correction.
      EXPECT_EQ(snapper.guidePoints, (std::vector<Point>{{c.point.x + c.offset->x, c.point.y + c.offset->y}}))
          << c.name;
    }
  }
  EXPECT_EQ(roundToGrid(-4, 8), 0) << "halves go toward positive infinity";
  // -5 / 8 = -0.625 is nearer to -1, whereas -4 / 8 is a half and goes up to 0.
  EXPECT_EQ(roundToGrid(-5, 8), -8);
}

}  // namespace
}  // namespace velmo::editor_test
