// Finding where a connector end attaches and which path handle a pointer is on.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "document/shapes/path_shape.h"
#include "editor/controllers/connection_finder.h"
#include "editor/controllers/path_finders.h"
#include "editor_test_support.h"
#include "model/geometry/geometry.h"

namespace velmo::editor_test {
namespace {

// Builds a Line record whose box is derived from its points, so the two cannot disagree. The
// points (300, 100) and (500, 100) give left 300, top 100, width 200 and height 0. The extra text
// goes in before the closing brace and has to start with a comma.
std::string line(const std::string& id, const Path& points, const std::string& extra = "") {
  std::string text = R"({"id":")" + id + R"(","type":"Line","path":[)";
  for (std::size_t i = 0; i < points.size(); ++i) {
    text += (i ? ",[" : "[") + RecordingContext::number(points[i].x) + "," +
            RecordingContext::number(points[i].y) + "]";
  }
  const Rect box = geometry::boundingRect(points);
  return text + "],\"left\":" + RecordingContext::number(box.p1.x) +
         ",\"top\":" + RecordingContext::number(box.p1.y) +
         ",\"width\":" + RecordingContext::number(box.p2.x - box.p1.x) +
         ",\"height\":" + RecordingContext::number(box.p2.y - box.p1.y) + extra + "}";
}

struct FinderFixture : EditorFixture {
  FinderFixture() {
    load(docJson("null", rect("r1", 100, 100) + "," + line("l1", {{300, 100}, {500, 100}}) + "," +
                             rect("off", 100, 300, 100, 100, R"(,"connectable":false)") + "," +
                             rect("hollow", 300, 300, 100, 100, R"(,"fillStyle":"none")") + "," +
                             rect("thin", 600, 100, 0, 100, R"(,"fillStyle":"none")") + "," +
                             line("closed", {{600, 300}, {700, 300}, {700, 400}, {600, 300}})));
    // At scale 1 with the origin at zero, document units and screen pixels are the same, so the
    // distances in the cases can be read either way.
    editor->setScale(1);
    editor->setOrigin(0, 0);
  }
};

TEST(ConnectionFinder, AnchorsOnBoxesAndOpenPaths) {
  FinderFixture f;
  struct Case {
    std::string name;
    Point point;
    std::string shape;  // "" for none
    Point anchor;
  };
  // In a box the anchor is the point's share of width and height: (150, 125) in r1 gives (0.5,
  // 0.25). On an open line it is (t, 1 - t), with t the share of the length: (350, 98) projects 50
  // of 200 units along l1 and gives (0.25, 0.75), and (503, 100) is held at t = 1. A point just
  // outside is clamped to the edge, and a side of length zero gives 0.5 instead of a division by
  // zero. With no shape the anchor is the middle.
  const std::vector<Case> cases{
      {"inside a box", {150, 125}, "r1", {0.5, 0.25}},
      {"nothing there", {250, 250}, "", {0.5, 0.5}},
      {"5 units beside a line's middle", {400, 105}, "l1", {0.5, 0.5}},
      {"9 units beside it", {400, 109}, "", {0.5, 0.5}},
      {"along the line", {350, 98}, "l1", {0.25, 0.75}},
      {"past the line's end, still on it", {503, 100}, "l1", {1, 0}},
      {"a shape that is not connectable", {150, 350}, "", {0.5, 0.5}},
      {"just outside a hollow box, clamped", {297, 350}, "hollow", {0, 0.5}},
      {"a box of no width: the middle, never infinity", {602, 150}, "thin", {0.5, 0.5}},
      {"a closed path counts as a box", {650, 302}, "closed", {0.5, 0.02}},
  };
  for (const Case& c : cases) {
    const ConnectionEnd end = findConnectionEnd(*f.editor, nullptr, c.point);
    EXPECT_EQ(end.shape ? end.shape->id() : "", c.shape) << c.name;
    EXPECT_NEAR(end.anchor.x, c.anchor.x, 1e-9) << c.name;
    EXPECT_NEAR(end.anchor.y, c.anchor.y, 1e-9) << c.name;
  }
  // Comparisons with NaN are false, so a test written as "not too far away" could let such a point
  // through; it has to find no shape.
  EXPECT_EQ(findConnectionEnd(*f.editor, nullptr, {std::nan(""), 100}).shape, nullptr);
}

TEST(ConnectionFinder, LeavesOutTheExcludedShapeAndItsLabels) {
  FinderFixture f;
  f.load(docJson("null", rect("r1", 100, 100) +
                             R"(,{"id":"c","type":"Connector","path":[[100,150],[300,150]],)"
                             R"("left":100,"top":150,"width":200,"height":0,"children":[)" +
                             rect("label", 140, 130, 40, 40) + "]}"));
  auto& connector = f.shape("c");
  // Above the label, which lies above the rectangle.
  EXPECT_EQ(findConnectionEnd(*f.editor, nullptr, {150, 140}).shape->id(), "label");
  // A label is a child of its connector. Leaving out the connector alone would let its end attach
  // to its own label, so the search has to pass over both and reach the rectangle below.
  EXPECT_EQ(findConnectionEnd(*f.editor, &connector, {150, 140}).shape->id(), "r1");
  // The label begins at y = 130 and the connector runs at y = 150, 40 units away, so without r1
  // nothing is in reach.
  EXPECT_EQ(findConnectionEnd(*f.editor, &f.shape("r1"), {150, 110}).shape, nullptr);
}

TEST(PathFinders, HitHandlesInScreenPixels) {
  FinderFixture f;
  f.load(docJson("null", line("l", {{100, 100}, {300, 100}, {300, 200}})));
  auto& shape = dynamic_cast<PathShape&>(f.shape("l"));
  struct Case {
    std::string name;
    double scale;
    Point point;
    int pointIndex;
    int segmentIndex;
  };
  // Indices count from zero, and -1 means no handle. The reach is fixed in screen pixels: 7 units
  // are 7 pixels at zoom 1 and hit, but 14 at zoom 2 and miss.
  const std::vector<Case> cases{
      {"on the first point", 1, {104, 103}, 0, -1},
      {"the corner point", 1, {295, 100}, 1, -1},
      {"a segment's middle", 1, {200, 100}, -1, 0},
      {"the second segment's middle", 1, {307, 150}, -1, 1},
      {"beside the middle", 1, {200, 110}, -1, -1},
      {"7 units off at zoom 1 is in", 1, {100, 107}, 0, -1},
      {"7 units off at zoom 2 is 14 pixels: out", 2, {100, 107}, -1, -1},
  };
  // Both finders are asked in each case, so a point handle that also answered as a segment handle,
  // or the reverse, would show up.
  for (const Case& c : cases) {
    f.editor->setScale(c.scale);
    EXPECT_EQ(findPathPointAt(*f.editor, shape, c.point), c.pointIndex) << c.name;
    EXPECT_EQ(findPathSegmentAt(*f.editor, shape, c.point), c.segmentIndex) << c.name;
  }
}

// The hit square turns with the shape: 7 units along both local axes from a handle is inside a
// square turned by 45 degrees with the shape, and outside it unturned (9.9 units along one axis).
TEST(PathFinders, TheHitSquareTurnsWithTheShape) {
  FinderFixture f;
  f.load(docJson("null", line("l", {{100, 100}, {300, 100}}, R"(,"rotate":45)")));
  auto& shape = dynamic_cast<PathShape&>(f.shape("l"));
  f.editor->setScale(1);
  f.editor->setOrigin(0, 0);
  // The pointer is given in the path's own axes. (107, 107) lies 7 units off on both, about 9.9
  // away, and hits; (110, 100) lies 10 off on one axis and misses, because the reach is measured
  // per axis and not as a distance.
  EXPECT_EQ(findPathPointAt(*f.editor, shape, {107, 107}), 0);
  EXPECT_EQ(findPathPointAt(*f.editor, shape, {107, 93}), 0);
  EXPECT_EQ(findPathPointAt(*f.editor, shape, {110, 100}), -1);
}

TEST(PathFinders, SegmentHandlesLieOnACurvedOutline) {
  FinderFixture f;
  f.load(docJson("null", line("l", {{100, 100}, {200, 0}, {300, 100}}, R"(,"lineType":"curve")")));
  auto& shape = dynamic_cast<PathShape&>(f.shape("l"));
  const Path handles = pathSegmentHandlePoints(shape);
  // Three points make two segments with one handle each. The assertion stops the test here, before
  // handles[0] and handles[1] are read.
  ASSERT_EQ(handles.size(), 2u);
  for (const Point& h : handles) EXPECT_LT(geometry::distanceToPath(h, shape.getOutline()), 1e-6);
  // Not the straight midpoints: the curve bulges past them.
  EXPECT_GT(geometry::distance(handles[0], {150, 50}), 1);
  // Shows that the finder uses the same curved positions as pathSegmentHandlePoints, so what is
  // drawn and what can be grabbed agree.
  EXPECT_EQ(findPathSegmentAt(*f.editor, shape, handles[1]), 1);
}

}  // namespace
}  // namespace velmo::editor_test
