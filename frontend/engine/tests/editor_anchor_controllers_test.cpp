// Sliding a label along its parent and moving it about its anchor point, through a manipulator as
// the select tool drives it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller_drag_fixture.h"
#include "document/shapes/box.h"
#include "editor/controllers/anchor_position_controller.h"
#include "editor/controllers/manipulator_registry.h"
#include "editor/controllers/move_anchor_controller.h"

namespace velmo::editor_test {
namespace {

// The frame of 40 × 20 at (280, 290) has its centre at (300, 300), the middle of the connector,
// which agrees with position 0.5 and length 0. The constraint therefore has nothing to move at the
// start. extra comes last, and the case that passes "anchored" again relies on the later of two
// equal keys counting.
std::string label(const std::string& extra = "") {
  return R"({"id":"t","type":"Rectangle","left":280,"top":290,"width":40,"height":20,"anchored":true,)"
         R"("anchorPosition":0.5,"anchorAngle":0,"anchorLength":0,"constraints":[{"id":"anchor-on-parent"}])" +
         extra + "}";
}

// A connector from (100, 300) to (500, 300) carrying the label t at its middle.
std::string scene(const std::string& labelExtra = "") {
  // The record comes back as a closed object; its last brace is taken off so that the children can
  // be added, and put back at the end.
  std::string connector = pathRecord("c", {{100, 300}, {500, 300}}, "", "Connector");
  connector.pop_back();
  return connector + R"(,"children":[)" + label(labelExtra) + "]}";
}

// Members are initialized in the order declared, so the slider is added to the manipulator before
// the mover. The references point to controllers held by the manipulator in the base class, which
// outlives them.
struct AnchorFixture : DragFixture {
  AnchorPositionController& slider;
  MoveAnchorController& mover;

  explicit AnchorFixture(const std::string& children = scene())
      : DragFixture(children),
        slider(manipulator.add<AnchorPositionController>()),
        mover(manipulator.add<MoveAnchorController>()) {
    select("t");
  }
  // A cast to a reference throws if the shape is not a box, so a wrong scene fails at once.
  Box& box() { return dynamic_cast<Box&>(shape("t")); }
  Point center() { return box().getCenter(); }
  double position() { return box().anchorPosition(); }
};

// The label's centre, which is also its anchor point.
const Point kHandle{300, 300};
// 15 to the right of the centre and 6 below it: within the label's half size of 20 × 10, but away
// from the handle.
const Point kBody{315, 306};

TEST(AnchorControllers, AClickOrADragBackOrEscapeChangesNothing) {
  struct Case {
    std::string name;
    Point press;
    std::vector<Point> moves;
    bool escape;
  };
  // Both controllers go through the same three endings: a click without a move, a drag that
  // returns to its start, and Escape while away from it.
  const std::vector<Case> cases{
      {"click on the anchor handle", kHandle, {}, false},
      {"click on the body", kBody, {}, false},
      {"slide and back", kHandle, {{400, 302}, kHandle}, false},
      {"body away and back", kBody, {{315, 200}, kBody}, false},
      {"Escape after sliding", kHandle, {{400, 302}}, true},
      {"Escape after moving the body", kBody, {{315, 200}}, true},
  };
  for (const Case& c : cases) {
    AnchorFixture f;
    // Comparing the text from before and after also catches fields that the drag was not supposed
    // to touch.
    const std::string before = f.text();
    ASSERT_TRUE(f.press("t", c.press)) << c.name;
    for (const Point& p : c.moves) f.move("t", p);
    if (c.escape) {
      f.escape("t");
    } else {
      // The release happens where the pointer last was, or at the press for a click, so it adds no
      // movement of its own.
      f.release("t", c.moves.empty() ? c.press : c.moves.back());
    }
    EXPECT_EQ(f.text(), before) << c.name;
    // A drag that ends where it began must leave no entry, or an undo would appear to do nothing.
    EXPECT_EQ(f.undoEntries(), 0u) << c.name;
  }
}

TEST(AnchorControllers, SlidingFollowsTheParentWhileThePointerStaysNearIt) {
  AnchorFixture f;
  ASSERT_TRUE(f.press("t", kHandle));
  // The press lies on the handle and inside the body at once, and the slider must be the one to
  // take it.
  EXPECT_EQ(f.manipulator.draggingController, &f.slider);
  struct Step {
    Point pointer;
    double position;
    bool outOfPath;
  };
  // The position is the distance along the line over its length: (400 - 100) / 400 = 0.75 and (200
  // - 100) / 400 = 0.25. At 97 it would be below zero and is held at 0. The second step keeps the
  // position of the first, so leaving the line does not reset the label.
  const std::vector<Step> steps{
      {{400, 303}, 0.75, false},  // 3 units off the line: follows
      {{450, 320}, 0.75, true},   // 20 units off: stays
      {{200, 295}, 0.25, false},  // near again
      {{97, 301}, 0, false},      // just past the end: the end
  };
  for (const Step& s : steps) {
    f.move("t", s.pointer);
    EXPECT_DOUBLE_EQ(f.position(), s.position) << s.pointer.x;
    EXPECT_EQ(f.slider.outOfPath, s.outOfPath) << s.pointer.x;
    // The label's centre rides on the line at that position.
    EXPECT_NEAR(f.center().x, 100 + 400 * s.position, 1e-9) << s.pointer.x;
    EXPECT_NEAR(f.center().y, 300, 1e-9) << s.pointer.x;
  }
  f.release("t", {97, 301});
  // Four moves in one drag make one entry, and its undo goes back to the position before the
  // press.
  EXPECT_EQ(f.undoEntries(), 1u);
  EXPECT_EQ(f.lastAction(), "move-anchor");
  f.editor->undo();
  EXPECT_DOUBLE_EQ(f.position(), 0.5);
}

TEST(AnchorControllers, TheRegisteredManipulatorsSlideALabelFromItsHandleInsideItsBody) {
  // The label sits on its anchor point, so the handle lies inside the body the move controller owns.
  for (const char* type : {"Rectangle", "Text", "Mirror"}) {
    // The label is a rectangle in every round; what changes is the registered manipulator it is
    // given to. This checks that each of the three types has the slider and lets it go before the
    // body's mover.
    DragFixture f(scene());
    f.select("t");
    Manipulator* registered = manipulatorRegistry().get(type);
    ASSERT_NE(registered, nullptr) << type;
    ASSERT_TRUE(registered->pointerDown(*f.editor, f.shape("t"), DragFixture::at(kHandle))) << type;
    registered->pointerMove(*f.editor, f.shape("t"), DragFixture::at({400, 302}));
    registered->pointerUp(*f.editor, f.shape("t"), DragFixture::at({400, 302}));
    auto& box = dynamic_cast<Box&>(f.shape("t"));
    EXPECT_NEAR(box.anchorPosition(), 0.75, 1e-9) << type;
    // A length still at zero shows that the slider took the press; the mover would have pulled the
    // label away from its anchor.
    EXPECT_EQ(box.numberField(Box::boxFields().anchorLength), 0) << type;
  }
}

TEST(AnchorControllers, MovingTheBodyChangesAngleAndDistance) {
  struct Case {
    std::string name;
    Point by;
    double angle, length;
  };
  // The angle starts at straight up and grows clockwise: right is 90, and down and left is 180 +
  // 45 = 225. The length is the straight distance, about 42.43 for (-30, 30).
  const std::vector<Case> cases{
      {"straight up", {0, -60}, 0, 60},
      {"to the right", {50, 0}, 90, 50},
      {"down and left", {-30, 30}, 225, std::hypot(30, 30)},
  };
  for (const Case& c : cases) {
    AnchorFixture f;
    // The drag goes through a third of the way first. The result must follow from the whole
    // distance since the press; adding the moves together would give four thirds of it.
    f.drag("t", kBody, {{kBody.x + c.by.x / 3, kBody.y + c.by.y / 3}, {kBody.x + c.by.x, kBody.y + c.by.y}});
    EXPECT_NEAR(f.box().numberField(Box::boxFields().anchorAngle), c.angle, 1e-9) << c.name;
    EXPECT_NEAR(f.box().numberField(Box::boxFields().anchorLength), c.length, 1e-9) << c.name;
    // Moving the body leaves the anchor's place on the parent alone.
    EXPECT_DOUBLE_EQ(f.position(), 0.5) << c.name;
    // The constraint puts the centre where the drag took it.
    EXPECT_NEAR(f.center().x, 300 + c.by.x, 1e-9) << c.name;
    EXPECT_NEAR(f.center().y, 300 + c.by.y, 1e-9) << c.name;
    EXPECT_EQ(f.lastAction(), "move-anchor") << c.name;
  }
}

TEST(AnchorControllers, ShiftKeepsTheFirstDirection) {
  AnchorFixture f;
  // The first move of (10, 2) is mostly horizontal and fixes that direction. The second reaches
  // (80, 30), of which only the 80 counts: the centre goes to 300 + 80 = 380 and stays at 300
  // down.
  f.drag("t", kBody, {{kBody.x + 10, kBody.y + 2}, {kBody.x + 80, kBody.y + 30}}, true);
  EXPECT_NEAR(f.center().x, 380, 1e-9);
  EXPECT_NEAR(f.center().y, 300, 1e-9);
}

TEST(AnchorControllers, OnlyForABoxAnchoredOnAShape) {
  struct Case {
    std::string name;
    std::string children;
  };
  // The first two labels sit on the connector but have one property that rules them out. The other
  // two keep their anchor fields but have a page or a group as their parent, which is no path to
  // slide along.
  const std::vector<Case> cases{
      {"not anchored", scene(R"(,"anchored":false)")},
      {"not movable", scene(R"(,"movable":"none")")},
      {"on the page", label()},
      {"in a group",
       R"({"id":"g","type":"Group","left":0,"top":0,"width":600,"height":600,"children":[)" + label() + "]}"},
  };
  for (const Case& c : cases) {
    AnchorFixture f(c.children);
    // Both points are tried, so neither controller may take the press.
    EXPECT_FALSE(f.press("t", kHandle)) << c.name;
    EXPECT_FALSE(f.press("t", kBody)) << c.name;
  }
  AnchorFixture copying;
  // This label could be moved otherwise, so the refusal comes from this flag alone.
  copying.editor->duplicatedDragging = true;
  EXPECT_FALSE(copying.press("t", kBody));
}

}  // namespace
}  // namespace velmo::editor_test
