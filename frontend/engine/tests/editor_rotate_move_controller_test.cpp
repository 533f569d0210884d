// Rotating and moving one shape, and resizing and moving several: whole degrees and steps of
// 15, normalised rotations, total offsets, the Shift axis, snapping, dropping into containers
// and out, movable ancestors, clicks that change nothing and Escape.
#include <gtest/gtest.h>

#include "editor_controller_test_support.h"

namespace velmo::editor_test {
namespace {

// The rotate handle of a 100 x 60 rectangle at (100, 100): 12 pixels beyond its left-top corner.
const Point kRotateHandle{88, 88};
const Point kCentre{150, 130};

// The point turned by degrees (clockwise on screen) about the rectangle's centre.
Point turned(const Point& p, double degrees) { return geometry::rotate(p, degrees, kCentre); }

TEST(RotateController, WholeDegreesStepsAndNormalisedValues) {
  struct Case {
    double start;  // stored rotation
    double turn;   // of the pointer about the centre
    bool shift;
    double expected;
  };
  const Case cases[] = {
      {0, 90, false, 90},    {0, 37.4, false, 37}, {0, 37.4, true, 30},
      {0, -20, false, 340},  {350, 9.6, false, 0},  // 359.6 is stored as 0, not 360
      {-370, 5, false, 355}, {725, -5, false, 0},
  };
  for (const Case& c : cases) {
    ControllerFixture f(rect("r1", 100, 100, 100, 60, ",\"rotate\":" + RecordingContext::number(c.start)));
    f.select({"r1"});
    // The handle turns with the shape.
    const Point handle = turned(kRotateHandle, c.start);
    ASSERT_TRUE(f.press(handle, c.shift)) << c.start;
    for (int i = 1; i <= 4; ++i) f.move(turned(handle, c.turn * i / 4), c.shift);
    f.release(turned(handle, c.turn), c.shift);
    EXPECT_EQ(f.shape("r1").rotate(), c.expected) << c.start << " turned " << c.turn;
    EXPECT_EQ(f.undoEntries(), 1u);
    EXPECT_EQ(f.editor->transform().undoHistory().get()->get()->name(), "rotate");
  }
}

TEST(RotateController, AClickTurnsNothing) {
  ControllerFixture f(rect("r1", 100, 100, 100, 60));
  f.select({"r1"});
  const std::string before = f.text();
  // Off the handle's middle but inside its hit square: the press alone must not turn the shape.
  ASSERT_TRUE(f.press({kRotateHandle.x + 6, kRotateHandle.y - 6}));
  f.release({kRotateHandle.x + 6, kRotateHandle.y - 6});
  EXPECT_EQ(f.text(), before);
  EXPECT_EQ(f.undoEntries(), 0u);
}

TEST(MoveController, TotalOffsetShiftAxisClickAndEscape) {
  ControllerFixture f(rect("r1", 100, 100));
  f.select({"r1"});
  const std::string before = f.text();
  ASSERT_TRUE(f.drag({150, 150}, {150, 150}, false, 2));
  EXPECT_EQ(f.text(), before) << "a click on the body moves nothing";
  EXPECT_EQ(f.undoEntries(), 0u);

  ASSERT_TRUE(f.drag({150, 150}, {180, 190}, false, 7));
  expectBox(f.box("r1"), {130, 140, 100, 100}, "moved");
  EXPECT_EQ(f.undoEntries(), 1u);
  EXPECT_EQ(f.editor->transform().undoHistory().get()->get()->name(), "move");

  // Shift: the first step is mostly horizontal, so the whole drag stays horizontal.
  f.press({150, 150}, true);
  f.move({170, 152}, true);
  f.move({190, 200}, true);
  f.release({190, 200}, true);
  expectBox(f.box("r1"), {170, 140, 100, 100}, "shift");

  f.press({200, 200});
  f.move({300, 300});
  f.escape();
  f.release({300, 300});
  expectBox(f.box("r1"), {170, 140, 100, 100}, "escape");
  EXPECT_EQ(f.undoEntries(), 2u);
}

TEST(MoveController, SnapsMovableAxesAndAncestors) {
  {  // The left edge 4 units right of another box's right edge snaps onto it; 6 units does not.
    for (const auto& [offset, left] : std::vector<std::pair<double, double>>{{4, 100}, {6, 106}}) {
      ControllerFixture f(rect("r2", 0, 0, 100, 100) + "," + rect("r1", 200, 200, 50, 50));
      f.editor->setSnapToObjects(true);
      f.select({"r1"});
      f.drag({225, 225}, {225 - 100 + offset, 225});
      expectBox(f.box("r1"), {left, 200, 50, 50}, "snap " + std::to_string(offset));
    }
  }
  {  // The grid: the left-top corner lands on the 8-unit grid.
    ControllerFixture f(rect("r1", 0, 0, 50, 50));
    f.editor->setSnapToGrid(true);
    f.select({"r1"});
    f.drag({25, 25}, {38, 29});
    expectBox(f.box("r1"), {16, 8, 50, 50}, "grid");
  }
  {  // "horz" moves only sideways.
    ControllerFixture f(rect("r1", 0, 0, 50, 50, R"(,"movable":"horz")"));
    f.select({"r1"});
    f.drag({25, 25}, {55, 65});
    expectBox(f.box("r1"), {30, 0, 50, 50}, "horz");
  }
  {  // A child that moves with its parent moves the group.
    ControllerFixture f(
        R"({"id":"g1","type":"Group","left":0,"top":0,"width":100,"height":100,"children":[)" +
        rect("a", 0, 0, 50, 50, R"(,"movable":"parent")") + "," + rect("b", 50, 50, 50, 50) + "]}");
    f.select({"a"});
    f.drag({25, 25}, {45, 35});
    expectBox(f.box("g1"), {20, 10, 100, 100}, "group");
    expectBox(f.box("b"), {70, 60, 50, 50}, "sibling");
  }
}

TEST(MoveController, DropsIntoContainersAndOut) {
  const std::string frame =
      R"({"id":"f1","type":"Frame","containable":true,"left":300,"top":0,"width":200,"height":200,"children":[)" +
      rect("inner", 320, 20, 40, 40) + "]}";
  ControllerFixture f(rect("r1", 0, 0, 50, 50) + "," + frame);
  f.select({"r1"});
  f.drag({25, 25}, {425, 125});
  EXPECT_EQ(f.shape("r1").parentObject()->id(), "f1");
  expectBox(f.box("r1"), {400, 100, 50, 50}, "in the frame");
  f.drag({425, 125}, {725, 125});
  EXPECT_EQ(f.shape("r1").parentObject()->id(), "p1");
  f.expectFinite();

  // A frame dragged over a shape inside itself stays on the page.
  f.select({"f1"});
  f.drag({310, 190}, {340, 40});
  EXPECT_EQ(f.shape("f1").parentObject()->id(), "p1");
}

TEST(SelectionsControllers, ResizeAndMoveSeveralShapes) {
  const std::string two =
      rect("r1", 0, 0, 100, 100, R"(,"fontSize":10)") + "," + rect("r2", 200, 0, 100, 100);
  {  // The right-bottom corner of the selection keeps its ratio and scales fonts.
    ControllerFixture f(two);
    f.select({"r1", "r2"});
    ASSERT_TRUE(f.drag({300, 100}, {600, 200}));
    expectBox(f.box("r1"), {0, 0, 200, 200}, "r1");
    expectBox(f.box("r2"), {400, 0, 200, 200}, "r2");
    EXPECT_NEAR(f.shape("r1").numberField(shapeFields().fontSize), 20, 1e-9);
    EXPECT_EQ(f.undoEntries(), 1u);
    f.expectFinite();
  }
  {  // With Shift the corner resizes freely.
    ControllerFixture f(two);
    f.select({"r1", "r2"});
    ASSERT_TRUE(f.drag({300, 100}, {600, 150}, true));
    expectBox(f.box("r2"), {400, 0, 200, 150}, "r2 free");
  }
  {  // A press in either shape moves both by the total offset; a click moves nothing.
    ControllerFixture f(two);
    f.select({"r1", "r2"});
    const std::string before = f.text();
    ASSERT_TRUE(f.drag({250, 50}, {250, 50}, false, 1));
    EXPECT_EQ(f.text(), before);
    ASSERT_TRUE(f.drag({50, 50}, {80, 90}, false, 5));
    expectBox(f.box("r1"), {30, 40, 100, 100}, "r1 moved");
    expectBox(f.box("r2"), {230, 40, 100, 100}, "r2 moved");
    EXPECT_EQ(f.undoEntries(), 1u);
    EXPECT_FALSE(f.press({150, 50})) << "between the shapes is no press of the selection";
  }
  {  // Both drop into a frame only when the frame takes both.
    const std::string frames =
        R"({"id":"f1","type":"Frame","containable":true,"left":0,"top":300,"width":600,"height":300},)"
        R"({"id":"f2","type":"Frame","containable":true,"left":700,"top":300,"width":600,"height":300,"containableFilter":"#a"})";
    ControllerFixture f(rect("r1", 0, 0, 100, 100, R"(,"tags":["a"])") + "," + rect("r2", 200, 0, 100, 100) +
                        "," + frames);
    f.select({"r1", "r2"});
    f.drag({50, 50}, {50, 400});
    EXPECT_EQ(f.shape("r1").parentObject()->id(), "f1");
    EXPECT_EQ(f.shape("r2").parentObject()->id(), "f1");
    f.drag({50, 400}, {750, 400});
    EXPECT_EQ(f.shape("r1").parentObject()->id(), "p1");
    EXPECT_EQ(f.shape("r2").parentObject()->id(), "p1");
  }
  {  // A locked shape in the selection: no resize handles, and it stays where it is.
    ControllerFixture f(rect("r1", 0, 0, 100, 100) + "," +
                        rect("r2", 200, 0, 100, 100, R"(,"enable":false)"));
    f.select({"r1", "r2"});
    EXPECT_FALSE(f.press({300, 100}) && f.manipulator().draggingController->hasHandle);
    f.release({300, 100});
    f.drag({50, 50}, {60, 60});
    expectBox(f.box("r1"), {10, 10, 100, 100}, "unlocked moved");
    expectBox(f.box("r2"), {200, 0, 100, 100}, "locked stays");
  }
}

}  // namespace
}  // namespace velmo::editor_test
