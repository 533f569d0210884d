// The editor's shape actions: insert, remove, duplicate, move (and held-key moves), group and
// ungroup, paint order, alignment and distribution — each one named undo entry, with the
// refusals that leave the document as it was.
#include <gtest/gtest.h>

#include "document/shapes/page.h"
#include "editor_test_support.h"

namespace velmo::editor_test {
namespace {

// Loads `children` onto an 800 by 600 page "p1" and collects the name of each action the transform
// reports. Listening starts after the load, so `actions` begins empty. The listener captures
// `this`, so a Fixture has to stay where it was built and must not be copied or moved.
struct Fixture : EditorFixture {
  std::vector<std::string> actions;
  Disposable listener;

  explicit Fixture(const std::string& children) {
    load(docJson("[800,600]", children));
    listener = editor->transform().onAction.addListener(
        [this](const EditAction& action) { actions.push_back(action.name()); });
  }
  EditorActions& act() { return editor->actions(); }
  // Keeps the order of the ids, which matters to the paint order test and lets other tests show
  // that their action ignores it.
  ShapeList list(std::initializer_list<const char*> ids) {
    ShapeList out;
    for (const char* id : ids) out.push_back(ptr(id));
    return out;
  }
  double num(const std::string& id, const char* key) { return shape(id).getField(key)->asNumber(); }
  std::vector<std::string> childIds(const std::string& id) {
    std::vector<std::string> out;
    for (const ObjPtr& child : editor->store().getById(id)->children()) out.push_back(child->id());
    return out;
  }
  std::vector<std::string> selected() { return idsOf(editor->selection().getShapes()); }
  // Gives back the message of what `fn` throws, or "" when it returns normally, so one comparison
  // checks both that a call was refused and why.
  std::string error(const std::function<void()>& fn) {
    try {
      fn();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }
};

// Three squares of 100 with gaps of 100 between them: x 0..100, 200..300 and 400..500. Their order
// in the page is also their paint order, a at the back.
const std::string kThree = rect("a", 0, 0) + "," + rect("b", 200, 0) + "," + rect("c", 400, 0);

TEST(EditorShapeActions, InsertAppendsAMadeShapeAsOneUndoableAction) {
  Fixture f(kThree);
  // The factory only makes the shape; it is not among the page's children until `insert` puts it
  // there.
  ShapePtr made = f.editor->factory().createEllipse({{10, 10}, {30, 30}});
  EXPECT_EQ(f.act().insert(made), made);
  EXPECT_EQ(f.childIds("p1").back(), made->id());
  EXPECT_EQ(f.actions, std::vector<std::string>{"insert"});
  f.editor->undo();
  EXPECT_EQ(f.childIds("p1"), (std::vector<std::string>{"a", "b", "c"}));

  // Despite its name this is a plain rectangle, so the refusal below rests on a shape being its
  // own parent and not on its type.
  ShapePtr group = f.editor->factory().createRectangle({{0, 0}, {1, 1}});
  f.act().insert(group);
  EXPECT_EQ(f.error([&] { f.act().insert(group, group.get()); }),
            "Cannot insert a shape into itself or its descendants");
  ShapePtr child = f.editor->factory().createRectangle({{0, 0}, {1, 1}});
  // An explicit parent replaces the page as the target, and a Rectangle takes children too.
  f.act().insert(child, f.editor->store().getById("a"));
  EXPECT_EQ(f.childIds("a"), std::vector<std::string>{child->id()});
}

TEST(EditorShapeActions, RemoveDeletesTheSelectionClearsItAndDetachesConnectors) {
  // The connector runs from a to b, so deleting a has to release its tail as well.
  Fixture f(kThree + R"(,{"id":"k","type":"Connector","tail":"a","head":"b","path":[[100,50],[200,50]]})");
  f.editor->selection().select(f.list({"a", "c"}));
  f.act().remove();
  // The connector stays although the shape at its tail is gone; only the link is cleared, to null.
  EXPECT_EQ(f.childIds("p1"), (std::vector<std::string>{"b", "k"}));
  EXPECT_TRUE(f.selected().empty());
  EXPECT_EQ(f.shape("k").getField("tail"), Json());
  EXPECT_EQ(f.actions, std::vector<std::string>{"delete"});
  // The deletion and the cleared link belong to one action, so a single undo puts a and c back in
  // their old places among the children and the tail back on a.
  f.editor->undo();
  EXPECT_EQ(f.childIds("p1"), (std::vector<std::string>{"a", "b", "c", "k"}));
  EXPECT_EQ(f.shape("k").getField("tail"), Json("a"));
}

TEST(EditorShapeActions, DuplicatePutsSelectedCopiesOnThePageOffsetBy30) {
  // The source sits inside a frame, which shows that a copy goes to the page when no parent is
  // given, not beside its source.
  Fixture f(R"({"id":"fr","type":"Frame","left":0,"top":0,"width":300,"height":300,"children":[)" +
            rect("in", 10, 20, 50, 50) + "]}");
  ShapeList copies = f.act().duplicate(f.list({"in"}));
  ASSERT_EQ(copies.size(), 1u);
  const std::string copy = copies[0]->id();
  EXPECT_NE(copy, "in");
  EXPECT_EQ(f.childIds("p1"), (std::vector<std::string>{"fr", copy}));
  // The default offset is 30 on both axes: 10 + 30 = 40 and 20 + 30 = 50.
  EXPECT_EQ(f.num(copy, "left"), 40);
  EXPECT_EQ(f.num(copy, "top"), 50);
  EXPECT_EQ(f.selected(), std::vector<std::string>{copy});
  EXPECT_EQ(f.actions, std::vector<std::string>{"duplicate"});
  f.editor->undo();
  EXPECT_EQ(f.childIds("p1"), std::vector<std::string>{"fr"});
  // Copying the frame into its own child is refused, just as inserting it there would be, even
  // with a zero offset.
  EXPECT_EQ(f.error([&] { f.act().duplicate(f.list({"fr"}), 0, 0, f.editor->store().getById("in")); }),
            "Cannot insert a shape into itself or its descendants");
  EXPECT_TRUE(f.act().duplicate(ShapeList{}).empty());
  // Still the one entry from the first call: the undo, the refused copy and the empty list
  // reported no action.
  EXPECT_EQ(f.actions.size(), 1u);
}

TEST(EditorShapeActions, DuplicatedMirrorsFollowTheCopyLinkRules) {
  const std::string mirror =
      R"({"id":"m","type":"Mirror","left":200,"top":0,"width":100,"height":100,"subject":"s"})";
  {
    Fixture f(rect("s", 0, 0) + "," + mirror);
    ShapeList copies = f.act().duplicate(f.list({"s", "m"}));
    ASSERT_EQ(copies.size(), 2u);
    // The subject was copied in the same call, yet the mirror's copy still points to the original,
    // because the two were separate targets.
    EXPECT_EQ(copies[1]->getField("subject"), Json("s")) << "separate shapes: the source subject";
  }
  {
    Fixture f(R"({"id":"g","type":"Group","left":0,"top":0,"width":300,"height":100,"children":[)" +
              rect("s", 0, 0) + "," + mirror + "]}");
    ShapeList copies = f.act().duplicate(f.list({"g"}));
    ASSERT_EQ(copies.size(), 1u);
    // Copies keep the child order, so child 0 is the copy of "s" and child 1 the copy of the
    // mirror.
    const ObjPtr& subjectCopy = copies[0]->children()[0];
    EXPECT_EQ(copies[0]->children()[1]->getField("subject"), Json(subjectCopy->id()))
        << "in one group: the copy";
  }
}

TEST(EditorShapeActions, MoveShiftsTargetsAndAHeldKeyIsOneUndoEntry) {
  Fixture f(kThree);
  f.editor->selection().select(f.list({"a"}));
  f.act().move(5, -5);
  EXPECT_EQ(f.num("a", "left"), 5);
  EXPECT_EQ(f.num("a", "top"), -5);
  // An explicit empty list is not the same as leaving the targets out: the call above moved the
  // selection, while this one moves nothing and records nothing.
  EXPECT_TRUE(f.act().move(1, 1, ShapeList{}).empty());
  EXPECT_EQ(f.actions, std::vector<std::string>{"move"});

  // Three steps of one held key, then a new press: two undo entries.
  f.act().moveByKey(1, 0, false);
  // The last argument marks a key repeat. A repeat joins the entry of the press before it, so the
  // three steps take left from 5 to 8 in one entry.
  f.act().moveByKey(1, 0, true);
  f.act().moveByKey(1, 0, true);
  f.act().moveByKey(0, 8, false);
  EXPECT_EQ(f.num("a", "left"), 8);
  // One entry each for the plain move, the held key and the second press.
  EXPECT_EQ(f.editor->transform().undoHistory().size(), 3u);
  // Takes back only the press that moved down by 8, so top goes from 3 to -5 and left stays 8.
  f.editor->undo();
  EXPECT_EQ(f.num("a", "top"), -5);
  f.editor->undo();
  EXPECT_EQ(f.num("a", "left"), 5);
  // A repeat after another action starts a new entry instead of joining an older one.
  f.act().moveByKey(1, 0, false);
  // Another action lands between the press and its repeat. One entry was left after the two undos;
  // the press, this update and the repeat add one each, which makes 4.
  f.act().update(parseJson(R"({"opacity":0.5})"));
  f.act().moveByKey(1, 0, true);
  EXPECT_EQ(f.editor->transform().undoHistory().size(), 4u);
}

TEST(EditorShapeActions, MovingAnAnchoredLabelSwingsItAroundItsAnchor) {
  Fixture f(R"({"id":"r","type":"Rectangle","left":0,"top":0,"width":100,"height":100,"children":[)"
            R"({"id":"t","type":"Text","left":40,"top":-30,"width":20,"height":10,"anchored":true,)"
            R"("anchorPosition":0,"anchorAngle":0,"anchorLength":25}]})");
  const double left = f.num("t", "left");
  // For an anchored text the move goes into `anchorAngle` instead of `left`, so code that reads
  // only the position after a move would miss the change.
  f.act().move(1, 0, f.list({"t"}));
  EXPECT_EQ(f.num("t", "left"), left) << "not shifted";
  EXPECT_NE(f.num("t", "anchorAngle"), 0);
  EXPECT_EQ(f.actions, std::vector<std::string>{"move"});
}

TEST(EditorShapeActions, GroupAndUngroupSelectWhatTheyMake) {
  Fixture f(kThree);
  // One shape is not enough for a group: the result is null and no action is reported.
  EXPECT_EQ(f.act().group(f.list({"a"})), nullptr);
  EXPECT_TRUE(f.actions.empty());
  // The targets are given as c, a, but the group holds them as a, c, so grouping keeps the paint
  // order they had on the page.
  ShapePtr group = f.act().group(f.list({"c", "a"}));
  ASSERT_TRUE(group);
  EXPECT_EQ(group->type(), "Group");
  EXPECT_EQ(f.childIds(group->id()), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(f.selected(), std::vector<std::string>{group->id()});
  // The list mixes a group with a plain shape. Only the group is taken apart, and b does not join
  // the new selection, which holds just the freed children.
  f.act().ungroup(f.list({group->id().c_str(), "b"}));
  EXPECT_EQ(f.selected(), (std::vector<std::string>{"a", "c"}));
  EXPECT_FALSE(f.editor->store().getById(group->id()));
  f.act().ungroup(f.list({"a"}));  // no group among the targets: no action
  EXPECT_EQ(f.actions, (std::vector<std::string>{"group", "ungroup"}));
}

TEST(EditorShapeActions, PaintOrderStepsTakeTargetsInListOrder) {
  // Each row starts from a, b, c, d, back to front, and a null name means that no action is
  // expected. Targets are handled one after another: bringing c, b, a to the front gives a b d c,
  // then a d c b, then d c b a, so the last target ends on top. Sending c, d to the back gives c a
  // b d, then d c a b.
  struct Case {
    ShapeList (EditorActions::*action)(const std::optional<ShapeList>&);
    std::initializer_list<const char*> targets;
    std::vector<std::string> order;
    const char* name;
  };
  const Case cases[] = {
      {&EditorActions::bringToFront, {"c", "b", "a"}, {"d", "c", "b", "a"}, "bring-to-front"},
      {&EditorActions::sendToBack, {"c", "d"}, {"d", "c", "a", "b"}, "send-to-back"},
      {&EditorActions::bringForward, {"a"}, {"b", "a", "c", "d"}, "bring-forward"},
      {&EditorActions::bringForward, {"d"}, {"a", "b", "c", "d"}, nullptr},
      {&EditorActions::sendBackward, {"c"}, {"a", "c", "b", "d"}, "send-backward"},
  };
  for (const Case& c : cases) {
    Fixture f(kThree + "," + rect("d", 600, 0));
    (f.act().*c.action)(f.list(c.targets));
    EXPECT_EQ(f.childIds("p1"), c.order);
    EXPECT_EQ(f.actions, c.name ? std::vector<std::string>{c.name} : std::vector<std::string>{});
  }
}

TEST(EditorShapeActions, AlignAndDistributeMoveBoxesAndPathsAlongOneAxis) {
  // Together the shapes span x 0..251 and y 0..100. The odd width of b puts the horizontal centre
  // on a half, and the line of height 0 checks that a path moves along with its box.
  const std::string shapes = rect("a", 0, 0, 100, 10) + "," + rect("b", 50, 40, 201, 20) + "," +
                             R"({"id":"l","type":"Line","left":10,"top":100,"width":20,"height":0,)"
                             R"("path":[[10,100],[30,100]]})";
  // The expected values come from that span: right alignment gives 251 - 100 = 151, 251 - 201 = 50
  // and 251 - 20 = 231; middle alignment around y = 50 gives 45, 40 and 50.
  struct Case {
    ShapeList (EditorActions::*action)(const std::optional<ShapeList>&);
    const char* key;
    std::vector<double> expected;  // a, b, l
  };
  const Case cases[] = {
      {&EditorActions::alignLeft, "left", {0, 0, 0}},
      {&EditorActions::alignRight, "left", {151, 50, 231}},
      {&EditorActions::alignCenter, "left", {76, 25, 116}},  // round(125.5) = 126
      {&EditorActions::alignTop, "top", {0, 0, 0}},
      {&EditorActions::alignBottom, "top", {90, 80, 100}},
      {&EditorActions::alignMiddle, "top", {45, 40, 50}},
  };
  for (const Case& c : cases) {
    // A new document per row, since an alignment changes the boxes the next one would measure.
    Fixture f(shapes);
    (f.act().*c.action)(f.list({"a", "b", "l"}));
    EXPECT_EQ((std::vector<double>{f.num("a", c.key), f.num("b", c.key), f.num("l", c.key)}), c.expected)
        << c.key << " " << f.actions.front();
    EXPECT_EQ(f.actions.size(), 1u);
  }

  // The boxes fill 30 of the span 0..100, which leaves 70 for two gaps of 35, so y lands on 10 +
  // 35 = 45 while the outer two stay. The targets are passed in reverse, so positions and not list
  // order decide who is outermost.
  Fixture f(rect("x", 0, 0, 10, 10) + "," + rect("y", 15, 30, 10, 10) + "," + rect("z", 90, 60, 10, 10));
  f.act().alignHorizontalSpaceAround(f.list({"z", "y", "x"}));
  EXPECT_EQ((std::vector<double>{f.num("x", "left"), f.num("y", "left"), f.num("z", "left")}),
            (std::vector<double>{0, 45, 90}));
  f.act().alignVerticalSpaceAround(f.list({"y"}));
  EXPECT_EQ(f.num("y", "top"), 30) << "a single target stays";
  // The vertical call with a single target reported no action.
  EXPECT_EQ(f.actions, (std::vector<std::string>{"distribute-horizontally"}));
}

TEST(EditorShapeActions, WithoutAPageOrWhileDisabledNothingChanges) {
  EditorFixture empty;
  EditorActions& actions = empty.editor->actions();
  // The lists are empty on purpose: with a page an empty list is quietly accepted, so the error
  // here shows that the page is looked up before the targets are considered.
  for (const auto& run : std::vector<std::function<void()>>{
           [&] { actions.remove(ShapeList{}); }, [&] { actions.duplicate(ShapeList{}); },
           [&] { actions.move(1, 1, ShapeList{}); }, [&] { actions.group(ShapeList{}); },
           [&] { actions.bringToFront(ShapeList{}); }, [&] { actions.alignLeft(ShapeList{}); }}) {
    try {
      run();
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "No page found");
    }
  }

  Fixture f(kThree);
  // From here on the actions return without an error, an action or a change, and those that make a
  // shape return null.
  f.editor->setEnabled(false);
  f.editor->selection().select(f.list({"a", "b"}));
  f.act().remove();
  f.act().duplicate();
  f.act().move(5, 5);
  EXPECT_EQ(f.act().group(), nullptr);
  f.act().alignRight();
  EXPECT_EQ(f.act().insert(f.editor->factory().createRectangle({{0, 0}, {1, 1}})), nullptr);
  EXPECT_TRUE(f.actions.empty());
  EXPECT_EQ(f.childIds("p1"), (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace
}  // namespace velmo::editor_test
