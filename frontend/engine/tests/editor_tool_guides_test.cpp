// The snapping guides the creating tools draw over the page before the press and while dragging.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_tools_test_support.h"
#include "snap_guides_recording.h"

namespace velmo::editor_test {
namespace {

// The box "a" gives the references (100, 100), (200, 100), (200, 200), (100, 200) and (150, 150).
const std::string kGuidesScene = rect("a", 100, 100);

DrawnGuides frame(ToolsFixture& f) {
  f.surface.screenContext.calls.clear();
  f.editor->repaint(false);
  f.editor->flush();
  return guidesIn(f.surface.screenContext.calls);
}

TEST(ToolGuides, WhatTheCreatingToolsDraw) {
  struct Case {
    const char* name;
    const char* tool;
    bool objects, grid;
    std::vector<Point> points;  // a press first when pressed, then moves (hover moves without)
    bool pressed;
    DrawnGuides drawn;
  };
  // x snapped to 200 at the hover point (200, 250): a cross on it and on a's corners below it.
  const DrawnGuides hoverX{{{200, 100}, {200, 200}, {200, 250}}, {{{200, 100}, {200, 250}}}};
  // The drag from (300, 100) to (400, 200), its y snapped to a's bottom: every corner on that line.
  const DrawnGuides dragY{{{100, 200}, {200, 200}, {300, 200}, {400, 200}}, {{{100, 200}, {400, 200}}}};
  const Case cases[] = {
      {"rectangle hover near a's right edge", "Rectangle", true, false, {{203, 250}}, false, hoverX},
      {"text hover", "Text", true, false, {{203, 250}}, false, hoverX},
      {"x to a's left side 3 away, y to the grid: only x is drawn",
       "Ellipse",
       true,
       true,
       {{103, 141}},
       false,
       {{{100, 100}, {100, 144}, {100, 200}}, {{{100, 100}, {100, 200}}}}},
      {"onto a's corner both ways",
       "Rectangle",
       true,
       false,
       {{202, 197}},
       false,
       {{{100, 200}, {200, 100}, {200, 200}, {200, 200}},
        {{{100, 200}, {200, 200}}, {{200, 100}, {200, 200}}}}},
      {"snapping off", "Rectangle", false, false, {{203, 250}}, false, {}},
      {"grid only draws nothing", "Rectangle", false, true, {{203, 250}}, false, {}},
      {"nothing near", "Rectangle", true, false, {{400, 400}}, false, {}},
      {"rectangle drag", "Rectangle", true, false, {{300, 97}, {350, 150}, {400, 203}}, true, dragY},
      {"frame drag", "Frame", true, false, {{300, 97}, {350, 150}, {400, 203}}, true, dragY},
      {"mirror drag", "Mirror", true, false, {{300, 97}, {350, 150}, {400, 203}}, true, dragY},
      {"icon drag", "Icon", true, false, {{300, 97}, {350, 150}, {400, 203}}, true, dragY},
      {"embed drag", "Embed", true, false, {{300, 97}, {350, 150}, {400, 203}}, true, dragY},
      {"the last move decides: away from every line",
       "Rectangle",
       true,
       false,
       {{300, 97}, {400, 203}, {450, 260}},
       true,
       {}},
      // Connectors and lines snap to the grid only: no guides.
      {"connector hover", "Connector", true, true, {{203, 250}}, false, {}},
      {"connector drag", "Connector", true, true, {{300, 97}, {400, 203}}, true, {}},
      {"line hover", "Line", true, true, {{203, 250}}, false, {}},
      {"line drag", "Line", true, true, {{300, 97}, {400, 203}}, true, {}},
  };
  for (const Case& c : cases) {
    ToolsFixture f(kGuidesScene);
    f.editor->setSnapToObjects(c.objects);
    f.editor->setSnapToGrid(c.grid);
    f.editor->activateHandler(c.tool);
    for (std::size_t i = 0; i < c.points.size(); ++i) {
      const Point& p = c.points[i];
      if (c.pressed && i == 0) {
        f.down(p.x, p.y);
      } else {
        f.move(p.x, p.y, 0, c.pressed ? 1 : 0);
      }
    }
    EXPECT_EQ(frame(f), c.drawn) << c.name;
  }
}

TEST(ToolGuides, TheGuidesGoWithTheGesture) {
  ToolsFixture f(kGuidesScene);
  f.editor->setSnapToObjects(true);
  f.editor->activateHandler("Rectangle");
  f.editor->setActiveHandlerLock(true);
  f.move(203, 250, 0, 0);
  ASSERT_FALSE(frame(f).crosses.empty());
  // A finished drag leaves no guides behind until the pointer snaps again.
  f.drag({{300, 97}, {400, 203}});
  EXPECT_EQ(f.tool(), "Rectangle");
  EXPECT_EQ(frame(f), DrawnGuides{});
  // The new rectangle is a reference too once the action is done.
  f.move(403, 450, 0, 0);
  EXPECT_EQ(frame(f), (DrawnGuides{{{400, 100}, {400, 200}, {400, 450}}, {{{400, 100}, {400, 450}}}}));
  // Escape mid-drag: nothing is drawn after it either.
  f.down(300, 97);
  f.move(400, 203);
  f.key("Escape");
  EXPECT_EQ(frame(f), DrawnGuides{});
}

}  // namespace
}  // namespace velmo::editor_test
