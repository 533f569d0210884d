// Moves that line up with the other boxes: a shape, a label about its anchor point and a
// connector with a free end are pulled onto the boxes' edges and centres, with the guides drawn
// while dragging. Through the registered manipulators, as the select tool drives them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller_drag_fixture.h"
#include "document/shapes/box.h"
#include "document/shapes/connector.h"
#include "editor_controller_test_support.h"
#include "snap_guides_recording.h"

namespace velmo::editor_test {
namespace {

// What the dragging controller draws for the pointer at p, before the release.
DrawnGuides drawnWhileAt(ControllerFixture& f, const Point& p) {
  f.surface.screenContext.calls.clear();
  f.manipulator().drawDragging(*f.editor, f.target(), ControllerFixture::at(p));
  return guidesIn(f.surface.screenContext.calls);
}

// A connector from (100, 300) to (500, 300) carrying the 40 x 20 label t at its middle, and the
// box r whose references are (400, 150), (500, 150), (500, 250), (400, 250) and (450, 200).
std::string labelScene() {
  std::string connector = pathRecord("c", {{100, 300}, {500, 300}}, "", "Connector");
  connector.pop_back();
  return rect("r", 400, 150) + "," + connector +
         R"(,"children":[{"id":"t","type":"Rectangle","left":280,"top":290,"width":40,"height":20,)"
         R"("anchored":true,"anchorPosition":0.5,"anchorAngle":0,"anchorLength":0,)"
         R"("constraints":[{"id":"anchor-on-parent"}]}]})";
}

// The box a (references (100, 100), (200, 100), (200, 200), (100, 200), (150, 150)) and a free
// connector from (250, 300) to (450, 340).
std::string connectorScene() {
  return rect("a", 100, 100) + "," + pathRecord("c", {{250, 300}, {450, 340}}, "", "Connector");
}

TEST(MoveGuides, ALabelLinesUpWithTheOtherBoxes) {
  struct Case {
    const char* name;
    bool objects;
    Point centre;
    DrawnGuides drawn;
  };
  // The label's box is moved by (78, -38): its right side 2 short of r's left side and its top 2
  // below r's bottom. (400, 250) is on both guides: a cross for each.
  const Case cases[] = {
      {"snapping to objects",
       true,
       {380, 260},
       {{{360, 250}, {400, 150}, {400, 250}, {400, 250}, {400, 270}, {500, 250}},
        {{{360, 250}, {500, 250}}, {{400, 150}, {400, 270}}}}},
      {"snapping off", false, {378, 262}, {}},
  };
  for (const Case& c : cases) {
    ControllerFixture f(labelScene());
    f.editor->setSnapToObjects(c.objects);
    f.select({"t"});
    // Clear of the resize handles and of the anchor's handle in its middle.
    const Point body{290, 302}, to{368, 264};
    ASSERT_TRUE(f.press(body)) << c.name;
    f.move({329, 283});
    f.move(to);
    EXPECT_EQ(drawnWhileAt(f, to), c.drawn) << c.name;
    f.release(to);
    const Point centre = f.shape("t").getCenter();
    EXPECT_NEAR(centre.x, c.centre.x, 1e-9) << c.name;
    EXPECT_NEAR(centre.y, c.centre.y, 1e-9) << c.name;
    EXPECT_EQ(f.undoEntries(), 1u) << c.name;
  }
}

TEST(MoveGuides, AConnectorLinesUpWhileAnEndIsFree) {
  struct Case {
    const char* name;
    bool objects;
    Path path;
    DrawnGuides drawn;
  };
  // Moved by (-46, -97): the left side 4 right of a's right side, the top 3 below a's bottom.
  const Case cases[] = {
      {"snapping to objects",
       true,
       {{200, 200}, {400, 240}},
       {{{100, 200}, {200, 100}, {200, 200}, {200, 200}, {200, 240}, {400, 200}},
        {{{100, 200}, {400, 200}}, {{200, 100}, {200, 240}}}}},
      {"snapping off", false, {{204, 203}, {404, 243}}, {}},
  };
  for (const Case& c : cases) {
    ControllerFixture f(connectorScene());
    f.editor->setSnapToObjects(c.objects);
    f.select({"c"});
    // A quarter of the way along (the middle holds the segment's handle).
    ASSERT_TRUE(f.press({300, 310})) << c.name;
    f.move({280, 270});
    f.move({254, 213});
    EXPECT_EQ(drawnWhileAt(f, {254, 213}), c.drawn) << c.name;
    f.release({254, 213});
    EXPECT_EQ(pointsOf(f.shape("c").toJSON().get("path")), c.path) << c.name;
  }
}

TEST(MoveGuides, AConnectorHeldByBothEndsDoesNotSnap) {
  // r1 (100..200) and r2 (400..500), the connector between their middles at y = 150; r3's top
  // edge is at y = 250, the centres' line at 150: a 3-unit move would snap back onto it.
  ControllerFixture f(rect("r1", 100, 100) + "," + rect("r2", 400, 100) + "," + rect("r3", 250, 250) + "," +
                      pathRecord("c", {{200, 150}, {400, 150}},
                                 R"(,"tail":"r1","head":"r2","constraints":[{"id":"adjust-route"}])",
                                 "Connector"));
  f.editor->setSnapToObjects(true);
  f.select({"c"});
  ASSERT_TRUE(f.press({250, 150}));
  f.move({250, 152});
  f.move({250, 153});
  EXPECT_EQ(drawnWhileAt(f, {250, 153}), DrawnGuides{});
  f.release({250, 153});
  const auto& connector = dynamic_cast<const Connector&>(f.shape("c"));
  ASSERT_NE(connector.head(), nullptr);
  EXPECT_NEAR(connector.headAnchor().y, 0.53, 1e-9);
}

TEST(MoveGuides, AShapesOwnEdgeIsNoGuide) {
  // b moved 97 left: its left side snaps onto a's right side (x = 200); its right side (x = 250)
  // meets no other box and gets no line, though two of its corners are on it.
  ControllerFixture f(rect("a", 100, 100) + "," + rect("b", 300, 300, 50, 50));
  f.editor->setSnapToObjects(true);
  f.select({"b"});
  ASSERT_TRUE(f.press({325, 325}));
  f.move({260, 325});
  f.move({228, 325});
  EXPECT_EQ(drawnWhileAt(f, {228, 325}),
            (DrawnGuides{{{200, 100}, {200, 200}, {200, 300}, {200, 350}}, {{{200, 100}, {200, 350}}}}));
  f.release({228, 325});
  EXPECT_EQ(f.box("b"), (std::vector<double>{200, 300, 50, 50}));
}

}  // namespace
}  // namespace velmo::editor_test
