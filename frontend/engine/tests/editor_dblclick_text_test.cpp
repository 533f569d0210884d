// A double-click on the canvas: on empty canvas it makes an empty text there (one "insert",
// announced through the factory's onCreate); on a shape, or with the option off, it adds nothing.
// The web view counts a double-click by where its presses were, so one with a press dragged away
// before its release is ignored altogether.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller_drag_fixture.h"
#include "document/shapes/box_kinds.h"
#include "document/shapes/connector.h"
#include "editor_tools_test_support.h"

namespace velmo::editor_test {
namespace {

TEST(DoubleClick, EmptyCanvasMakesATextThere) {
  using Gesture = std::vector<Point>;  // a primary press, its moves and its release
  struct Case {
    const char* name;
    const char* tool;               // active for each gesture ("" the select tool)
    std::vector<Gesture> gestures;  // before the double-click
    Point at;                       // where the double-click is reported
    bool allow;
    bool makesText;
    bool reported;      // onDblClick emitted
    std::size_t drawn;  // shapes the gestures made
  };
  const Case cases[] = {
      {"empty canvas", "", {}, {300, 200}, true, true, true, 0},
      {"on a shape", "", {}, {50, 50}, true, false, true, 0},
      {"option off", "", {}, {300, 200}, false, false, true, 0},
      {"two clicks in place", "", {{{300, 200}}, {{300, 200}}}, {300, 200}, true, true, true, 0},
      {"second release within the distance",
       "",
       {{{300, 200}}, {{300, 200}, {303, 204}}},
       {303, 204},
       true,
       true,
       true,
       0},
      {"second press dragged away",
       "",
       {{{300, 200}}, {{300, 200}, {520, 200}}},
       {520, 200},
       true,
       false,
       false,
       0},
      {"two rectangles from one corner",
       "Rectangle",
       {{{300, 200}, {400, 300}}, {{300, 200}, {420, 330}}},
       {420, 330},
       true,
       false,
       false,
       2},
      {"dragged, then clicked where the drag began",
       "",
       {{{300, 200}, {520, 200}}, {{300, 200}}},
       {300, 200},
       true,
       false,
       false,
       0},
      {"a drag long before two clicks in place",
       "",
       {{{300, 200}, {520, 200}}, {{300, 200}}, {{300, 200}}},
       {300, 200},
       true,
       true,
       true,
       0},
  };
  for (const Case& c : cases) {
    ToolsFixture f(rect("a", 0, 0, 100, 100),
                   [&](EditorOptions& options) { options.allowCreateTextOnCanvas = c.allow; });
    for (const Gesture& g : c.gestures) {
      // A creating tool returns to the select tool after each shape: picked again for the next.
      if (*c.tool) f.editor->activateHandler(c.tool);
      f.down(g.front().x, g.front().y);
      for (std::size_t i = 1; i < g.size(); ++i) f.move(g[i].x, g[i].y);
      f.up(g.back().x, g.back().y);
    }
    const std::size_t undoBefore = f.undoEntries();
    Page& page = *f.editor->getCurrentPage();
    ASSERT_EQ(page.children().size(), 1 + c.drawn) << c.name;
    std::vector<Shape*> created;
    const auto onCreate =
        f.editor->factory().onCreate.addListener([&](const ShapePtr& s) { created.push_back(s.get()); });
    std::vector<Shape*> clicked;
    const auto onDbl = f.editor->input().onDblClick.addListener(
        [&](const InputRouter::DblClick& d) { clicked.push_back(d.shape); });
    f.editor->input().dblClick(c.at.x, c.at.y, 0);
    if (c.makesText) {
      ASSERT_EQ(page.children().size(), 2 + c.drawn) << c.name;
      auto* text = dynamic_cast<Text*>(asShape(page.children().back().get()));
      ASSERT_NE(text, nullptr) << c.name;
      EXPECT_EQ(text->left(), c.at.x) << c.name;
      EXPECT_EQ(text->top(), c.at.y) << c.name;
      EXPECT_EQ(created, std::vector<Shape*>{text}) << c.name;
      EXPECT_EQ(f.undoEntries(), undoBefore + 1) << c.name;
      EXPECT_EQ(f.lastActionName(), "insert") << c.name;
      EXPECT_EQ(f.editor->transform().action(), nullptr) << c.name << ": no action left open";
    } else {
      EXPECT_EQ(page.children().size(), 1 + c.drawn) << c.name;
      EXPECT_TRUE(created.empty()) << c.name;
      EXPECT_EQ(f.undoEntries(), undoBefore) << c.name;
    }
    if (c.reported) {
      EXPECT_EQ(clicked, std::vector<Shape*>{c.at.x < 100 ? f.find("a") : nullptr}) << c.name;
    } else {
      EXPECT_TRUE(clicked.empty()) << c.name;
    }
  }
}

// A release the surface never heard: the next move with no button held stands for it, also for
// telling a drag from a click.
TEST(DoubleClick, ALostReleaseFarFromItsPressIsADragToo) {
  ToolsFixture f(rect("a", 0, 0, 100, 100));
  f.click(300, 200);
  f.down(300, 200);
  f.move(520, 200);
  f.move(520, 200, 0, 0);
  f.editor->input().dblClick(520, 200, 0);
  EXPECT_EQ(f.editor->getCurrentPage()->children().size(), 1u);
  EXPECT_EQ(f.undoEntries(), 0u);
}

// On a connector: an empty label anchored where the click lies along it (halfway when no segment
// is within 8 units, as on a surface of two device pixels to a layout pixel, where a connector is
// hit from 12 units away), inserted into the connector as one "insert" and announced so that its
// editor opens.
TEST(DoubleClick, AConnectorGetsALabelWhereItWasClicked) {
  struct Case {
    const char* name;
    Path path;
    double ratio;
    Point at;  // layout pixels (document units: scale 1, origin [0, 0])
    bool allow;
    double position;  // of the label; nothing made when negative
  };
  const Case cases[] = {
      {"on a straight connector", {{100, 300}, {500, 300}}, 1, {200, 302}, true, 0.25},
      {"on its second segment", {{100, 300}, {300, 300}, {300, 500}}, 1, {302, 400}, true, 0.75},
      {"10 units beside it", {{100, 300}, {500, 300}}, 2, {200, 310}, true, 0.5},
      {"option off", {{100, 300}, {500, 300}}, 1, {200, 302}, false, -1},
  };
  for (const Case& c : cases) {
    ToolsFixture f(
        pathRecord("c", c.path, "", "Connector"),
        [&](EditorOptions& options) { options.allowCreateTextOnConnector = c.allow; }, c.ratio);
    f.editor->setScale(1);
    std::vector<Shape*> created;
    const auto onCreate =
        f.editor->factory().onCreate.addListener([&](const ShapePtr& s) { created.push_back(s.get()); });
    std::vector<Shape*> clicked;
    const auto onDbl = f.editor->input().onDblClick.addListener(
        [&](const InputRouter::DblClick& d) { clicked.push_back(d.shape); });
    f.editor->input().dblClick(c.at.x, c.at.y, 0);
    Shape& connector = f.shape("c");
    EXPECT_EQ(clicked, std::vector<Shape*>{&connector}) << c.name;
    EXPECT_EQ(f.editor->getCurrentPage()->children().size(), 1u) << c.name << ": nothing on the page";
    if (c.position < 0) {
      EXPECT_TRUE(connector.children().empty()) << c.name;
      EXPECT_TRUE(created.empty()) << c.name;
      EXPECT_EQ(f.undoEntries(), 0u) << c.name;
      continue;
    }
    ASSERT_EQ(connector.children().size(), 1u) << c.name;
    auto* label = dynamic_cast<Text*>(asShape(connector.children().front().get()));
    ASSERT_NE(label, nullptr) << c.name;
    EXPECT_TRUE(label->boolField(Box::boxFields().anchored)) << c.name;
    EXPECT_DOUBLE_EQ(label->anchorPosition(), c.position) << c.name;
    EXPECT_EQ(created, std::vector<Shape*>{label}) << c.name;
    EXPECT_EQ(f.undoEntries(), 1u) << c.name;
    EXPECT_EQ(f.lastActionName(), "insert") << c.name;
    EXPECT_EQ(f.editor->transform().action(), nullptr) << c.name;
    f.editor->undo();
    EXPECT_TRUE(f.shape("c").children().empty()) << c.name << ": one undo takes it away";
  }
}

}  // namespace
}  // namespace velmo::editor_test
