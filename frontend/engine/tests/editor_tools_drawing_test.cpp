// The shape-creating tools: what each gesture leaves in the document and in the history.
#include <gtest/gtest.h>

#include <cmath>

#include "core/json_write.h"
#include "document/edit/macros.h"
#include "model/store/edit_action.h"
#include "document/shapes/connector.h"
#include "document/shapes/path_shape.h"
#include "editor/tools/image_factory_handler.h"
#include "editor_tools_test_support.h"

namespace velmo::editor_test {
namespace {

// The shape the last action added to the page (the page's last child).
Shape* newest(ToolsFixture& f) {
  Page* page = f.editor->getCurrentPage();
  // A null result is how the tests see that nothing was created, which holds when the page started
  // empty. With shapes already there, the last of them would come back instead.
  if (!page || page->children().empty()) return nullptr;
  return asShape(page->children().back().get());
}

// The cast is to a reference, so a shape of another class throws std::bad_cast and fails the test
// instead of giving a null pointer.
Path pathOf(Shape& shape) { return dynamic_cast<PathShape&>(shape).path(); }

struct Box {
  double left, top, width, height;
  // Exact comparison of doubles is fine here, since the boxes compared come from small whole or
  // half coordinates.
  bool operator==(const Box&) const = default;
};
Box boxOf(const Shape& s) { return {s.left(), s.top(), s.width(), s.height()}; }
// Lets a failed comparison print as, say, [100, 100, 40 x 10] instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "[" << b.left << ", " << b.top << ", " << b.width << " x " << b.height << "]";
}

TEST(BoxTools, DragsClicksAndShift) {
  struct Case {
    const char* tool;
    std::vector<Point> points;  // press, moves, release
    unsigned modifiers;
    const char* type;  // empty: nothing is created
    Box box;
  };
  // With Shift the longer side wins: from (100, 100) to (60, 90) the sides are 40 and 10, so the
  // box becomes 40 by 40 and grows up-left to (60, 60). The Mirror and Icon rows hold Shift as
  // well and keep their unequal sides, so the squaring does not apply to them.
  const Case cases[] = {
      {"Rectangle", {{100, 100}, {120, 105}, {140, 110}}, 0, "Rectangle", {100, 100, 40, 10}},
      // Shift squares it in the drag direction, up-left too.
      {"Rectangle", {{100, 100}, {140, 110}}, kShift, "Rectangle", {100, 100, 40, 40}},
      {"Rectangle", {{100, 100}, {60, 90}}, kShift, "Rectangle", {60, 60, 40, 40}},
      {"Ellipse", {{100, 100}, {60, 130}}, kShift, "Ellipse", {60, 100, 40, 40}},
      {"Frame", {{10, 20}, {110, 70}}, 0, "Frame", {10, 20, 100, 50}},
      {"Mirror", {{10, 20}, {110, 70}}, kShift, "Mirror", {10, 20, 100, 50}},
      {"Icon", {{10, 20}, {40, 30}}, kShift, "Icon", {10, 20, 30, 10}},
      // A flat shape is kept; one under 2 both ways is not.
      {"Rectangle", {{100, 100}, {150, 101}}, 0, "Rectangle", {100, 100, 50, 1}},
      {"Rectangle", {{100, 100}, {101, 101}}, 0, "", {}},
      // Clicks: nothing for rectangles, ellipses and icons; 100 × 100 frames, mirrors and embeds.
      {"Rectangle", {{50, 60}, {50, 60}}, 0, "", {}},
      {"Ellipse", {{50, 60}, {50, 60}}, 0, "", {}},
      {"Icon", {{50, 60}, {50, 60}}, 0, "", {}},
      {"Frame", {{50, 60}, {50, 60}}, 0, "Frame", {50, 60, 100, 100}},
      {"Mirror", {{50, 60}, {50, 60}}, 0, "Mirror", {50, 60, 100, 100}},
      {"Embed", {{50, 60}, {50, 60}}, 0, "Embed", {50, 60, 100, 100}},
      {"Embed", {{50, 60}, {20, 160}}, 0, "Embed", {20, 60, 30, 100}},
  };
  for (const Case& c : cases) {
    // Tool names repeat in the table, so the row index, taken from the element's address, is added
    // to tell failures apart.
    const std::string name = std::string(c.tool) + " " + std::to_string(&c - cases);
    ToolsFixture f;
    int created = 0;
    auto listening = f.editor->factory().onCreate.addListener([&](const ShapePtr&) { ++created; });
    f.editor->activateHandler(c.tool);
    f.down(c.points.front().x, c.points.front().y, c.modifiers);
    // The last point gets a move as well as the release, so even a click row sends one move that
    // goes nowhere.
    for (std::size_t i = 1; i < c.points.size(); ++i) f.move(c.points[i].x, c.points[i].y, c.modifiers);
    f.up(c.points.back().x, c.points.back().y, c.modifiers);
    // An action still open here would take in the edits of the next gesture.
    EXPECT_EQ(f.editor->transform().action(), nullptr) << name;
    EXPECT_EQ(f.tool(), "Select") << name << ": an unlocked tool hands back";
    // An empty type is a string whose first character is the terminator. These rows stop at the
    // continue, before the shape is dereferenced.
    if (!*c.type) {
      EXPECT_EQ(newest(f), nullptr) << name;
      EXPECT_EQ(f.undoEntries(), 0u) << name << ": nothing in the history";
      EXPECT_EQ(created, 0) << name;
      continue;
    }
    Shape* shape = newest(f);
    ASSERT_NE(shape, nullptr) << name;
    EXPECT_EQ(shape->type(), c.type) << name;
    EXPECT_EQ(boxOf(*shape), c.box) << name;
    EXPECT_EQ(f.undoEntries(), 1u) << name;
    EXPECT_EQ(f.lastActionName(), "insert") << name;
    // One notification for the whole gesture, not one per move.
    EXPECT_EQ(created, 1) << name;
    EXPECT_FALSE(f.editor->selection().isSelected(shape)) << name << ": a new shape is not selected";
    f.editor->undo();
    // The page was empty before the gesture, so a null result means the shape itself is gone and
    // not just its last resize.
    EXPECT_EQ(newest(f), nullptr) << name << ": one undo removes it whole";
  }
}

TEST(FrameTool, TakesInTheTopLevelShapesWhollyInsideInPageOrder) {
  ToolsFixture f(rect("b", 60, 60, 20, 20) + "," + rect("a", 20, 20, 20, 20) + "," +
                 rect("part", 90, 90, 50, 50));
  f.editor->activateHandler("Frame");
  // The frame spans 10 to 100 both ways. The boxes b (60 to 80) and a (20 to 40) fit inside; part
  // runs from 90 to 140 and sticks out.
  f.drag({{10, 10}, {60, 50}, {100, 100}});
  Shape* frame = newest(f);
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(frame->type(), "Frame");
  std::vector<std::string> children;
  for (const ObjPtr& child : frame->children()) children.push_back(child->id());
  // b comes first because it is first on the page, although a lies nearer to where the drag began.
  EXPECT_EQ(children, (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(f.shape("part").parentObject(), f.editor->getCurrentPage()) << "only partly inside";
  EXPECT_EQ(f.undoEntries(), 1u);
  f.editor->undo();
  // Taking in the children belongs to the same action as the insertion, so the one undo also hands
  // them back to the page.
  EXPECT_EQ(f.shape("a").parentObject(), f.editor->getCurrentPage());
  EXPECT_EQ(f.find(frame->id()), nullptr);
}

TEST(TextTool, MakesItsTextOnThePressAndAnnouncesIt) {
  ToolsFixture f;
  std::vector<std::string> created;
  auto listening =
      f.editor->factory().onCreate.addListener([&](const ShapePtr& s) { created.push_back(s->id()); });
  f.editor->activateHandler("Text");
  f.down(40, 50);
  Shape* text = newest(f);
  // Checked before any move or release, so the text cannot owe its existence to either.
  ASSERT_NE(text, nullptr) << "created at the press";
  EXPECT_EQ(text->type(), "Text");
  EXPECT_EQ(created, (std::vector<std::string>{text->id()}));
  // The press point becomes the top left corner, and the later drag to (140, 150) is not used for
  // a size.
  EXPECT_EQ((Point{text->left(), text->top()}), (Point{40, 50}));
  f.move(140, 150);
  f.up(140, 150);
  EXPECT_EQ(f.editor->getCurrentPage()->children().size(), 1u) << "the drag creates nothing more";
  EXPECT_EQ(f.undoEntries(), 1u);
  EXPECT_EQ(f.tool(), "Select");
}

TEST(LineTool, DragClickByClickAndClosing) {
  struct Case {
    const char* name;
    std::function<void(ToolsFixture&)> draw;
    Path path;  // empty: no line
  };
  // The move without buttons puts the pointer in place first, as a real mouse would arrive, so the
  // line's loose end follows it before the click fixes it.
  const auto click = [](ToolsFixture& f, double x, double y) {
    f.move(x, y, 0, 0);
    f.click(x, y);
  };
  const Case cases[] = {
      {"drag",
       [](ToolsFixture& f) {
         f.drag({{10, 10}, {50, 30}, {100, 40}});
       },
       {{10, 10}, {100, 40}}},
      {"clicks then a double-click",
       [&](ToolsFixture& f) {
         click(f, 10, 10);
         click(f, 100, 10);
         click(f, 100, 100);
         click(f, 10, 100);
         // The second click on the same spot ends the line and adds no point: five clicks leave
         // four points.
         click(f, 10, 100);
       },
       {{10, 10}, {100, 10}, {100, 100}, {10, 100}}},
      {"Enter after three clicks",
       [&](ToolsFixture& f) {
         click(f, 10, 10);
         click(f, 100, 10);
         click(f, 100, 100);
         // Leaves the loose end at (200, 200) when Enter comes. It was not fixed by a click, so
         // the finished path stops at (100, 100).
         f.move(200, 200, 0, 0);
         f.key("Enter");
       },
       {{10, 10}, {100, 10}, {100, 100}}},
      {"a click near the first point closes it",
       [&](ToolsFixture& f) {
         click(f, 10, 10);
         click(f, 100, 10);
         click(f, 100, 100);
         // (13, 12) is about 3.6 from the first point. The path ends exactly on (10, 10), not
         // where the click was, so the outline has no gap.
         click(f, 13, 12);
       },
       {{10, 10}, {100, 10}, {100, 100}, {10, 10}}},
      {"Shift keeps 15-degree steps",
       [](ToolsFixture& f) {
         // The drag's angle is about 1.1 degrees, which rounds to 0. The length is kept, so the
         // end lies at hypot(100, 2), about 100.02, and not at 100.
         f.drag({{0, 0}, {100, 2}}, kShift);
       },
       {{0, 0}, {std::hypot(100, 2), 0}}},
      {"Escape during a drag keeps a single point: nothing",
       [](ToolsFixture& f) {
         f.down(10, 10);
         f.move(60, 60);
         // The press fixed one point and the second was still loose. A line needs two, so the
         // gesture leaves neither a shape nor a history entry.
         f.key("Escape");
       },
       {}},
      {"a single click then Escape",
       [&](ToolsFixture& f) {
         click(f, 10, 10);
         f.key("Escape");
       },
       {}},
  };
  for (const Case& c : cases) {
    ToolsFixture f;
    f.editor->activateHandler("Line");
    c.draw(f);
    EXPECT_EQ(f.editor->transform().action(), nullptr) << c.name;
    EXPECT_EQ(f.tool(), "Select") << c.name;
    Shape* line = newest(f);
    if (c.path.empty()) {
      EXPECT_EQ(line, nullptr) << c.name;
      EXPECT_EQ(f.undoEntries(), 0u) << c.name;
      continue;
    }
    ASSERT_NE(line, nullptr) << c.name;
    EXPECT_EQ(line->type(), "Line") << c.name;
    const Path path = pathOf(*line);
    // Has to stop the test on a mismatch, because the loop below indexes both paths by the size of
    // one.
    ASSERT_EQ(path.size(), c.path.size()) << c.name;
    for (std::size_t i = 0; i < path.size(); ++i) {
      // A tolerance is needed because the Shift row goes through angle arithmetic.
      EXPECT_NEAR(path[i].x, c.path[i].x, 1e-9) << c.name << " point " << i;
      EXPECT_NEAR(path[i].y, c.path[i].y, 1e-9) << c.name << " point " << i;
    }
    EXPECT_EQ(f.undoEntries(), 1u) << c.name;
  }
}

TEST(StrokeTools, FreehandClosesHighlighterStaysAndTheHistoryStaysSmall) {
  {
    ToolsFixture f;
    f.editor->activateHandler("Freehand");
    // The release point (104, 103) is 5 away from the start, near enough for the freehand stroke
    // to replace it with the start point itself.
    f.drag({{100, 100}, {200, 100}, {200, 200}, {104, 103}});
    Shape* stroke = newest(f);
    ASSERT_NE(stroke, nullptr);
    EXPECT_EQ(stroke->type(), "Freehand");
    EXPECT_EQ(pathOf(*stroke), (Path{{100, 100}, {200, 100}, {200, 200}, {100, 100}})) << "ends on its start";
    EXPECT_EQ(f.tool(), "Freehand") << "stays active";
  }
  {
    ToolsFixture f;
    f.editor->activateHandler("Highlighter");
    f.drag({{100, 100}, {200, 100}, {104, 103}});
    Shape* stroke = newest(f);
    ASSERT_NE(stroke, nullptr);
    EXPECT_EQ(stroke->type(), "Highlighter");
    // The same end, 5 from the start, is kept where it was drawn.
    EXPECT_EQ(pathOf(*stroke), (Path{{100, 100}, {200, 100}, {104, 103}})) << "a highlighter never closes";
    EXPECT_EQ(stroke->strokeWidth(), 28);
    EXPECT_EQ(f.tool(), "Highlighter");
    f.click(300, 300);
    // The one entry is the stroke drawn before; the click at (300, 300) adds none.
    EXPECT_EQ(f.undoEntries(), 1u) << "a dot shorter than 2 leaves nothing";
  }
  {
    // 2,000 pointer positions: the action keeps one old value per field (the one-point path of
    // the press), not one path per move, so it holds about one path besides the stroke's own.
    ToolsFixture f;
    f.editor->activateHandler("Freehand");
    f.down(0, 0);
    // The press gives one point and this loop 1,999 more, half a unit apart in x. The sine makes
    // the points wander, so they do not lie on one straight line.
    for (int i = 1; i < 2000; ++i) f.move(i * 0.5, 300 + 200 * std::sin(i / 50.0));
    f.up(999.5, 300);
    Shape* stroke = newest(f);
    ASSERT_NE(stroke, nullptr);
    // 1 + 1,999 points: the release adds none to the count.
    EXPECT_EQ(pathOf(*stroke).size(), 2000u);
    std::size_t mutations = 0;
    std::size_t storedPoints = 0;
    const EditAction& action = **f.editor->transform().undoHistory().get();
    for (const auto& transaction : action.transactions()) {
      mutations += transaction->mutations().size();
      const Json described = transaction->toJSON();
      for (const Json& mutation : described.asArray()) {
        // Old values that are arrays are counted by their length, which is how a stored path shows
        // up. Scalars and mutations without an old value add nothing.
        if (const Json* old = mutation.find("oldValue"); old && old->isArray())
          storedPoints += old->asArray().size();
      }
    }
    EXPECT_LT(mutations, 20u) << "not one transaction per move";
    // Keeping the old path at each move would store 1 + 2 + ... + 1,999 points, close to two
    // million.
    EXPECT_LE(storedPoints, 2u) << "old paths kept besides the stroke's own";
  }
}

TEST(CreatingTools, AnotherToolMidGestureLeavesNoOpenAction) {
  // Each tool is switched away from in the middle of its gesture.
  for (const char* id : {"Rectangle", "Ellipse", "Frame", "Mirror", "Icon", "Embed", "Freehand",
                         "Highlighter", "Line", "Eraser"}) {
    // The box at 500 is far from the drag, so the eraser does not touch it and the frame does not
    // take it in. It is also what makes the expected child count 1 and not 0.
    ToolsFixture f(rect("r", 500, 500, 10, 10));
    f.editor->activateHandler(id);
    f.down(10, 10);
    f.move(80, 90);
    f.editor->activateHandler("Hand");
    // Switching tools has to close the gesture's action, since no release will reach the old tool
    // to do it.
    EXPECT_EQ(f.editor->transform().action(), nullptr) << id;
    EXPECT_EQ(f.editor->getCurrentPage()->children().size(), 1u) << id << ": the drag is undone";
  }
  // The line in click-by-click mode, two points fixed: finished as it stands.
  ToolsFixture f;
  f.editor->activateHandler("Line");
  f.click(10, 10);
  f.move(100, 10, 0, 0);
  f.click(100, 10);
  f.move(100, 80, 0, 0);
  f.editor->activateHandler("Hand");
  EXPECT_EQ(f.editor->transform().action(), nullptr);
  ASSERT_NE(newest(f), nullptr);
  // The loose end at (100, 80) was not clicked and is dropped. The two fixed points are enough for
  // a line, so here the switch keeps the work where a plain drag is undone.
  EXPECT_EQ(pathOf(*newest(f)), (Path{{10, 10}, {100, 10}}));
  EXPECT_EQ(f.undoEntries(), 1u);
}

TEST(ImageTool, InsertsInTheMiddleOfTheViewUnlessItsPageHasGone) {
  const LoadedImage picture{"data:image/png;base64,AAAA", 40, 20};
  ToolsFixture f;
  f.editor->activateHandler("Image");
  auto* tool = dynamic_cast<ImageFactoryHandler*>(f.editor->getActiveHandler());
  ASSERT_NE(tool, nullptr);
  const Point center = f.editor->getCenter();
  // insert is called directly, in the place of the picker delivering its picture.
  ShapePtr image = tool->insert(*f.editor, picture);
  ASSERT_NE(image, nullptr);
  // The picture keeps its 40 by 20 size, and half of each side is taken off the view's centre to
  // get the corner.
  EXPECT_EQ(boxOf(*image), (Box{center.x - 20, center.y - 10, 40, 20}));
  EXPECT_EQ(f.lastActionName(), "insert");
  EXPECT_EQ(f.tool(), "Select");
  // The first insert handed back to Select, so a second delivery from the same picker has no tool
  // to act for.
  EXPECT_EQ(tool->insert(*f.editor, picture), nullptr) << "no longer the active tool";

  // The document (and its page) is replaced while the picker is open: nothing is inserted.
  f.editor->activateHandler("Image");
  tool = dynamic_cast<ImageFactoryHandler*>(f.editor->getActiveHandler());
  ASSERT_NE(tool, nullptr);
  // The tool stays active across the load, but the page it was activated on is gone with the old
  // document.
  f.editor->loadFromText(docJson("null", "", "other"));
  EXPECT_EQ(tool->insert(*f.editor, picture), nullptr);
  EXPECT_EQ(f.tool(), "Select") << "the tool still ends";
  // A cancelled picker only ends the tool.
  f.editor->activateHandler("Image");
  tool->abandon(*f.editor);
  EXPECT_EQ(f.tool(), "Select");
  // The first picture's entry went with the old document, and neither of the later attempts
  // recorded one.
  EXPECT_EQ(f.undoEntries(), 0u);
}

TEST(ConnectorTool, AttachesBothEndsWhereThePointerWas) {
  ToolsFixture f(rect("a", 0, 0, 100, 100) + "," + rect("b", 300, 0, 100, 200));
  f.editor->activateHandler("Connector");
  f.drag({{25, 50}, {200, 80}, {350, 150}});
  auto* connector = dynamic_cast<Connector*>(newest(f));
  ASSERT_NE(connector, nullptr);
  EXPECT_EQ(connector->tail(), f.find("a"));
  EXPECT_EQ(connector->head(), f.find("b"));
  // An anchor is the pointer's place as a fraction of the shape: (25, 50) in a 100 by 100 box
  // gives (0.25, 0.5).
  EXPECT_EQ(connector->tailAnchor(), (Point{0.25, 0.5}));
  // For b, which starts at x 300 and is 200 high, (350, 150) gives 50 / 100 and 150 / 200.
  EXPECT_EQ(connector->headAnchor(), (Point{0.5, 0.75}));
  EXPECT_EQ(f.undoEntries(), 1u);

  // From empty canvas to empty canvas: both ends free; a click leaves nothing.
  f.editor->activateHandler("Connector");
  // At y 400 the drag passes below both shapes, a ending at 100 and b at 200, so neither end finds
  // anything to attach to.
  f.drag({{25, 400}, {200, 400}});
  connector = dynamic_cast<Connector*>(newest(f));
  ASSERT_NE(connector, nullptr);
  EXPECT_EQ(connector->tail(), nullptr);
  EXPECT_EQ(connector->head(), nullptr);
  f.editor->activateHandler("Connector");
  f.click(500, 500);
  // The two connectors; the click between them and the end added none.
  EXPECT_EQ(f.undoEntries(), 2u);
}

// A straight connector attached at both ends settles: its route does not keep moving each end
// towards where the other end was, which never converged and warned on every move.
TEST(ConnectorTool, BothEndsAttachedSettleWithoutWarnings) {
  struct Case {
    const char* name;
    Point press, through, release;
  };
  const Case cases[] = {
      {"level", {65, 350}, {200, 350}, {310, 350}},
      {"slanted", {65, 350}, {200, 350}, {310, 375}},
      {"steep", {90, 320}, {200, 360}, {285, 395}},
  };
  for (const Case& c : cases) {
    ToolsFixture f(rect("a", 40, 300, 100, 100) + "," + rect("b", 260, 300, 100, 100));
    // Captures from before the press, and anew for each row, so a warning from any single move is
    // kept and blamed on the right case.
    test::LogCapture log;
    f.editor->activateHandler("Connector");
    // At pointer rate: a move every two units, as the window sends them.
    f.down(c.press.x, c.press.y);
    for (const auto& [from, to] : {std::pair{c.press, c.through}, std::pair{c.through, c.release}}) {
      // Rounded up so that no step is longer than two units: the level case covers 135 units to
      // its middle point in 68 steps. At the last step t is exactly 1, so the stretch ends on its
      // target.
      const int steps = static_cast<int>(std::ceil(std::hypot(to.x - from.x, to.y - from.y) / 2));
      for (int i = 1; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        f.move(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
      }
    }
    f.up(c.release.x, c.release.y);
    auto* connector = dynamic_cast<Connector*>(newest(f));
    ASSERT_NE(connector, nullptr) << c.name;
    EXPECT_EQ(connector->tail(), f.find("a")) << c.name;
    EXPECT_EQ(connector->head(), f.find("b")) << c.name;
    EXPECT_EQ(log.lines, std::vector<std::string>{}) << c.name;
    // The ends sit on the outlines, on the line between the two anchor points.
    const Path path = connector->path();
    ASSERT_EQ(path.size(), 2u) << c.name;
    // 140 is the right side of a (40 + 100) and 260 the left side of b, the two sides that face
    // each other.
    EXPECT_NEAR(path.front().x, 140, 0.5) << c.name;
    EXPECT_NEAR(path.back().x, 260, 0.5) << c.name;
    // These points lie inside the shapes, where the pointer pressed and released. The path is cut
    // back to the outlines, so its ends differ from them.
    const Point tail = connector->getTailAnchorPoint(), head = connector->getHeadAnchorPoint();
    // Distance of a point from the line through both anchors: the cross product over the length
    // between them. The anchors lie in separate shapes, so the length is not zero.
    const auto offLine = [&](const Point& p) {
      return std::abs((head.x - tail.x) * (p.y - tail.y) - (head.y - tail.y) * (p.x - tail.x)) /
             std::hypot(head.x - tail.x, head.y - tail.y);
    };
    EXPECT_LT(offLine(path.front()), 0.05) << c.name;
    EXPECT_LT(offLine(path.back()), 0.05) << c.name;
  }
}

// A connector attached at both ends, one of its shapes moved in steps as a drag moves it: each
// step's constraints settle (no warning) and the ends stay on the line between the anchor points.
TEST(ConnectorTool, FollowsAMovedShapeAndSettles) {
  for (const double dy : {0.0, 3.1, 7.77, 25.0}) {
    // The stored path starts at the anchor points themselves, (65, 350) and (310, 375), inside
    // both shapes, so the first step also has to bring the ends out to the outlines.
    ToolsFixture f(
        rect("a", 40, 300, 100, 100) + "," + rect("b", 260, 300, 100, 100) +
        R"(,{"id":"k","type":"Connector","tail":"a","head":"b","tailAnchor":[0.25,0.5],)"
        R"("headAnchor":[0.5,0.75],"constraints":[{"id":"adjust-route"}],"path":[[65,350],[310,375]]})");
    test::LogCapture log;
    Page& page = *f.editor->getCurrentPage();
    for (int step = 0; step < 5; ++step) {
      // The move and the constraints share one transaction, in this order: the route is worked out
      // from where b has just gone, and each step ends with the connector already following.
      f.editor->transform().transact([&](Transaction& t) {
        macro::moveShapes(t, page, {f.find("b")}, 3.3, dy);
        macro::resolveAllConstraints(t, page, f.editor->canvas());
      });
    }
    EXPECT_EQ(log.lines, std::vector<std::string>{}) << dy;
    auto* connector = dynamic_cast<Connector*>(f.find("k"));
    ASSERT_NE(connector, nullptr);
    const Path path = connector->path();
    ASSERT_EQ(path.size(), 2u);
    const Point tail = connector->getTailAnchorPoint(), head = connector->getHeadAnchorPoint();
    const double length = std::hypot(head.x - tail.x, head.y - tail.y);
    for (const Point& p : path) {
      EXPECT_LT(std::abs((head.x - tail.x) * (p.y - tail.y) - (head.y - tail.y) * (p.x - tail.x)) / length,
                0.05)
          << dy;
    }
    // a does not move, so the tail stays on its right side at x 140. Even after five steps of 25
    // down, the line leaves a at about y 393, still above its bottom at 400.
    EXPECT_NEAR(path.front().x, 140, 0.01) << dy;
  }
}

}  // namespace
}  // namespace velmo::editor_test
