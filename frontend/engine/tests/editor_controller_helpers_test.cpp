// The controllers' shared helpers: the minimiser, keeping a resized rotated box in place, the
// drop rule (through chains of mirrors) and the movable ancestor.
#include <gtest/gtest.h>

#include "editor/controllers/drop_rules.h"
#include "editor/controllers/fit_in_place.h"
#include "editor_controller_test_support.h"
#include "model/coords/canvas_utils.h"

namespace velmo::editor_test {
namespace {

TEST(FitInPlace, TheMinimiserConvergesOnAQuadratic) {
  const auto f = [](const std::vector<double>& x) {
    return (x[0] - 3) * (x[0] - 3) + (x[1] + 2) * (x[1] + 2);
  };
  const FitResult result = fitByGradientDescent(f, {0, 0});
  // Converged: every partial derivative is at most 0.01, so each coordinate is within 0.005.
  EXPECT_NEAR(result.argument[0], 3, 0.005);
  EXPECT_NEAR(result.argument[1], -2, 0.005);
  EXPECT_LT(result.fncvalue, 0.0001);
  // A function that turns non-finite ends the search with finite numbers.
  const FitResult broken =
      fitByGradientDescent([](const std::vector<double>& x) { return 1 / (x[0] - 0.001); }, {0});
  EXPECT_TRUE(std::isfinite(broken.argument[0]));
}

TEST(FitInPlace, AResizedRotatedBoxKeepsItsCornersOnScreen) {
  for (double rotate : {0.0, 30.0, 45.0, 200.0}) {
    ControllerFixture f(rect("r1", 100, 100, 100, 60, ",\"rotate\":" + RecordingContext::number(rotate)));
    const Canvas& canvas = f.editor->canvas();
    const Shape& s = f.shape("r1");
    // The box widened to the right: the left corners stay where they are on screen.
    const Rect from{{100, 100}, {200, 160}}, to{{100, 100}, {260, 160}};
    const Path targets = boxPointsToCCS(canvas, s, from, geometry::rectToPolygon(to));
    const Point shift = fitBoxInPlace(canvas, s, 100, 100, 160, 60, targets);
    const Rect moved{{100 + shift.x, 100 + shift.y}, {260 + shift.x, 160 + shift.y}};
    const Path placed = boxPointsToCCS(canvas, s, moved, geometry::rectToPolygon(moved));
    for (std::size_t i = 0; i < placed.size(); ++i) {
      EXPECT_NEAR(placed[i].x, targets[i].x, 1e-6) << rotate;
      EXPECT_NEAR(placed[i].y, targets[i].y, 1e-6) << rotate;
    }
    if (rotate == 0) {
      EXPECT_EQ(shift, (Point{0, 0}));
    }
    EXPECT_EQ(s.width(), 100) << "the shape itself is not touched";
  }
}

TEST(DropRules, ContainersOwnInsidesFiltersAndMirrorChains) {
  // f1 holds f2; m1 (a mirror of f1) sits in g1; m2 mirrors m1's group; f3 takes only rectangles.
  ControllerFixture f(
      R"({"id":"f1","type":"Frame","containable":true,"left":0,"top":0,"width":400,"height":400,"children":[)"
      R"({"id":"f2","type":"Frame","containable":true,"left":10,"top":10,"width":100,"height":100}]},)"
      R"({"id":"g1","type":"Group","left":500,"top":0,"width":100,"height":100,"children":[)"
      R"({"id":"m1","type":"Mirror","left":500,"top":0,"width":100,"height":100,"subject":"f1"}]},)"
      R"({"id":"m2","type":"Mirror","left":700,"top":0,"width":100,"height":100,"subject":"g1"},)"
      R"({"id":"f3","type":"Frame","containable":true,"left":0,"top":500,"width":100,"height":100,"containableFilter":"@Rectangle"},)" +
      rect("r1", 900, 0, 10, 10) +
      R"(,{"id":"e1","type":"Ellipse","left":900,"top":50,"width":10,"height":10})");
  struct Case {
    std::string container, shape;
    bool allowed;
  };
  const Case cases[] = {
      {"f1", "r1", true},  {"f2", "r1", true},  {"f1", "f1", false},
      {"f2", "f1", false}, {"f1", "g1", false},  // g1 holds a mirror of f1
      {"f2", "g1", false},                       // ... and f1 is an ancestor of f2
      {"f1", "m2", false},                       // m2 draws g1, which draws f1: the chain is followed
      {"f3", "r1", true},  {"f3", "e1", false}, {"f3", "g1", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(canDropInto(f.shape(c.container), f.shape(c.shape)), c.allowed)
        << c.shape << " into " << c.container;
  }
}

TEST(DropRules, MovableAncestor) {
  ControllerFixture f(
      R"({"id":"g1","type":"Group","left":0,"top":0,"width":100,"height":100,"children":[)"
      R"({"id":"g2","type":"Group","left":0,"top":0,"width":100,"height":100,"movable":"parent","children":[)" +
      rect("a", 0, 0, 10, 10, R"(,"movable":"parent")") + "," +
      rect("b", 20, 0, 10, 10, R"(,"movable":"parent","movableParentFilter":"Frame")") + "]}]}," +
      rect("c", 200, 0, 10, 10, R"(,"movable":"parent")"));
  EXPECT_EQ(getMovableAncestor(f.shape("a")), &f.shape("g1"))
      << "through every ancestor that moves with its parent";
  EXPECT_EQ(getMovableAncestor(f.shape("b")), &f.shape("b")) << "the parent does not match the filter";
  EXPECT_EQ(getMovableAncestor(f.shape("c")), &f.shape("c")) << "a top-level shape moves itself";
  EXPECT_EQ(getMovableAncestor(f.shape("g1")), &f.shape("g1"));
}

}  // namespace
}  // namespace velmo::editor_test
