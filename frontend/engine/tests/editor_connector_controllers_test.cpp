// Reconnecting a connector's ends and moving a whole connector, through a manipulator as the
// select tool drives it.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "controller_drag_fixture.h"
#include "document/shapes/connector.h"
#include "editor/controllers/connector_end_controller.h"
#include "editor/controllers/create_connector_controller.h"
#include "editor/controllers/connector_move_controller.h"

namespace velmo::editor_test {
namespace {

// r1 (100..200) and r2 (400..500) joined by c from r1's middle to r2's middle, r3 below r2, an
// open line l at y = 400 and a frame-like container box at the bottom.
std::string scene(const std::string& connectorExtra = "") {
  // The stored path runs between the facing sides, x = 200 to x = 400, while the ends are attached
  // to the shapes' middles. The extra text is put straight behind the constraints, so it has to
  // start with a comma.
  return rect("r1", 100, 100) + "," + rect("r2", 400, 100) + "," + rect("r3", 400, 250) + "," +
         pathRecord("l", {{100, 400}, {300, 400}}) + "," +
         pathRecord("c", {{200, 150}, {400, 150}},
                    R"(,"tail":"r1","head":"r2","constraints":[{"id":"adjust-route"}])" + connectorExtra,
                    "Connector");
}

// Adds the end and body controllers to the manipulator of the base fixture, which is built first
// and so is ready for the initialisers. The members are references to the added controllers. The
// connector is selected at once, so a test can press on it straight away.
struct ConnectorFixture : DragFixture {
  ConnectorEndController& ends;
  ConnectorMoveController& body;

  explicit ConnectorFixture(const std::string& children = scene())
      : DragFixture(children),
        ends(manipulator.add<ConnectorEndController>()),
        body(manipulator.add<ConnectorMoveController>()) {
    select("c");
  }
  Connector& connector() { return dynamic_cast<Connector&>(shape("c")); }
  // An empty string stands for a free end, which lets the tables write both states as plain text
  // and spares the tests a null check.
  std::string headId() { return connector().head() ? connector().head()->id() : ""; }
  std::string tailId() { return connector().tail() ? connector().tail()->id() : ""; }
};

// The ends' handles sit on the anchor points: r1's and r2's centres.
const Point kTailHandle{150, 150};
const Point kHeadHandle{450, 150};

TEST(ConnectorControllers, AClickOrADragBackOrEscapeChangesNothing) {
  struct Case {
    std::string name;
    Point press;
    std::vector<Point> moves;
    bool escape;
  };
  // Each case ends where it began, either because the pointer returns or because Escape drops the
  // gesture. The moves in between do reattach, free or shift the connector, so the cases also
  // cover taking back changes already shown during the drag.
  const std::vector<Case> cases{
      {"click on the head", kHeadHandle, {}, false},
      {"click on the tail", kTailHandle, {}, false},
      {"click on the body", {300, 150}, {}, false},
      {"head to another shape and back", kHeadHandle, {{450, 300}, kHeadHandle}, false},
      {"body away and back", {300, 150}, {{300, 260}, {300, 150}}, false},
      {"Escape after reconnecting the head", kHeadHandle, {{450, 300}}, true},
      {"Escape after freeing the tail", kTailHandle, {{150, 600}}, true},
      {"Escape after moving the body", {300, 150}, {{300, 700}}, true},
  };
  for (const Case& c : cases) {
    // A new fixture for each case keeps the undo count and the document text free of what an
    // earlier case did.
    ConnectorFixture f;
    const std::string before = f.text();
    ASSERT_TRUE(f.press("c", c.press)) << c.name;
    for (const Point& p : c.moves) f.move("c", p);
    if (c.escape) {
      f.escape("c");
    } else {
      // Releases at the last place the pointer reached. A click has no moves, so it is released
      // where it was pressed.
      f.release("c", c.moves.empty() ? c.press : c.moves.back());
    }
    // The whole document is compared, so a changed route, anchor or constraint shows even when
    // both ends name the right shapes again.
    EXPECT_EQ(f.text(), before) << c.name;
    EXPECT_EQ(f.undoEntries(), 0u) << c.name;
    EXPECT_EQ(f.headId(), "r2") << c.name;
    EXPECT_EQ(f.tailId(), "r1") << c.name;
  }
}

TEST(ConnectorControllers, ReconnectingAnEnd) {
  struct Case {
    std::string name;
    Point press;
    Point to;
    bool shift;
    std::string head, tail;  // afterwards
    Point anchor;            // of the end that moved
    std::optional<Point> freeAt;
  };
  // The distance from r1's middle (150, 150) to the pointer at (650, 190), about 501.6. Shift
  // turns the end to the nearest step but keeps this length, so the head is expected at about
  // (651.6, 150) and not at (650, 150).
  const double r = std::hypot(500, 40);
  // Anchors follow from where the pointer lands: (475, 275) in r3, which spans 400 to 500 by 250
  // to 350, gives (0.75, 0.25). On the open line, (250, 405) projects 150 of 200 units along,
  // giving 0.75 and its complement 0.25. A free end goes back to the middle anchor, and the path's
  // own end point then holds its place.
  const std::vector<Case> cases{
      {"the head onto another shape", kHeadHandle, {475, 275}, false, "r3", "r1", {0.75, 0.25}, {}},
      {"the head into empty space", kHeadHandle, {650, 160}, false, "", "r1", {0.5, 0.5}, Point{650, 160}},
      {"the head onto the tail's shape stays free",
       kHeadHandle,
       {120, 170},
       false,
       "",
       "r1",
       {0.5, 0.5},
       Point{120, 170}},
      {"the head onto an open line, at its projection",
       kHeadHandle,
       {250, 405},
       false,
       "l",
       "r1",
       {0.75, 0.25},
       {}},
      {"the tail onto another shape", kTailHandle, {475, 325}, false, "r2", "r3", {0.75, 0.75}, {}},
      // Around the other end's anchor point (r1's middle): 4.6 degrees rounds to 0.
      {"Shift: 15-degree steps around the other end",
       kHeadHandle,
       {650, 190},
       true,
       "",
       "r1",
       {0.5, 0.5},
       Point{150 + r, 150}},
  };
  for (const Case& c : cases) {
    ConnectorFixture f;
    // The one-unit step before the jump makes the target arrive as a later move of a drag already
    // under way, and the result must depend on the last position alone.
    f.drag("c", c.press, {{c.press.x + 1, c.press.y}, c.to}, c.shift);
    // Tells which end the case moved; the anchor and the free point are then read from that end.
    const bool head = c.press == kHeadHandle;
    EXPECT_EQ(f.headId(), c.head) << c.name;
    EXPECT_EQ(f.tailId(), c.tail) << c.name;
    const Point anchor = head ? f.connector().headAnchor() : f.connector().tailAnchor();
    EXPECT_NEAR(anchor.x, c.anchor.x, 1e-3) << c.name;
    EXPECT_NEAR(anchor.y, c.anchor.y, 1e-3) << c.name;
    if (c.freeAt) {
      const Point end = head ? f.pathOf("c").back() : f.pathOf("c").front();
      EXPECT_NEAR(end.x, c.freeAt->x, 0.01) << c.name;  // two decimals kept
      EXPECT_NEAR(end.y, c.freeAt->y, 0.01) << c.name;
    }
    EXPECT_EQ(f.undoEntries(), 1u) << c.name;
    EXPECT_EQ(f.lastAction(), "reconnect") << c.name;
    expectOnlyFiniteNumbers(parseJson(f.text()), c.name);
    // One undo has to bring back both ends, matching the single entry counted above.
    f.editor->undo();
    EXPECT_EQ(f.headId(), "r2") << c.name;
    EXPECT_EQ(f.tailId(), "r1") << c.name;
  }
}

TEST(ConnectorControllers, AnEndAttachedToABoxOfNoSizeHasAFiniteAnchor) {
  ConnectorFixture f(scene() + "," + rect("flat", 600, 300, 0, 0, R"(,"fillStyle":"none")"));
  // The drop is 2 units right of and 1 below a box with neither width nor height, close enough to
  // attach. The anchor is a share of the box's size, so dividing by it would put an infinity into
  // the document.
  f.drag("c", kHeadHandle, {{451, 150}, {602, 301}});
  EXPECT_EQ(f.headId(), "flat");
  expectOnlyFiniteNumbers(parseJson(f.text()));
}

// The tail sits near the top of a tall r1, the head in the middle of r2: a move down keeps the
// tail inside r1 longer than the head inside r2.
TEST(ConnectorControllers, MovingAConnectorKeepsOrLetsGoOfItsEnds) {
  struct Case {
    std::string name;
    Point by;
    std::string head, tail;
  };
  // The tail starts at y = 130 (a tenth of r1's 300) and the head at 150. Down 30 they reach 160
  // and 180, both inside. Down 100 the tail is at 230, still within r1's 100 to 400, but the head
  // at 250 is below r2's edge at 200. Down 400 both are out.
  const std::vector<Case> cases{
      {"both ends stay inside their shapes", {0, 30}, "r2", "r1"},
      {"the head leaves its shape, the tail stays", {0, 100}, "", "r1"},
      {"both leave", {0, 400}, "", ""},
  };
  for (const Case& c : cases) {
    ConnectorFixture f(
        rect("r1", 100, 100, 100, 300) + "," + rect("r2", 400, 100) + "," +
        pathRecord("c", {{200, 130}, {400, 150}},
                   R"(,"tail":"r1","tailAnchor":[0.5,0.1],"head":"r2","constraints":[{"id":"adjust-route"}])",
                   "Connector"));
    f.drag("c", {300, 140}, {{300 + c.by.x / 2, 140 + c.by.y / 2}, {300 + c.by.x, 140 + c.by.y}});
    EXPECT_EQ(f.headId(), c.head) << c.name;
    EXPECT_EQ(f.tailId(), c.tail) << c.name;
    // An anchor follows its end's new place in its shape.
    if (!c.head.empty()) {
      // The same travel is a different share of each shape: 30 units move the head's anchor by 0.3
      // in r2, which is 100 tall, but the tail's by 0.1 in r1, which is 300 tall.
      EXPECT_NEAR(f.connector().headAnchor().y, 0.5 + c.by.y / 100, 1e-3) << c.name;
    }
    if (!c.tail.empty()) {
      EXPECT_NEAR(f.connector().tailAnchor().y, 0.1 + c.by.y / 300, 1e-3) << c.name;
    }
    EXPECT_EQ(f.lastAction(), "repath") << c.name;
    expectOnlyFiniteNumbers(parseJson(f.text()), c.name);
  }
}

TEST(ConnectorControllers, AMovedFreeEndNeverAttaches) {
  ConnectorFixture f(rect("r1", 100, 100) + "," + rect("r2", 400, 100) + "," +
                     pathRecord("c", {{250, 300}, {450, 300}}, "", "Connector"));
  // Moves the line up by 150, which puts its head at (450, 150), the middle of r2. Dragging that
  // end alone would attach it there; moving the whole connector must leave it free.
  f.drag("c", {350, 300}, {{350, 250}, {350, 150}});
  EXPECT_EQ(f.headId(), "");
  EXPECT_EQ(f.tailId(), "");
  EXPECT_EQ(f.pathOf("c"), (Path{{250, 150}, {450, 150}}));
}

TEST(ConnectorControllers, MovementFollowsTheConnectorsMovable) {
  struct Case {
    std::string movable;
    Path expected;
  };
  const std::vector<Case> cases{
      {"horz", {{280, 300}, {480, 300}}},
      {"vert", {{250, 340}, {450, 340}}},
  };
  for (const Case& c : cases) {
    ConnectorFixture f(
        pathRecord("c", {{250, 300}, {450, 300}}, R"(,"movable":")" + c.movable + "\"", "Connector"));
    // The pointer travels (30, 40). "horz" keeps the 30 and "vert" the 40, and the other part is
    // dropped for both ends alike.
    f.drag("c", {350, 300}, {{380, 340}});
    EXPECT_EQ(f.pathOf("c"), c.expected) << c.movable;
  }
  ConnectorFixture fixed(pathRecord("c", {{250, 300}, {450, 300}}, R"(,"movable":"none")", "Connector"));
  // With no direction left to move in, the press itself is declined, so no drag begins.
  EXPECT_FALSE(fixed.press("c", {350, 300}));
}

TEST(ConnectorControllers, AConnectorMovesIntoTheContainerUnderThePointer) {
  ConnectorFixture f(rect("box", 100, 100, 400, 300, R"(,"containable":true)") + "," +
                     pathRecord("c", {{250, 500}, {450, 500}}, "", "Connector"));
  // The drop at (350, 300) lies inside the box, which spans 100 to 500 by 100 to 400. The
  // connector changes parent as part of the move, so the single undo below has to return it to the
  // page too.
  f.drag("c", {350, 500}, {{350, 300}});
  EXPECT_EQ(f.connector().parentObject()->id(), "box");
  f.editor->undo();
  EXPECT_EQ(f.connector().parentObject()->id(), "p1");
}

}  // namespace
}  // namespace velmo::editor_test

namespace velmo::editor_test {
namespace {

// Two controllers of one type sit on the same manipulator and differ in their position option: the
// default one has its handle below the shape, the other has "r" and its handle on the right.
struct CreateFixture : DragFixture {
  CreateConnectorController& bottom;
  CreateConnectorController& right;

  CreateFixture()
      : DragFixture(rect("r1", 100, 100) + "," + rect("r2", 400, 100)),
        bottom(manipulator.add<CreateConnectorController>()),
        right(manipulator.add<CreateConnectorController>(CreateConnectorOptions{.position = "r"})) {
    select("r1");
  }
  // Looks at the page's direct children only; a connector placed inside a container would not be
  // counted. The pointers do not own what they point to.
  std::vector<Connector*> connectors() {
    std::vector<Connector*> found;
    for (const auto& child : editor->getCurrentPage()->children()) {
      if (auto* c = dynamic_cast<Connector*>(child.get())) found.push_back(c);
    }
    return found;
  }
};

// The handles sit 16 screen pixels outside the middles of r1's bottom and right sides.
const Point kBottomHandle{150, 216};
const Point kRightHandle{216, 150};

TEST(CreateConnectorController, DrawsAConnectorOutOfTheSelectedShape) {
  CreateFixture f;
  // Presses the right handle and lets go at (425, 175) inside r2, which makes the head's anchor
  // (0.25, 0.75). The tail is attached to r1's middle, not to the side whose handle was pulled.
  f.drag("r1", kRightHandle, {{230, 150}, {425, 175}});
  ASSERT_EQ(f.connectors().size(), 1u);
  Connector& c = *f.connectors().front();
  EXPECT_EQ(c.tail()->id(), "r1");
  EXPECT_EQ(c.head()->id(), "r2");
  EXPECT_NEAR(c.headAnchor().x, 0.25, 1e-3);
  EXPECT_NEAR(c.headAnchor().y, 0.75, 1e-3);
  EXPECT_EQ(c.tailAnchor(), (Point{0.5, 0.5}));
  EXPECT_EQ(c.lineType(), "curve");
  EXPECT_EQ(f.lastAction(), "insert");
  // The connector is created and then follows the pointer, yet the user sees one step, so undoing
  // once has to remove it completely.
  EXPECT_EQ(f.undoEntries(), 1u);
  // Not selected: the source stays the selection.
  EXPECT_TRUE(f.editor->selection().isSelected(&f.shape("r1")));
  f.editor->undo();
  EXPECT_TRUE(f.connectors().empty());
}

TEST(CreateConnectorController, AFreeHeadAndTheSourceItself) {
  CreateFixture f;
  f.drag("r1", kBottomHandle, {{150, 300}, {160, 400}});
  ASSERT_EQ(f.connectors().size(), 1u);
  EXPECT_EQ(f.connectors().front()->head(), nullptr);
  EXPECT_EQ(f.pathOf(f.connectors().front()->id()).back(), (Point{160, 400}));
  CreateFixture loop;
  // Leaves the source and comes back into it at (120, 120). A new connector may have both ends on
  // one shape, whereas dragging an existing head onto the tail's shape leaves that head free.
  loop.drag("r1", kBottomHandle, {{150, 230}, {120, 120}});
  ASSERT_EQ(loop.connectors().size(), 1u);
  EXPECT_EQ(loop.connectors().front()->head()->id(), "r1");
}

TEST(CreateConnectorController, AClickOrADragBackOrEscapeLeavesNothing) {
  // Variant 0 is a plain click, 1 drags out and returns to the handle before the release, and 2
  // presses Escape while the pointer is away.
  for (const int variant : {0, 1, 2}) {
    CreateFixture f;
    const std::string before = f.text();
    ASSERT_TRUE(f.press("r1", kBottomHandle));
    if (variant >= 1) f.move("r1", {150, 300});
    if (variant == 1) f.move("r1", kBottomHandle);
    if (variant == 2) {
      f.escape("r1");
    } else {
      f.release("r1", kBottomHandle);
    }
    EXPECT_TRUE(f.connectors().empty()) << variant;
    // Comparing the full text also catches a connector that was removed from the page but left
    // some other trace in the document.
    EXPECT_EQ(f.text(), before) << variant;
    EXPECT_EQ(f.undoEntries(), 0u) << variant;
  }
}

TEST(CreateConnectorController, OnlyWhenTheOptionIsOnAndTheShapeConnectable) {
  CreateFixture f;
  f.editor->pointerDownUnselectedShape = true;
  EXPECT_FALSE(f.press("r1", kBottomHandle));
  // Cleared again so that the next refusal can come from the connectable field and not from this
  // flag.
  f.editor->pointerDownUnselectedShape = false;
  f.edit([&](Transaction& tx) { tx.assign(f.shape("r1"), "connectable", Json(false)); });
  EXPECT_FALSE(f.press("r1", kBottomHandle));

  // The options are passed when an editor is built, so this check needs a second one. The services
  // and the surface are declared before it and are therefore destroyed after it.
  test::ServicesScope services;
  FakeSurface surface;
  EditorOptions options;
  options.showCreateConnectorController = false;
  CanvasEditor editor(surface, options);
  editor.loadFromText(docJson("null", rect("r1", 100, 100)));
  editor.setScale(1);
  editor.setOrigin(0, 0);
  // Selects the shape as the fixture does, which leaves the switched-off option as the difference
  // from the presses that succeed in the tests above.
  editor.selection().select({std::static_pointer_cast<Shape>(editor.store().getPtrById("r1"))});
  // The controller is given the editor and the shape with the call, so the one from the fixture
  // can be asked about another editor.
  EXPECT_FALSE(f.bottom.active(editor, *asShape(editor.store().getById("r1"))));
}

}  // namespace
}  // namespace velmo::editor_test

namespace velmo::editor_test {
namespace {

TEST(ConnectorControllers, AFreeEndSnapsToTheGrid) {
  ConnectorFixture f;
  f.editor->setSnapToGrid(true);
  f.editor->setGridSize({10, 10});
  // The press is 2 and 3 units off the handle on purpose. The end itself goes to (651, 163) and
  // snaps to (650, 160), while snapping the pointer's place (653, 166) would give (650, 170), so
  // the two ways can be told apart.
  f.drag("c", {452, 153}, {{460, 160}, {653, 166}});
  EXPECT_EQ(f.headId(), "");
  // The end (r2's middle, 450 150) moved by the pointer's travel (201, 13), onto the grid.
  EXPECT_EQ(f.pathOf("c").back(), (Point{650, 160}));
}

}  // namespace
}  // namespace velmo::editor_test
