// Macro edits: groups and paint order, moves that take descendants and connector ends along,
// deletions that clear references, routes, paths, text styles, refusals that keep a document
// sound, and constraint resolution.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "document/edit/constraint_resolution.h"
#include "document/edit/macros.h"
#include "document/shapes/connector.h"
#include "document/shapes/mirror.h"
#include "document/shapes/path_shape.h"
#include "edit_test_support.h"

namespace velmo {
namespace {

using edit_test::EditDocument;
using edit_test::rect;

// Three boxes with gaps between them, listed from back to front, since the order of children is
// the paint order.
const std::string kThree =
    rect("a", 0, 0, 10, 10) + "," + rect("b", 20, 0, 10, 10) + "," + rect("c", 40, 0, 10, 10);

TEST(EditMacros, GroupingKeepsPaintOrderAndUngroupingBringsMembersToTheFront) {
  EditDocument d(kThree);
  // Grouping a single shape is refused, and the index size shows that no new group stays
  // registered after the refusal.
  const std::size_t indexed = d.store->indexSize();
  EXPECT_FALSE(d.edit([&](Transaction& tx) {
    return macro::groupShapes(tx, d.doc(), d.page(), d.canvas(), {&d.shape("a")});
  }));
  EXPECT_EQ(d.store->indexSize(), indexed);

  std::string group;
  EXPECT_TRUE(d.edit([&](Transaction& tx) {
    const bool changed =
        macro::groupShapes(tx, d.doc(), d.page(), d.canvas(), {&d.shape("c"), &d.shape("a")});
    // The group gets a fresh id, so it is read from the transaction while the edit still runs.
    group = tx.recentlyAppendedObj()->id();
    return changed;
  }));
  EXPECT_EQ(d.children("p"), "b " + group);
  // The shapes were passed as "c", "a", yet the members follow their paint order in the page, not
  // the order of the argument.
  EXPECT_EQ(d.children(group), "a c");
  EXPECT_EQ(d.shape(group).type(), "Group");
  // The box spans the members: from the left of "a" at 0 to the right of "c" at 40 + 10 = 50.
  EXPECT_EQ(d.shape(group).getBoundingRect(), (Rect{{0, 0}, {50, 10}}));

  // The group goes to the back, then is ungrouped: its members come to the front in order.
  d.edit([&](Transaction& tx) { return macro::sendToBack(tx, d.shape(group)); });
  EXPECT_EQ(d.children("p"), group + " b");
  EXPECT_TRUE(d.edit([&](Transaction& tx) {
    // "b" is no group and is left as it is. With the group at the back, members that merely took
    // its place would give "a c b"; the expected "b a c" shows that they move to the front.
    return macro::ungroupShapes(tx, d.doc(), d.page(), d.canvas(), {&d.shape(group), &d.shape("b")});
  }));
  EXPECT_EQ(d.children("p"), "b a c");
  EXPECT_EQ(d.store->getById(group), nullptr);
  // One undo brings back the group under its old id, at its old place and with its members.
  d.store->history().undo();
  EXPECT_EQ(d.children("p"), group + " b");
  EXPECT_EQ(d.children(group), "a c");
}

TEST(EditMacros, PaintOrderMoves) {
  using Move = bool (*)(Transaction&, Shape&);
  struct Case {
    const char* name;
    Move move;
    const char* shape;
    bool changed;
    const char* order;
  };
  // The frontmost rows differ on purpose: bringToFront reports a change even when the order stays
  // "a b c", while bringForward and sendBackward report none at the end of the list.
  const Case cases[] = {
      {"bringToFront frontmost", macro::bringToFront, "c", true, "a b c"},
      {"bringForward frontmost", macro::bringForward, "c", false, "a b c"},
      {"bringForward back", macro::bringForward, "a", true, "b a c"},
      {"bringToFront back", macro::bringToFront, "a", true, "b c a"},
      {"sendBackward backmost", macro::sendBackward, "a", false, "a b c"},
      {"sendBackward front", macro::sendBackward, "c", true, "a c b"},
      {"sendToBack front", macro::sendToBack, "c", true, "c a b"},
  };
  for (const Case& c : cases) {
    // A new document for each row keeps one move from changing the starting order of the next.
    EditDocument d(kThree);
    bool recorded = false;
    const bool changed = d.edit([&](Transaction& tx) {
      const bool result = c.move(tx, d.shape(c.shape));
      // Read before the edit ends, so the returned flag can be checked against what the
      // transaction really holds.
      recorded = !tx.empty();
      return result;
    });
    EXPECT_EQ(changed, c.changed) << c.name;
    EXPECT_EQ(recorded, c.changed) << c.name;
    EXPECT_EQ(d.children("p"), c.order) << c.name;
  }
}

// r1 and r2 joined by c1 (tail r1, head r2); c2 hangs from r1 by its tail only.
const std::string kJoined =
    rect("r1", 0, 0, 20, 20) + "," + rect("r2", 100, 0, 20, 20) + "," +
    R"({"id":"c1","type":"Connector","path":[[20,10],[60,10],[100,10]],"tail":"r1","head":"r2"},)"
    R"({"id":"c2","type":"Connector","path":[[10,20],[10,80]],"tail":"r1"})";

// The tail is the first point of a path and the head the last. Moving "r1" by 10 takes the first
// point of "c1" from 20 to 30 and leaves the middle at 60; when both ends move, the middle goes
// along to 70. In the last row the tail of "c2" ends at 20, not 30, although its shape and the
// connector itself are both listed.
TEST(EditMacros, MovingShapesTakesAttachedConnectorEndsAlong) {
  struct Case {
    std::vector<std::string> moved;
    const char* c1;
    const char* c2;
  };
  const Case cases[] = {
      {{"r1"}, "[[30,10],[60,10],[100,10]]", "[[20,20],[10,80]]"},
      {{"r2"}, "[[20,10],[60,10],[110,10]]", "[[10,20],[10,80]]"},
      {{"r1", "r2"}, "[[30,10],[70,10],[110,10]]", "[[20,20],[10,80]]"},
      // A moved connector moves once, whole.
      {{"r1", "c2"}, "[[30,10],[60,10],[100,10]]", "[[20,20],[20,80]]"},
  };
  for (const Case& c : cases) {
    EditDocument d(kJoined);
    std::vector<Shape*> shapes;
    for (const std::string& id : c.moved) shapes.push_back(&d.shape(id));
    EXPECT_TRUE(d.edit([&](Transaction& tx) { return macro::moveShapes(tx, d.page(), shapes, 10, 0); }));
    EXPECT_EQ(d.field("c1", "path"), c.c1) << c.moved.size() << c.moved.back();
    EXPECT_EQ(d.field("c2", "path"), c.c2) << c.moved.size() << c.moved.back();
    // "r2" starts at 100 and the other first-listed shapes at 0, hence 110 or 10 after the move.
    EXPECT_EQ(d.shape(c.moved.front()).left(), c.moved.front() == "r2" ? 110 : 10);
  }
}

TEST(EditMacros, MovingAContainerMovesItsContentsAndReparentsOnlyWhatMayMove) {
  EditDocument d(R"({"id":"f","type":"Frame","left":0,"top":0,"width":100,"height":100,"children":[)" +
                 rect("in", 10, 10, 10, 10) + "]}," + rect("loose", 200, 0, 10, 10) + "," +
                 rect("label", 300, 0, 10, 10, R"(,"anchored":true)"));
  d.edit([&](Transaction& tx) {
    // "in" is listed and also lies inside the listed frame. It must shift by 5 once, from 10 to
    // 15; counting it twice would give 20.
    return macro::moveShapes(tx, d.page(), {&d.shape("f"), &d.shape("in")}, 5, 5);
  });
  EXPECT_EQ(d.shape("in").left(), 15);  // once, with its frame
  EXPECT_EQ(d.shape("f").left(), 5);

  d.edit([&](Transaction& tx) {
    // With a zero offset this call tests the new parent alone: "loose" enters the frame, while the
    // anchored "label" stays on the page.
    return macro::moveShapes(tx, d.page(), {&d.shape("loose"), &d.shape("label")}, 0, 0, &d.shape("f"));
  });
  EXPECT_EQ(d.children("f"), "in loose");
  EXPECT_EQ(d.children("p"), "f label");
  // A container asked into its own contents stays where it is.
  d.edit([&](Transaction& tx) {
    // The impossible parent is passed over without an exception here, unlike in
    // macro::changeParent, which throws for the same request.
    return macro::moveShapes(tx, d.page(), {&d.shape("f")}, 0, 0, &d.shape("in"));
  });
  EXPECT_EQ(d.children("p"), "f label");
}

// The same tiny move acts differently by point count. The two-point line takes the new left and
// top but keeps its points, so box and path differ by up to 0.03; the three-point line has its
// points shifted.
TEST(EditMacros, SmallPathMovesWithinTheToleranceKeepThePoints) {
  EditDocument d(
      R"({"id":"two","type":"Line","left":0,"top":0,"width":10,"height":0,"path":[[0,0],[10,0]]},)"
      R"({"id":"three","type":"Line","left":0,"top":0,"width":20,"height":0,"path":[[0,0],[10,0],[20,0]]})");
  d.edit([&](Transaction& tx) { return macro::moveSingleShape(tx, d.shape("two"), 0.02, 0.03); });
  d.edit([&](Transaction& tx) { return macro::moveSingleShape(tx, d.shape("three"), 0.02, 0.03); });
  EXPECT_EQ(d.shape("two").left(), 0.02);
  EXPECT_EQ(d.shape("two").top(), 0.03);
  EXPECT_EQ(d.field("two", "path"), "[[0,0],[10,0]]");
  EXPECT_EQ(d.field("three", "path"), "[[0.02,0.03],[10.02,0.03],[20.02,0.03]]");
}

TEST(EditMacros, DeletingAShapeClearsWhatRefersToItInTheSameAction) {
  // Together with the two connectors this covers the kinds of reference to clear: a connector's
  // tail, a mirror's subject and a plain reference.
  EditDocument d(kJoined + "," +
                 R"({"id":"m","type":"Mirror","left":0,"top":100,"width":20,"height":20,"subject":"r1"},)" +
                 rect("ref", 50, 100, 10, 10, R"(,"reference":"r1")"));
  EXPECT_TRUE(
      d.edit([&](Transaction& tx) { return macro::deleteShapes(tx, d.doc(), d.page(), {&d.shape("r1")}); }));
  EXPECT_EQ(d.store->getById("r1"), nullptr);
  EXPECT_EQ(d.as<Connector>("c1").tail(), nullptr);
  // The other end of "c1" is untouched, so clearing works per reference and not per connector.
  EXPECT_EQ(&*d.as<Connector>("c1").head(), &d.shape("r2"));
  EXPECT_EQ(d.as<Connector>("c2").tail(), nullptr);
  EXPECT_EQ(d.as<Mirror>("m").subject(), nullptr);
  EXPECT_EQ(d.shape("ref").reference(), nullptr);
  // A single history entry means the cleared references belong to the deletion, and the one undo
  // below must restore them with the shape.
  EXPECT_EQ(d.store->history().undoHistory().size(), 1u);

  d.store->history().undo();
  ASSERT_NE(d.store->getById("r1"), nullptr);
  EXPECT_EQ(d.as<Connector>("c1").tail(), &d.shape("r1"));
  EXPECT_EQ(d.as<Mirror>("m").subject(), &d.shape("r1"));
  EXPECT_EQ(d.shape("ref").reference(), &d.shape("r1"));
}

TEST(EditMacros, ReferencesIntoADeletedSubtreeStayButReadAsEmpty) {
  // Only references to the deleted shape itself are cleared; one to its member is kept as it was
  // written, and reads as no shape while the member is out of the document.
  EditDocument d(R"({"id":"g","type":"Group","children":[)" + rect("member", 0, 0, 10, 10) + "]}," +
                 rect("ref", 50, 0, 10, 10, R"(,"reference":"member")"));
  ASSERT_EQ(d.shape("ref").reference(), &d.shape("member"));
  // Taken while the member is still in the document, to compare with the raw field after its group
  // is deleted.
  Shape& member = d.shape("member");
  d.edit([&](Transaction& tx) { return macro::deleteSingleShape(tx, d.doc(), d.page(), d.shape("g")); });
  // The field still holds the object, while the reference() accessor reads as empty. Code that
  // needs a shape in the document has to use the accessor, not the raw field. Because nothing was
  // cleared, undo makes the reference work again without rewriting it.
  EXPECT_EQ(d.shape("ref").refField(shapeFields().reference).get(), &member);
  EXPECT_EQ(d.shape("ref").reference(), nullptr);
  d.store->history().undo();
  EXPECT_EQ(d.shape("ref").reference(), &d.shape("member"));
}

// A three-point route whose middle point makes the path turn by `degrees`.
std::string bentConnector(double degrees) {
  // The first leg rises and the second falls by half the angle, so the direction changes by the
  // full angle at the middle. For 15 degrees y is 50 * tan(7.5 degrees), about 6.58.
  const double y = 50 * std::tan(degrees / 2 * std::numbers::pi / 180);
  return R"({"id":"k","type":"Connector","path":[[0,0],[50,)" + jsNumberToString(y) + R"(],[100,0]]})";
}

TEST(EditMacros, RoutesLoseNearlyStraightPointsAndEndAtTheOutlines) {
  // The limit for dropping a point lies between these two turns: at 5 degrees the middle point
  // goes, at 15 it stays.
  for (const auto& [degrees, points] : {std::pair{5.0, 2u}, std::pair{15.0, 3u}}) {
    EditDocument d(bentConnector(degrees));
    d.edit([&](Transaction& tx) { return macro::adjustConnectorRoute(tx, d.as<Connector>("k")); });
    EXPECT_EQ(d.as<Connector>("k").path().size(), points) << degrees;
  }

  // Ends attached at the boxes' centres leave the outlines, pulled back by the margins.
  EditDocument d(rect("t", 0, 0, 20, 20) + "," + rect("h", 100, 0, 20, 20) + "," +
                 R"({"id":"k","type":"Connector","path":[[10,10],[110,10]],"tail":"t","head":"h",)"
                 R"("tailMargin":5,"headMargin":0})");
  EXPECT_TRUE(d.edit([&](Transaction& tx) { return macro::adjustConnectorRoute(tx, d.as<Connector>("k")); }));
  // The right side of "t" is at 20, and its margin of 5 moves the tail to 25. The left side of "h"
  // is at 100 with no margin. The box follows the new path: left 25, width 100 - 25 = 75.
  EXPECT_EQ(d.field("k", "path"), "[[25,10],[100,10]]");
  EXPECT_EQ(d.shape("k").left(), 25);
  EXPECT_EQ(d.shape("k").width(), 75);
  // A second run on an adjusted route must report no change, or repeated calls would keep adding
  // edits.
  EXPECT_FALSE(
      d.edit([&](Transaction& tx) { return macro::adjustConnectorRoute(tx, d.as<Connector>("k")); }));
}

TEST(EditMacros, PathAndBoxSetters) {
  EditDocument d(
      R"({"id":"l","type":"Line","left":0,"top":0,"width":10,"height":10,"path":[[0,0],[10,10]]},)" +
      rect("r", 0, 0, 10, 10));
  struct Case {
    const char* name;
    std::function<bool(Transaction&)> edit;
    const char* id;
    const char* field;
    const char* expected;
  };
  // The rows build on each other. setPath leaves a box of 20 by 40 at (5,5); resizing to 40 by 80
  // doubles the distances from that corner, so (25,45) becomes (45,85); setLeft and setTop then
  // each take 5 off one coordinate.
  const Case cases[] = {
      {"setPath sets the box",
       [&](Transaction& tx) {
         return macro::setPath(tx, d.shape("l"), {{5, 5}, {25, 45}});
       },
       "l", "width", "20"},
      {"resizeShape scales the points from the corner",
       [&](Transaction& tx) { return macro::resizeShape(tx, d.shape("l"), 40, 80); }, "l", "path",
       "[[5,5],[45,85]]"},
      {"setLeft shifts the points", [&](Transaction& tx) { return macro::setLeft(tx, d.shape("l"), 0); }, "l",
       "path", "[[0,5],[40,85]]"},
      {"setTop shifts the points", [&](Transaction& tx) { return macro::setTop(tx, d.shape("l"), 0); }, "l",
       "path", "[[0,0],[40,80]]"},
      {"setRight", [&](Transaction& tx) { return macro::setRight(tx, d.shape("r"), 100); }, "r", "left",
       "90"},
      {"setBottom", [&](Transaction& tx) { return macro::setBottom(tx, d.shape("r"), 100); }, "r", "top",
       "90"},
      {"setLeftRight", [&](Transaction& tx) { return macro::setLeftRight(tx, d.shape("r"), 10, 50); }, "r",
       "width", "40"},
      {"setTopBottom", [&](Transaction& tx) { return macro::setTopBottom(tx, d.shape("r"), 10, 70); }, "r",
       "height", "60"},
      {"moveAnchor", [&](Transaction& tx) { return macro::moveAnchor(tx, d.shape("r"), 90, 12); }, "r",
       "anchorLength", "12"},
      {"assignPath within the tolerance keeps the points",
       [&](Transaction& tx) {
         // The last point differs from the stored one by 0.04, which counts as equal, so the
         // stored 80 remains.
         return macro::assignPath(tx, d.shape("l"), "path", {{0, 0}, {40, 80.04}});
       },
       "l", "path", "[[0,0],[40,80]]"},
  };
  // One document serves all rows, so moving or removing a row changes what later rows should
  // expect.
  for (const Case& c : cases) {
    d.edit(c.edit);
    EXPECT_EQ(d.field(c.id, c.field), c.expected) << c.name;
  }
}

TEST(EditMacros, TextStyleMacrosChangeTheFieldAndTheMarks) {
  // The runs differ in what they start with: a colour beside a bold mark, and a textStyle mark
  // without attributes. The second paragraph has no attributes at all.
  const std::string text =
      R"({"type":"doc","content":[{"type":"paragraph","attrs":{"textAlign":"left"},"content":[)"
      R"({"type":"text","text":"Hi","marks":[{"type":"textStyle","attrs":{"color":"red"}},{"type":"bold"}]},)"
      R"({"type":"text","text":"!","marks":[{"type":"textStyle"}]}]},{"type":"paragraph","content":[]}]})";
  EditDocument d(rect("t", 0, 0, 50, 20, R"(,"text":)" + text));
  d.edit([&](Transaction& tx) { return macro::setFontColor(tx, d.shape("t"), "$blue9"); });
  d.edit([&](Transaction& tx) { return macro::setFontSize(tx, d.shape("t"), 16); });
  d.edit([&](Transaction& tx) { return macro::setHorzAlign(tx, d.shape("t"), "right"); });
  EXPECT_EQ(d.field("t", "fontColor"), R"("$blue9")");
  EXPECT_EQ(d.field("t", "fontSize"), "16");
  EXPECT_EQ(d.field("t", "horzAlign"), R"("right")");
  // The colour is replaced and the size added as "16px", though the field holds the number 16.
  // Bold survives, the bare textStyle mark gains attributes, and the paragraph without attributes
  // gets no textAlign.
  EXPECT_EQ(
      d.field("t", "text"),
      R"({"type":"doc","content":[{"type":"paragraph","attrs":{"textAlign":"right"},"content":[)"
      R"({"type":"text","text":"Hi","marks":[{"type":"textStyle","attrs":{"color":"$blue9","fontSize":"16px"}},)"
      R"({"type":"bold"}]},{"type":"text","text":"!","marks":[{"type":"textStyle","attrs":{"color":"$blue9",)"
      R"("fontSize":"16px"}}]}]},{"type":"paragraph","content":[]}]})");
}

TEST(EditMacros, EditsThatWouldBreakTheDocumentAreRefusedAndChangeNothing) {
  EditDocument d(R"({"id":"g","type":"Group","children":[)" + rect("in", 0, 0, 10, 10) + "]}");
  const std::string before = saveDocumentText(*d.store);
  // Runs an edit that has to throw std::invalid_argument with exactly this message, then checks
  // that the document saves as it did at the start.
  const auto refused = [&](const std::function<bool(Transaction&)>& edit, const char* message) {
    try {
      d.edit(edit);
      ADD_FAILURE() << "not refused: " << message;
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), message);
    }
    // The exception cuts the edit short, so its action is cancelled before the text is compared
    // and before the next edit begins.
    d.store->history().cancelAction();
    EXPECT_EQ(saveDocumentText(*d.store), before);
  };
  refused([&](Transaction& tx) { return macro::removePage(tx, d.page()); },
          "Cannot remove the only page of a document");
  refused([&](Transaction& tx) { return macro::changeParent(tx, d.shape("g"), &d.shape("g")); },
          "Cannot move an object into itself or into its own contents");
  refused([&](Transaction& tx) { return macro::changeParent(tx, d.shape("g"), &d.shape("in")); },
          "Cannot move an object into itself or into its own contents");
  // These two requests are turned down by returning false, not by throwing: index 1 is out of
  // range with one page, and a null parent is no target.
  EXPECT_FALSE(d.edit([&](Transaction& tx) { return macro::reorderPage(tx, d.page(), 1); }));
  EXPECT_FALSE(d.edit([&](Transaction& tx) { return macro::changeParent(tx, d.shape("in"), nullptr); }));

  // With a second page, pages can be removed and reordered.
  auto second = std::make_shared<Page>();
  d.edit([&](Transaction& tx) { return macro::addPage(tx, d.doc(), *second); });
  EXPECT_TRUE(d.edit([&](Transaction& tx) { return macro::reorderPage(tx, *second, 0); }));
  EXPECT_EQ(d.children("doc"), second->id() + " p");
  // The call refused above succeeds now because another page remains. Removal reaches nested
  // contents too: "in", inside the group of that page, can no longer be found by id.
  EXPECT_TRUE(d.edit([&](Transaction& tx) { return macro::removePage(tx, d.page()); }));
  EXPECT_EQ(d.children("doc"), second->id());
  EXPECT_EQ(d.store->getById("in"), nullptr);
}

// Three passes run. "grow" widens "a" from 10 to 13, one step per pass, and the unknown "nope"
// logs one line per pass; the closing message makes four lines.
TEST(EditMacros, ConstraintResolutionRunsEveryRecordAndStopsAfterItsPasses) {
  EditDocument d(rect("a", 0, 0, 10, 10, R"(,"constraints":[{"id":"nope"},{"id":"grow"}])") + "," +
                 rect("b", 0, 0, 10, 10, R"(,"constraints":[{"id":"settle"}])"));
  // "grow" never settles; "settle" moves its shape to 100 once.
  const ConstraintFunction grow = [](Transaction& tx, Page&, Shape& shape, Canvas&, const Json&) {
    // The width differs after each call, so this reports a change each time and keeps the passes
    // going.
    return tx.assign(shape, "width", shape.width() + 1);
  };
  const ConstraintFunction settle = [](Transaction& tx, Page&, Shape& shape, Canvas&, const Json&) {
    return tx.assign(shape, "left", 100);
  };
  ConstraintLookup previous = setConstraintLookup([&](const std::string& id) -> const ConstraintFunction& {
    if (id == "grow") return grow;
    if (id == "settle") return settle;
    // The throw must not end the resolution: it is logged, and "grow", listed after "nope" on the
    // same shape, still runs.
    throw std::runtime_error("Constraint not found of id '" + id + "'");
  });
  test::LogCapture log;
  bool resolved = false;
  // Despite its name, the flag is true when the passes ran out while shapes were still changing,
  // and false once a pass changes nothing.
  d.edit([&](Transaction& tx) { return resolved = macro::resolveAllConstraints(tx, d.page(), d.canvas()); });
  EXPECT_TRUE(resolved);
  EXPECT_EQ(d.shape("a").width(), 13);
  EXPECT_EQ(d.shape("b").left(), 100);
  ASSERT_EQ(log.lines.size(), 4u);
  EXPECT_NE(log.lines[0].find("Constraint not found of id 'nope'"), std::string::npos) << log.lines[0];
  EXPECT_EQ(log.lines[3], "Constraints are not resolved within 3 times");

  // Without "grow" the page settles: the second pass changes nothing.
  d.edit([&](Transaction& tx) { return tx.assign(d.shape("a"), "constraints", Json::array()); });
  // Puts "b" back to 0 so that "settle" has something to do again; at 100 the first pass would
  // already be idle.
  d.edit([&](Transaction& tx) { return tx.assign(d.shape("b"), "left", 0); });
  d.edit([&](Transaction& tx) { return resolved = macro::resolveAllConstraints(tx, d.page(), d.canvas()); });
  // False although "b" did move in the first pass: the result tells whether the page settled, not
  // whether it was edited.
  EXPECT_FALSE(resolved);
  EXPECT_EQ(d.shape("b").left(), 100);
  // The lookup set above captures this test's local functions by reference, so the former one is
  // put back before they go out of scope.
  setConstraintLookup(std::move(previous));
}

}  // namespace
}  // namespace velmo
