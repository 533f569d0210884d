// The select tool: clicks, Shift-clicks, the rubber band, Escape and the right button.
#include <gtest/gtest.h>

#include "editor_tools_test_support.h"

namespace velmo::editor_test {
namespace {

using Ids = std::vector<std::string>;

Ids selected(ToolsFixture& f) { return idsOf(f.editor->selection().getShapes()); }

// Three rectangles side by side, a group of two and a frame holding one rectangle.
const std::string kScene =
    rect("a", 0, 0) + "," + rect("b", 200, 0) + "," + rect("c", 400, 0) +
    R"(,{"id":"g","type":"Group","left":0,"top":300,"width":300,"height":100,"children":[)" +
    rect("g1", 0, 300) + "," + rect("g2", 200, 300) + "]}" +
    R"(,{"id":"f","type":"Frame","left":500,"top":300,"width":200,"height":200,"children":[)" +
    rect("f1", 550, 350) + "]}" + "," + rect("locked", 800, 0, 100, 100, R"(,"enable":false)") + "," +
    rect("hidden", 800, 200, 100, 100, R"(,"visible":false)");

TEST(SelectTool, ClicksAndShiftClicks) {
  struct Step {
    Point at;
    unsigned modifiers;
    Ids after;
  };
  const Step steps[] = {
      {{50, 50}, 0, {"a"}},
      {{250, 50}, 0, {"b"}},
      {{450, 50}, kShift, {"b", "c"}},  // Shift adds
      {{250, 50}, kShift, {"c"}},       // Shift on a selected shape removes it at the release
      {{50, 350}, 0, {"g"}},            // a group is hit as a whole
      {{575, 375}, 0, {"f1"}},          // a frame's children one by one
      {{680, 480}, 0, {"f"}},           // clear of f1 and of its handles
      {{850, 50}, 0, {}},               // a locked shape lets the click through to the canvas
      {{150, 150}, kShift, {}},         // Shift on empty canvas keeps the selection (empty)
      {{50, 50}, 0, {"a"}},
      {{150, 150}, kShift, {"a"}},
      {{150, 150}, 0, {}},  // a plain click on empty canvas clears it
  };
  ToolsFixture f(kScene);
  ASSERT_EQ(f.tool(), "Select");
  for (const Step& step : steps) {
    f.click(step.at.x, step.at.y, step.modifiers);
    EXPECT_EQ(selected(f), step.after) << "click at " << step.at.x << ", " << step.at.y;
  }
  EXPECT_EQ(f.undoEntries(), 0u) << "selecting is not an edit";
}

TEST(SelectTool, RubberBand) {
  struct Case {
    const char* name;
    Point from, to;
    unsigned modifiers;
    Ids before;
    Ids after;
  };
  const Case cases[] = {
      {"touching a and b", {-10, -10}, {210, 20}, 0, {"c"}, {"b", "a"}},
      {"Shift adds", {390, -10}, {410, 20}, kShift, {"a"}, {"a", "c"}},
      {"a group as a whole", {-10, 290}, {20, 320}, 0, {}, {"g"}},
      {"part of a frame: its child only", {560, 560}, {620, 340}, 0, {}, {"f1"}},
      {"the whole frame", {490, 290}, {710, 510}, 0, {}, {"f", "f1"}},
      {"locked and hidden shapes are left out", {790, -10}, {910, 310}, 0, {"a"}, {}},
      {"drawn up-left", {310, 110}, {-10, -10}, 0, {}, {"b", "a"}},
  };
  for (const Case& c : cases) {
    ToolsFixture f(kScene);
    ShapeList before;
    for (const std::string& id : c.before) before.push_back(f.ptr(id));
    f.editor->selection().select(before);
    std::vector<std::string> events;
    auto start = f.editor->onDragStart.addListener([&](const ControllerDragEvent& e) {
      events.push_back("start " + std::to_string(int(e.dragPoint.x)) + (e.controller ? " controller" : ""));
    });
    auto end = f.editor->onDragEnd.addListener(
        [&](const ControllerDragEvent& e) { events.push_back("end " + std::to_string(int(e.dragPoint.x))); });
    f.drag({c.from, {(c.from.x + c.to.x) / 2, (c.from.y + c.to.y) / 2}, c.to}, c.modifiers);
    EXPECT_EQ(selected(f), c.after) << c.name;
    EXPECT_EQ(events, (Ids{"start " + std::to_string(int(c.from.x)), "end " + std::to_string(int(c.to.x))}))
        << c.name;
    EXPECT_FALSE(f.editor->getActiveHandler()->dragging) << c.name;
  }
}

TEST(SelectTool, EscapeEndsTheBandWithoutSelectingAndClearsTheSelection) {
  ToolsFixture f(kScene);
  f.click(50, 50);
  f.down(150, 150, kShift);
  f.move(450, 50, kShift);
  f.key("Escape");
  EXPECT_EQ(selected(f), Ids{});
  f.up(450, 50, kShift);
  EXPECT_EQ(selected(f), Ids{}) << "the release after Escape selects nothing";
}

TEST(SelectTool, TheRightButtonSelectsHiddenAndLockedShapesForTheirMenu) {
  ToolsFixture f(kScene);
  for (const char* id : {"locked", "hidden"}) {
    const Shape& shape = f.shape(id);
    f.down(shape.left() + 50, shape.top() + 50, 0, 2);
    f.up(shape.left() + 50, shape.top() + 50, 0, 2);
    EXPECT_EQ(selected(f), Ids{id});
  }
  f.click(50, 50);
  f.down(50, 50, 0, 2);
  f.up(50, 50, 0, 2);
  EXPECT_EQ(selected(f), Ids{"a"}) << "a selected shape stays selected";
}

}  // namespace
}  // namespace velmo::editor_test
