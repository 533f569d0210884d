// Resizing one shape by its handles: every handle with and without the kept ratio, flips,
// rotated shapes staying in place, which handles a shape shows, scaling fonts, padding and
// children, and degenerate sizes that must never put a non-finite number into the document.
#include <gtest/gtest.h>

#include "editor/controllers/resize_controller.h"
#include "editor_controller_test_support.h"
#include "model/coords/canvas_utils.h"

namespace velmo::editor_test {
namespace {

namespace HP = HandlePosition;

// A 100 x 60 rectangle at (100, 100); its handle points.
const std::string kRect = rect("r1", 100, 100, 100, 60);
// Pairs a handle's position name with the point where the pointer has to press to grab it.
struct HandleAt {
  std::string_view position;
  Point point;
};
// The points follow from kRect: left 100, top 100, right 100 + 100 = 200, bottom 100 + 60 = 160,
// with edge handles at the midpoints 150 and 130. Change kRect and these have to change with it.
const HandleAt kHandles[] = {
    {HP::TOP, {150, 100}},          {HP::RIGHT, {200, 130}},       {HP::BOTTOM, {150, 160}},
    {HP::LEFT, {100, 130}},         {HP::LEFT_TOP, {100, 100}},    {HP::RIGHT_TOP, {200, 100}},
    {HP::RIGHT_BOTTOM, {200, 160}}, {HP::LEFT_BOTTOM, {100, 160}},
};

// Each case gets its own fixture, so each drag starts from the untouched 100 x 60 rectangle and
// the expected boxes do not build on one another.
TEST(ResizeController, EveryHandleWithAndWithoutTheRatio) {
  // With the ratio kept, a height of 50 needs a width of 50 / 0.6 = 83.33 and a height of 70 needs
  // 70 / 0.6 = 116.67.
  const double w = 100 - 50.0 / 3, W = 100 + 50.0 / 3;  // 83.33 and 116.67: 10 / 0.6 off 100
  struct Case {
    std::string_view position;
    bool shift;
    // Left, top, width and height.
    std::vector<double> box;  // after dragging the handle by (20, 10)
  };
  // The side opposite the handle stays put: dragging the top down by 10 gives top 110 and height
  // 50, so the bottom is still 160. With the ratio kept, a side handle derives the other dimension
  // (120 * 0.6 = 72, 80 * 0.6 = 48). In the four corner cases the new height sets the width, and
  // the left corners place left at 200 minus that width to hold the right edge.
  const Case cases[] = {
      {HP::TOP, false, {100, 110, 100, 50}},
      {HP::RIGHT, false, {100, 100, 120, 60}},
      {HP::BOTTOM, false, {100, 100, 100, 70}},
      {HP::LEFT, false, {120, 100, 80, 60}},
      {HP::LEFT_TOP, false, {120, 110, 80, 50}},
      {HP::RIGHT_TOP, false, {100, 110, 120, 50}},
      {HP::RIGHT_BOTTOM, false, {100, 100, 120, 70}},
      {HP::LEFT_BOTTOM, false, {120, 100, 80, 70}},
      // Shift inverts a free rectangle's default: the ratio 0.6 is kept.
      {HP::TOP, true, {100, 110, w, 50}},
      {HP::RIGHT, true, {100, 100, 120, 72}},
      {HP::BOTTOM, true, {100, 100, W, 70}},
      {HP::LEFT, true, {120, 100, 80, 48}},
      {HP::LEFT_TOP, true, {200 - w, 110, w, 50}},
      {HP::RIGHT_TOP, true, {100, 110, w, 50}},
      {HP::RIGHT_BOTTOM, true, {100, 100, W, 70}},
      {HP::LEFT_BOTTOM, true, {200 - W, 100, W, 70}},
  };
  for (const Case& c : cases) {
    ControllerFixture f(kRect);
    f.select({"r1"});
    Point from{};
    // A position missing from kHandles would leave the press at (0, 0), so every case has to use
    // one of the listed handles.
    for (const HandleAt& h : kHandles)
      if (h.position == c.position) from = h.point;
    ASSERT_TRUE(f.drag(from, {from.x + 20, from.y + 10}, c.shift)) << c.position;
    const std::string what = std::string(c.position) + (c.shift ? " shift" : "");
    // The tolerance is needed because 50 / 3 has no exact binary value.
    expectBox(f.box("r1"), c.box, what, 1e-9);
    // The whole gesture, from press to release, has to end up as one undo entry.
    EXPECT_EQ(f.undoEntries(), 1u) << what;
    EXPECT_EQ(f.editor->transform().undoHistory().get()->get()->name(), "resize") << what;
    f.expectFinite();
  }
}

TEST(ResizeController, AClickOnAHandleChangesNothingAndEscapeRestores) {
  for (const HandleAt& h : kHandles) {
    ControllerFixture f(kRect);
    f.select({"r1"});
    // Comparing the whole text catches a change in any field, not just in the box.
    const std::string before = f.text();
    // Zero move steps: the release lands (3, 2) away from the press, and that offset alone must
    // not resize the shape.
    ASSERT_TRUE(f.drag(h.point, {h.point.x + 3, h.point.y + 2}, false, 0))
        << h.position;  // press, release elsewhere
    EXPECT_EQ(f.text(), before) << h.position;
    // The second gesture reuses the fixture, which works because the click before it left the
    // handle where it was.
    ASSERT_TRUE(f.press(h.point));
    f.move({h.point.x + 30, h.point.y + 30});
    // The move has to show in the document before Escape; otherwise the final comparison would
    // pass without anything having been restored.
    EXPECT_NE(f.text(), before) << h.position;
    f.escape();
    // The button is still down after Escape, so the late release must not apply the resize again.
    f.release({h.point.x + 30, h.point.y + 30});
    EXPECT_EQ(f.text(), before) << h.position;
    EXPECT_EQ(f.undoEntries(), 0u) << h.position;
  }
}

TEST(ResizeController, DraggingAnEdgePastTheOppositeOneFlips) {
  ControllerFixture f(kRect);
  f.select({"r1"});
  // The left edge goes from 100 to 250, beyond the fixed right edge at 200. The old right edge
  // becomes the left one and the width is 250 - 200 = 50, not -50.
  f.drag({100, 130}, {250, 130});
  expectBox(f.box("r1"), {200, 100, 50, 60}, "left past right");
}

// A shape turns about its centre, so a new width moves the pivot. If left stayed 100 while the
// width grew to 140, the centre would go from (150, 130) to (170, 130) and the left-top corner
// would shift on screen by about (5.86, -14.14). The resize has to correct the stored position for
// this.
TEST(ResizeController, ARotatedShapeKeepsItsOppositeSideOnScreen) {
  ControllerFixture f(rect("r1", 100, 100, 100, 60, R"(,"rotate":45)"));
  f.select({"r1"});
  const Canvas& canvas = f.editor->canvas();
  // Reads the shape anew on each call and maps both ends of its left side through the rotation, so
  // the two results can be compared directly.
  const auto leftSide = [&] {
    const Shape& s = f.shape("r1");
    return std::make_pair(canvasUtils::lcs2gcs(canvas, s, {s.left(), s.top()}),
                          canvasUtils::lcs2gcs(canvas, s, {s.left(), s.bottom()}));
  };
  const auto before = leftSide();
  const Shape& s = f.shape("r1");
  // The middle of the right side: 30 is half of the height 60. The pointer has to press where the
  // rotated handle is seen, not at the unrotated (200, 130).
  const Point handle = canvasUtils::lcs2ccs(canvas, s, {s.right(), s.top() + 30});
  // 40 units along the shape's own x axis, on screen.
  const Point to = geometry::move(handle, 40 * std::cos(M_PI / 4), 40 * std::sin(M_PI / 4));
  ASSERT_TRUE(f.drag(handle, to));
  const auto after = leftSide();
  // The pointer moves about 28.28 in x and in y, yet the width grows by the full 40, as the drag
  // is measured along the turned axis.
  EXPECT_NEAR(f.shape("r1").width(), 140, 1e-6);
  EXPECT_NEAR(after.first.x, before.first.x, 1e-6);
  EXPECT_NEAR(after.first.y, before.first.y, 1e-6);
  EXPECT_NEAR(after.second.x, before.second.x, 1e-6);
  EXPECT_NEAR(after.second.y, before.second.y, 1e-6);
  EXPECT_EQ(f.shape("r1").rotate(), 45);
}

// Lists the active resize handles for small shapes and for each "sizable" value. The vectors are
// compared in order, so the expected names follow the order of the manipulator's controllers.
TEST(ResizeController, WhichHandlesAShapeShows) {
  struct Case {
    std::string record;
    std::vector<std::string> positions;  // active resize handles
  };
  // A side of 12 is too short for its middle handle and for three of the corners, while "rb"
  // remains even at 12 x 12. With "none" even that one goes.
  const Case cases[] = {
      {rect("r1", 0, 0, 100, 60), {"t", "r", "b", "l", "lt", "rt", "rb", "lb"}},
      {rect("r1", 0, 0, 12, 40), {"r", "l", "rb"}},
      {rect("r1", 0, 0, 40, 12), {"t", "b", "rb"}},
      {rect("r1", 0, 0, 12, 12), {"rb"}},
      {rect("r1", 0, 0, 100, 60, R"(,"sizable":"none")"), {}},
      {rect("r1", 0, 0, 100, 60, R"(,"sizable":"horz")"), {"r", "l"}},
      {rect("r1", 0, 0, 100, 60, R"(,"sizable":"ratio")"), {"lt", "rt", "rb", "lb"}},
  };
  for (const Case& c : cases) {
    ControllerFixture f(c.record);
    f.select({"r1"});
    std::vector<std::string> shown;
    for (const auto& controller : f.manipulator().controllers) {
      // Controllers of other kinds give null here and are left out of the list.
      auto* resize = dynamic_cast<ResizeController*>(controller.get());
      if (resize && resize->active(*f.editor, f.shape("r1"))) shown.push_back(resize->options.position);
    }
    EXPECT_EQ(shown, c.positions) << c.record;
    // A press that only selected the shape grabs no handle.
    f.editor->pointerDownUnselectedShape = true;
    // This sweep covers every controller with a handle, not only the resizing ones.
    for (const auto& controller : f.manipulator().controllers) {
      if (controller->hasHandle) {
        EXPECT_FALSE(controller->active(*f.editor, f.shape("r1"))) << c.record;
      }
    }
  }
}

TEST(ResizeController, RatioShapesTextsAndGroups) {
  {  // An image keeps its proportions by default, Shift frees it.
    ControllerFixture f(
        R"({"id":"i1","type":"Image","sizable":"ratio","left":0,"top":0,"width":100,"height":50})");
    f.select({"i1"});
    // The pointer moves only sideways, yet the height follows: 120 * 50 / 100 = 60.
    f.drag({100, 50}, {120, 50});
    expectBox(f.box("i1"), {0, 0, 120, 60}, "image");
    // The second drag starts at (120, 60), the corner that the first one left behind.
    f.drag({120, 60}, {140, 60}, true);
    expectBox(f.box("i1"), {0, 0, 140, 60}, "image with shift");
  }
  {  // A text's corner scales its font and padding; its side turns wrapping on.
    ControllerFixture f(
        R"({"id":"t1","type":"Text","left":0,"top":0,"width":100,"height":40,"fontSize":20,"padding":[2,4,2,4],"wordWrap":false})");
    f.select({"t1"});
    // The height is read back instead of assumed to be 40, so that the press hits the corner the
    // shape really has.
    const double h = f.shape("t1").height();
    // Both dimensions grow by 1.5, which takes the font from 20 to 30 and the side padding from 4
    // to 6.
    f.drag({100, h}, {150, h * 1.5});
    EXPECT_NEAR(f.shape("t1").numberField(shapeFields().fontSize), 30, 1e-9);
    const Json padding = f.shape("t1").toJSON().get("padding");
    EXPECT_NEAR(padding.at(1).asNumber(), 6, 1e-9);
    // The corner must not turn wrapping on; a field that is absent passes as well as one that is
    // false.
    EXPECT_FALSE(f.shape("t1").toJSON().get("wordWrap").isBool() &&
                 f.shape("t1").toJSON().get("wordWrap").asBool());
    const Shape& t = f.shape("t1");
    f.drag({t.right(), t.top() + t.height() / 2}, {t.right() + 30, t.top() + t.height() / 2});
    EXPECT_TRUE(f.shape("t1").toJSON().get("wordWrap").asBool());
    f.expectFinite();
  }
  {  // A group's corner scales and moves its children, and their fonts.
    ControllerFixture f(
        R"({"id":"g1","type":"Group","left":0,"top":0,"width":100,"height":100,"children":[)" +
        rect("a", 0, 0, 50, 50, R"(,"fontSize":10)") + "," + rect("b", 50, 50, 50, 50) + "]}");
    f.select({"g1"});
    // Scales by 2 about the fixed left-top corner: child b goes from (50, 50) to (100, 100) and
    // the font of child a from 10 to 20.
    f.drag({100, 100}, {200, 200});
    expectBox(f.box("g1"), {0, 0, 200, 200}, "group");
    expectBox(f.box("a"), {0, 0, 100, 100}, "child a");
    expectBox(f.box("b"), {100, 100, 100, 100}, "child b");
    EXPECT_NEAR(f.shape("a").numberField(shapeFields().fontSize), 20, 1e-9);
  }
}

TEST(ResizeController, DegenerateSizesStayFinite) {
  struct Case {
    std::string record;
    // Only the difference between the two points is used; the press itself is made at the shape's
    // real corner.
    Point from, to;
    bool shift;
  };
  // A straight horizontal stroke (height 0) and a vertical one (width 0), with and without the
  // ratio; a text corner dragged through zero width.
  const Case cases[] = {
      {R"({"id":"s","type":"Freehand","pathEditable":false,"left":0,"top":50,"width":100,"height":0,"path":[[0,50],[50,50],[100,50]]})",
       {100, 50},
       {150, 80},
       false},
      {R"({"id":"s","type":"Freehand","pathEditable":false,"left":0,"top":50,"width":100,"height":0,"path":[[0,50],[50,50],[100,50]]})",
       {100, 50},
       {150, 80},
       true},
      {R"({"id":"s","type":"Freehand","pathEditable":false,"left":50,"top":0,"width":0,"height":100,"path":[[50,0],[50,50],[50,100]]})",
       {50, 100},
       {90, 140},
       true},
      {R"({"id":"s","type":"Text","left":0,"top":0,"width":100,"height":40,"fontSize":20,"padding":4})",
       {100, 40},
       {0, 0},
       false},
  };
  for (const Case& c : cases) {
    ControllerFixture f(c.record);
    f.select({"s"});
    const double fontBefore = f.shape("s").numberField(shapeFields().fontSize);
    // Handles sit on the enclosure: take the right-bottom one.
    const Shape& s = f.shape("s");
    // A copy, since s follows the live shape while the last move has to return to the original
    // corner.
    const Point rb{s.right(), s.bottom()};
    ASSERT_TRUE(f.press(rb, c.shift)) << c.record;
    // Without this check a drag that merely moved the shape could pass the finite-number checks
    // below.
    ASSERT_TRUE(dynamic_cast<ResizeController*>(f.manipulator().draggingController)) << c.record;
    // Goes halfway first, so the text case passes through half its size before it reaches zero.
    f.move({rb.x + (c.to.x - c.from.x) / 2, rb.y + (c.to.y - c.from.y) / 2}, c.shift);
    f.move({rb.x + c.to.x - c.from.x, rb.y + c.to.y - c.from.y}, c.shift);
    f.expectFinite();
    // Scaling by a width of zero would make the font 0; it has to stay positive even there.
    EXPECT_GT(f.shape("s").numberField(shapeFields().fontSize), 0) << c.record;
    f.move(rb, c.shift);  // and back: the font comes back too
    f.release(rb, c.shift);
    // Holds only if the scale is taken from the start of the gesture. A font scaled on from the
    // tiny value of the step before could not be relied on to return to 20.
    EXPECT_NEAR(f.shape("s").numberField(shapeFields().fontSize), fontBefore, 1e-9) << c.record;
    f.expectFinite();
  }
}

}  // namespace
}  // namespace velmo::editor_test
