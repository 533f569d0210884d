// The standard tool list, the hand tool's panning and the eraser.
#include <gtest/gtest.h>

#include "document/shapes/connector.h"
#include "editor_tools_test_support.h"
#include "engine_constants.h"

namespace velmo::editor_test {
namespace {

TEST(StandardTools, EveryEditorGetsItsOwnToolsWithTheirLocks) {
  ToolsFixture a;
  ToolsFixture b;
  // Without this, an empty tool list would let the loop below pass without comparing anything.
  ASSERT_FALSE(a.editor->tools().all().empty());
  for (std::size_t i = 0; i < a.editor->tools().all().size(); ++i) {
    // Compares the tools themselves, not their ids: a shared one would let a gesture in one editor
    // change the other.
    EXPECT_NE(a.editor->tools().all()[i], b.editor->tools().all()[i]) << "tools hold gesture state";
  }
  EXPECT_EQ(a.editor->tools().defaultHandlerId, "Select");
  EXPECT_EQ(a.tool(), "Select") << "active from the start";
  // Activating it at construction asks no frame the page could not have heard of yet.
  {
    // A separate editor on a surface of its own, so that nothing the fixtures did counts among the
    // frame requests.
    test::ServicesScope services;
    FakeSurface surface;
    CanvasEditor editor(surface, defaultEditorOptions());
    EXPECT_FALSE(editor.frameDirty());
    // The check is against this count, so it shows that the first repaint after construction still
    // gets its request through.
    const int requests = surface.frameRequests;
    editor.repaint();
    EXPECT_EQ(surface.frameRequests, requests + 1);
  }
  for (const char* id : {"Hand", "Eraser"}) {
    a.editor->activateHandler(id);
    EXPECT_EQ(a.tool(), id);
    EXPECT_TRUE(a.editor->getActiveHandlerLock()) << id << " stays active after use";
  }
}

TEST(HandTool, TheGrabbedPointStaysUnderThePointer) {
  ToolsFixture f(rect("r", 0, 0));
  f.editor->activateHandler("Hand");
  EXPECT_EQ(f.editor->getCursor(), Cursor::GRAB);
  f.editor->setScale(2);
  // Set after the zoom, so the pan starts from (0, 0) whatever the zoom did to the origin.
  f.editor->setOrigin(0, 0);
  f.down(10, 10);
  EXPECT_EQ(f.editor->getCursor(), Cursor::GRABBING);
  f.move(60, 10);
  f.move(110, 30);
  // The pointer went 100 right and 20 down in two moves. Over the zoom of 2 that is 50 and 10,
  // measured from the press and not from the last move alone.
  EXPECT_DOUBLE_EQ(f.editor->getOrigin().x, 50) << "100 screen px at zoom 2";
  EXPECT_DOUBLE_EQ(f.editor->getOrigin().y, 10);
  f.up(110, 30);
  EXPECT_EQ(f.editor->getCursor(), Cursor::GRAB);
  EXPECT_EQ(f.tool(), "Hand");
  EXPECT_EQ(f.undoEntries(), 0u) << "panning changes no document data";
  f.editor->activateHandler("Eraser");
  EXPECT_EQ(f.editor->getCursor(), Cursor::CROSSHAIR);
}

// Three rectangles in a row and a connector attached to the middle one.
const std::string kThree =
    rect("a", 0, 0, 100, 100, R"(,"opacity":0.8)") + "," + rect("b", 200, 0) + "," + rect("c", 400, 0) +
    R"(,{"id":"k","type":"Connector","path":[[250,120],[250,300]],"left":250,"top":120,)"
    R"("width":0,"height":180,"tail":"b","tailAnchor":[0.5,1]})";

TEST(EraserTool, FadesEachTouchedShapeOnceAndDeletesThemInOneAction) {
  ToolsFixture f(kThree);
  f.editor->activateHandler("Eraser");
  const std::string before = f.pageChildren();
  f.down(50, 50);
  // Counting starts after the press, which has already faded a, so two more fades are expected.
  std::size_t fades = 0;
  auto counting = f.editor->transform().onTransaction.addListener([&](const Transaction&) { ++fades; });
  // Lingering over a and passing b twice: one fade each.
  for (double x : {55.0, 60.0, 250.0, 260.0, 150.0, 250.0, 450.0, 500.0, 700.0}) f.move(x, 50);
  EXPECT_EQ(fades, 2u) << "b and c, each once (a faded at the press)";
  // The fade multiplies the shape's own opacity, 0.8 × 0.15 = 0.12, and does not replace it.
  EXPECT_DOUBLE_EQ(f.shape("a").numberField(shapeFields().opacity), 0.8 * 0.15);
  // b sets no opacity and counts as fully opaque. A second fade on the way back would have left
  // 0.0225.
  EXPECT_DOUBLE_EQ(f.shape("b").numberField(shapeFields().opacity), 0.15);
  EXPECT_EQ(f.undoEntries(), 0u) << "nothing recorded before the release";
  f.up(700, 50);
  for (const char* id : {"a", "b", "c"}) EXPECT_EQ(f.find(id), nullptr) << id;
  // The connector starts at y 120, below the drag along y 50, so it was not touched itself; it
  // just loses the shape it was attached to.
  ASSERT_NE(f.find("k"), nullptr);
  EXPECT_EQ(dynamic_cast<Connector&>(f.shape("k")).tail(), nullptr) << "the connector keeps a free end";
  EXPECT_EQ(f.undoEntries(), 1u);
  EXPECT_EQ(f.lastActionName(), "delete");
  EXPECT_EQ(f.tool(), "Eraser");
  f.editor->undo();
  // The whole page is compared as text, so the order of the shapes and the connector's attachment
  // have to come back too.
  EXPECT_EQ(f.pageChildren(), before) << "one undo brings every shape back with its opacity";
}

TEST(EraserTool, EscapeCancelAndEmptyDragsLeaveNoTrace) {
  struct Case {
    const char* name;
    std::function<void(ToolsFixture&)> end;
    std::string tool;  // active afterwards (Escape also returns to the default tool)
  };
  const Case cases[] = {
      {"Escape", [](ToolsFixture& f) { f.key("Escape"); }, "Select"},
      {"cancel", [](ToolsFixture& f) { f.editor->input().cancelGesture(); }, "Eraser"},
      {"another tool", [](ToolsFixture& f) { f.editor->activateHandler("Hand"); }, "Hand"},
  };
  for (const Case& c : cases) {
    ToolsFixture f(kThree);
    f.editor->activateHandler("Eraser");
    const std::string before = f.pageChildren();
    f.down(50, 50);
    // By now a and b are both faded and the action is open, which is the state each ending has to
    // clear up.
    f.move(250, 50);
    c.end(f);
    EXPECT_EQ(f.pageChildren(), before) << c.name << ": faded shapes get their opacity back";
    EXPECT_EQ(f.editor->transform().action(), nullptr) << c.name << ": no action left open";
    EXPECT_EQ(f.undoEntries(), 0u) << c.name;
    EXPECT_EQ(f.tool(), c.tool) << c.name;
  }
  ToolsFixture f(kThree);
  f.editor->activateHandler("Eraser");
  // The drag passes x 250 at about y 313, just below the connector's end at 300, and well below
  // the boxes.
  f.drag({{50, 300}, {150, 300}, {300, 320}});
  EXPECT_EQ(f.undoEntries(), 0u) << "a drag over nothing leaves no history entry";
  EXPECT_EQ(f.editor->transform().action(), nullptr);
}

}  // namespace
}  // namespace velmo::editor_test
