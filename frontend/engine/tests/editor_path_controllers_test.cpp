// Dragging path points and pulling points out of segments, through a manipulator as the select
// tool drives it: clicks and Escape leave the document as it was, closing and simplification,
// rotated paths kept in place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller_drag_fixture.h"
#include "document/shapes/path_shape.h"
#include "editor/controllers/path_point_controller.h"
#include "editor/controllers/path_segment_controller.h"
#include "model/coords/canvas_utils.h"

namespace velmo::editor_test {
namespace {

const Path kSquare{{100, 100}, {300, 100}, {300, 300}, {100, 300}};

struct PathFixture : DragFixture {
  PathPointController& points;
  PathSegmentController& segments;

  explicit PathFixture(const std::string& children, PathPointController::Options options = {})
      : DragFixture(children),
        points(manipulator.add<PathPointController>(options)),
        segments(manipulator.add<PathSegmentController>()) {}
};

TEST(PathControllers, AClickOrADragBackOrEscapeChangesNothing) {
  struct Case {
    std::string name;
    Point press;
    std::vector<Point> moves;
    bool escape;
  };
  const std::vector<Case> cases{
      {"click on a point", {300, 100}, {}, false},
      {"click on a segment's middle", {200, 100}, {}, false},
      {"away and back to a point", {300, 100}, {{340, 160}, {300, 100}}, false},
      {"away and back to a segment", {200, 100}, {{200, 40}, {200, 100}}, false},
      {"Escape after moving a point", {300, 100}, {{340, 160}}, true},
      {"Escape after pulling a segment", {200, 100}, {{200, 40}}, true},
  };
  for (const Case& c : cases) {
    PathFixture f(pathRecord("l", kSquare));
    f.select("l");
    const std::string before = f.text();
    ASSERT_TRUE(f.press("l", c.press)) << c.name;
    for (const Point& p : c.moves) f.move("l", p);
    if (c.escape) {
      f.escape("l");
      EXPECT_FALSE(f.manipulator.isDragging()) << c.name;
    } else {
      f.release("l", c.moves.empty() ? c.press : c.moves.back());
    }
    EXPECT_EQ(f.text(), before) << c.name;
    EXPECT_EQ(f.undoEntries(), 0u) << c.name;
    EXPECT_EQ(f.editor->transform().action(), nullptr) << c.name;
  }
}

TEST(PathControllers, DraggingPointsClosesAndSimplifies) {
  struct Case {
    std::string name;
    Path path;
    Point press;
    std::vector<Point> moves;
    Path expected;
  };
  const std::vector<Case> cases{
      {"a corner moves by the drag",
       kSquare,
       {300, 300},
       {{320, 330}},
       {{100, 100}, {300, 100}, {320, 330}, {100, 300}}},
      {"the last point closes onto the first",
       kSquare,
       {100, 300},
       {{103, 104}},
       {{100, 100}, {300, 100}, {300, 300}, {100, 100}}},
      {"the first point closes onto the last",
       kSquare,
       {100, 100},
       {{104, 297}},
       {{100, 300}, {300, 100}, {300, 300}, {100, 300}}},
      // A two-point line never snaps shut: it would become a line of no length.
      {"a two-point line stays open",
       {{100, 100}, {300, 100}},
       {300, 100},
       {{104, 103}},
       {{100, 100}, {104, 103}}},
      {"a point pulled into line is dropped",
       {{100, 100}, {200, 150}, {300, 100}},
       {200, 150},
       {{200, 102}},
       {{100, 100}, {300, 100}}},
      {"and comes back when the drag moves on",
       {{100, 100}, {200, 150}, {300, 100}},
       {200, 150},
       {{200, 102}, {200, 60}},
       {{100, 100}, {200, 60}, {300, 100}}},
  };
  for (const Case& c : cases) {
    PathFixture f(pathRecord("l", c.path));
    f.select("l");
    f.drag("l", c.press, c.moves);
    EXPECT_EQ(f.pathOf("l"), c.expected) << c.name;
    const Rect box = geometry::boundingRect(c.expected);
    EXPECT_EQ(f.shape("l").left(), box.p1.x) << c.name;
    EXPECT_EQ(f.shape("l").height(), box.p2.y - box.p1.y) << c.name;
    EXPECT_EQ(f.undoEntries(), 1u) << c.name;
    EXPECT_EQ(f.lastAction(), "repath") << c.name;
  }
}

TEST(PathControllers, AClosedPathShowsItsFirstPointFilled) {
  PathFixture f(pathRecord("l", kSquare));
  f.select("l");
  f.drag("l", {100, 300}, {{102, 102}});
  auto& path = dynamic_cast<PathShape&>(f.shape("l"));
  EXPECT_TRUE(path.isClosed());
  // A circle at each point, the first point filled over its circle, and a circle with a plus at
  // each segment's middle (the segment controller is drawn first: the point handles lie on top).
  const std::vector<Point> circles = f.drawnCircles("l");
  // Each circle is traced twice (filled, then stroked), the filled one once.
  const std::vector<Point> expected{{200, 100}, {200, 100}, {300, 200}, {300, 200}, {200, 200},
                                    {200, 200}, {100, 100}, {100, 100}, {300, 100}, {300, 100},
                                    {300, 300}, {300, 300}, {100, 100}, {100, 100}, {100, 100}};
  EXPECT_EQ(circles, expected);
}

TEST(PathControllers, PullingASegmentInsertsAPointAndDraggingItBackRemovesIt) {
  PathFixture f(pathRecord("l", {{100, 100}, {300, 100}}));
  f.select("l");
  f.drag("l", {200, 100}, {{210, 160}});
  EXPECT_EQ(f.pathOf("l"), (Path{{100, 100}, {210, 160}, {300, 100}}));
  EXPECT_EQ(f.undoEntries(), 1u);

  f.drag("l", {210, 160}, {{200, 101}});
  EXPECT_EQ(f.pathOf("l"), (Path{{100, 100}, {300, 100}}));
  EXPECT_EQ(f.undoEntries(), 2u);
  f.editor->undo();
  EXPECT_EQ(f.pathOf("l").size(), 3u);
}

TEST(PathControllers, ShiftKeepsFifteenDegreeDirections) {
  PathFixture f(pathRecord("l", {{100, 100}, {300, 100}}));
  f.select("l");
  f.drag("l", {300, 100}, {{300, 140}}, true);
  const Path path = f.pathOf("l");
  const double angle = std::atan2(path[1].y - 100, path[1].x - 100) * 180 / M_PI;
  // Stored points keep two decimals.
  EXPECT_NEAR(angle, 15, 0.01);
  EXPECT_NEAR(geometry::distance(path[1], {100, 100}), std::hypot(200, 40), 0.01);
}

// A turned path turns about the centre of its box, which moves with its points: the points that
// were not dragged stay where they are seen, and the dragged one lands under the pointer (to the
// two decimals the stored points keep; without the shift they would be off by several units).
TEST(PathControllers, ATurnedPathStaysInPlace) {
  for (const bool segment : {false, true}) {
    PathFixture f(pathRecord("l", {{100, 100}, {300, 100}, {300, 200}}, R"(,"rotate":30)"));
    f.select("l");
    const Shape& shape = f.shape("l");
    const Canvas& canvas = f.editor->canvas();
    const Path before = f.pathOf("l");
    std::vector<Point> seen;
    for (const Point& p : before) seen.push_back(canvasUtils::lcs2gcs(canvas, shape, p));
    const Point grab = segment ? canvasUtils::lcs2gcs(canvas, shape, {200, 100}) : seen[2];
    const Point to{grab.x + 37, grab.y + 55};
    f.drag("l", grab, {{grab.x + 10, grab.y}, to});
    const Path after = f.pathOf("l");
    ASSERT_EQ(after.size(), segment ? 4u : 3u);
    const std::vector<std::size_t> kept =
        segment ? std::vector<std::size_t>{0, 2, 3} : std::vector<std::size_t>{0, 1};
    const std::vector<std::size_t> from =
        segment ? std::vector<std::size_t>{0, 1, 2} : std::vector<std::size_t>{0, 1};
    for (std::size_t i = 0; i < kept.size(); ++i) {
      const Point now = canvasUtils::lcs2gcs(canvas, shape, after[kept[i]]);
      EXPECT_NEAR(now.x, seen[from[i]].x, 0.02) << segment << " point " << kept[i];
      EXPECT_NEAR(now.y, seen[from[i]].y, 0.02) << segment << " point " << kept[i];
    }
    const Point dragged = canvasUtils::lcs2gcs(canvas, shape, after[segment ? 1 : 2]);
    EXPECT_NEAR(dragged.x, to.x, 0.02) << segment;
    EXPECT_NEAR(dragged.y, to.y, 0.02) << segment;
    expectOnlyFiniteNumbers(parseJson(f.text()));
  }
}

TEST(PathControllers, AConnectorsEndsAreLeftToItsEndController) {
  PathFixture f(pathRecord("c", {{100, 100}, {200, 100}, {200, 200}}, "", "Connector"),
                PathPointController::Options{true});
  f.select("c");
  EXPECT_FALSE(f.points.mouseIn(*f.editor, f.shape("c"), DragFixture::at({100, 100})));
  EXPECT_FALSE(f.points.mouseIn(*f.editor, f.shape("c"), DragFixture::at({200, 200})));
  EXPECT_TRUE(f.points.mouseIn(*f.editor, f.shape("c"), DragFixture::at({200, 100})));
  // Only the middle point's circle; the segments' handles are not in this manipulator.
  f.manipulator.controllers.pop_back();
  EXPECT_EQ(f.drawnCircles("c"), (std::vector<Point>{{200, 100}, {200, 100}}));
}

TEST(PathControllers, HandlesAreOnlyForTheSoleSelectedEditablePath) {
  PathFixture f(pathRecord("l", kSquare) + "," +
                pathRecord("fixed", {{400, 100}, {500, 100}}, R"(,"pathEditable":false)") + "," +
                pathRecord("other", {{400, 300}, {500, 300}}));
  const std::string before = f.text();
  EXPECT_FALSE(f.press("l", {300, 100})) << "not selected";
  f.select("fixed");
  EXPECT_FALSE(f.press("fixed", {500, 100})) << "not path-editable";
  f.editor->selection().select({f.ptr("l"), f.ptr("other")});
  EXPECT_FALSE(f.press("l", {300, 100})) << "one of two selected";
  f.select("l");
  f.editor->pointerDownUnselectedShape = true;
  EXPECT_FALSE(f.press("l", {300, 100})) << "the press selected it";
  f.editor->pointerDownUnselectedShape = false;
  f.edit([&](Transaction& tx) { tx.assign(f.shape("l"), "enable", Json(false)); });
  EXPECT_FALSE(f.press("l", {300, 100})) << "locked";
  EXPECT_EQ(f.pathOf("l"), kSquare);
  (void)before;
}

}  // namespace
}  // namespace velmo::editor_test

namespace velmo::editor_test {
namespace {

// With snapping to the grid on, the dragged point (not the pointer) lands on the grid.
TEST(PathControllers, DraggedPointsSnapToTheGrid) {
  PathFixture f(pathRecord("l", kSquare));
  f.editor->setSnapToGrid(true);
  f.editor->setGridSize({10, 10});
  f.select("l");
  f.drag("l", {302, 103}, {{325, 148}});
  EXPECT_EQ(f.pathOf("l")[1], (Point{320, 150}));
  PathFixture line(pathRecord("l", {{100, 100}, {300, 100}}));
  line.editor->setSnapToGrid(true);
  line.editor->setGridSize({10, 10});
  line.select("l");
  line.drag("l", {200, 100}, {{213, 57}});
  EXPECT_EQ(line.pathOf("l"), (Path{{100, 100}, {210, 60}, {300, 100}}));
}

}  // namespace
}  // namespace velmo::editor_test
