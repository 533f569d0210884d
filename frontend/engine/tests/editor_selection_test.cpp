// The selection model: order, membership, area and select-all, the change event, and how the
// selection follows the document through actions, undo, redo and loads.
#include <gtest/gtest.h>

#include <cmath>

#include "editor_test_support.h"

namespace velmo::editor_test {
namespace {

// Records the ids carried by each change event, so tests can check how many were sent and what
// each one held.
struct SelectionFixture : EditorFixture {
  std::vector<std::vector<std::string>> emitted;
  // Declared after emitted, so it is destroyed before the vector its callback writes to.
  Disposable listener;

  SelectionFixture() {
    // a, b, c side by side (c on top); g a group holding m; h hidden; x disabled.
    load(docJson("[800,600]",
                 rect("a", 0, 0) + "," + rect("b", 150, 0) + "," + rect("c", 300, 0) + "," +
                     R"({"id":"g","type":"Group","left":0,"top":200,"width":100,"height":100,"children":[)" +
                     rect("m", 0, 200) + "]}," + rect("h", 0, 400, 100, 100, R"(,"visible":false)") + "," +
                     rect("x", 150, 400, 100, 100, R"(,"enable":false)")));
    // Added after the load, so emitted starts out empty in every test.
    listener = editor->selection().onChange.addListener(
        [this](const ShapeList& list) { emitted.push_back(idsOf(list)); });
  }
  SelectionModel& selection() { return editor->selection(); }
  std::vector<std::string> selected() { return idsOf(selection().getShapes()); }
};

using Ids = std::vector<std::string>;

// A plain select replaces the selection, while passing false adds to it. Each event carries the
// full selection, not just the shapes that were added.
TEST(Selection, SelectKeepsOrderWithoutRepeatsAndEmitsEachTime) {
  SelectionFixture f;
  f.selection().select({f.ptr("a"), f.ptr("a"), f.ptr("b")});
  EXPECT_EQ(f.selected(), (Ids{"a", "b"}));
  // a is already selected and keeps its place; only c goes to the end.
  f.selection().select({f.ptr("c"), f.ptr("a")}, false);
  EXPECT_EQ(f.selected(), (Ids{"a", "b", "c"}));
  EXPECT_EQ(f.emitted, (std::vector<Ids>{{"a", "b"}, {"a", "b", "c"}}));
  EXPECT_TRUE(f.selection().isSelected(&f.shape("b")));
  EXPECT_FALSE(f.selection().isSelected(&f.shape("m")));
  // m was never selected, and naming it does no harm.
  f.selection().deselect({f.ptr("b"), f.ptr("m")});
  EXPECT_EQ(f.selected(), (Ids{"a", "c"}));
  EXPECT_EQ(f.selection().size(), 2u);
}

TEST(Selection, DeselectAllOnNothingIsSilentButDeselectOfNothingEmits) {
  SelectionFixture f;
  f.selection().deselectAll();
  EXPECT_TRUE(f.emitted.empty());
  f.selection().deselect({});
  EXPECT_EQ(f.emitted, (std::vector<Ids>{{}}));
  f.selection().select({f.ptr("a")});
  f.selection().deselectAll();
  EXPECT_EQ(f.emitted.back(), Ids{});
  // The three events are the empty deselect, the select of a and the final deselectAll; the first
  // deselectAll sent none.
  EXPECT_EQ(f.emitted.size(), 3u);
}

// Order and repeats do not count: {a, a, b} has three entries but matches the selected a and b, so
// comparing lengths would give the wrong answer.
TEST(Selection, IsChangedComparesAsSets) {
  SelectionFixture f;
  EXPECT_FALSE(f.selection().isChanged({}));
  f.selection().select({f.ptr("a"), f.ptr("b")});
  struct Case {
    ShapeList list;
    bool changed;
  };
  const Case cases[] = {
      {{}, true},
      {{f.ptr("b"), f.ptr("a")}, false},
      {{f.ptr("a"), f.ptr("a"), f.ptr("b")}, false},
      {{f.ptr("a")}, true},
      {{f.ptr("a"), f.ptr("b"), f.ptr("c")}, true},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(f.selection().isChanged(cases[i].list), cases[i].changed) << i;
}

// Shapes are visited from the top down, so the result runs against document order: g, c, b, a. The
// member m is represented by its group, and h and x are skipped.
TEST(Selection, SelectAllAndAreaTakeVisibleEnabledShapesInVisitingOrderAndGroupsWhole) {
  SelectionFixture f;
  f.selection().selectAll();
  EXPECT_EQ(f.selected(), (Ids{"g", "c", "b", "a"}));
  struct Case {
    Rect area;
    Ids selected;
  };
  // Touching a shape is enough. The second area spans x from 90 to 160, which overlaps only the
  // last 10 units of a and the first 10 of b.
  const Case cases[] = {
      {{{120, 50}, {10, -5}}, {"a"}},       // corners in any order
      {{{90, 50}, {160, 60}}, {"b", "a"}},  // two shapes, upper first
      {{{20, 220}, {30, 230}}, {"g"}},      // inside the group's member: the group
      {{{0, 400}, {400, 500}}, {}},         // hidden and disabled shapes
      {{{1000, 1000}, {1100, 1100}}, {}},
  };
  // One fixture serves all the cases, because each selectArea call replaces what the one before it
  // selected.
  for (const Case& c : cases) {
    f.selection().selectArea(c.area.p1.x, c.area.p1.y, c.area.p2.x, c.area.p2.y);
    EXPECT_EQ(f.selected(), c.selected) << c.area.p1.x << "," << c.area.p1.y;
  }
  f.selection().select({f.ptr("c")});
  // With false the area adds to the selection, so c stays first and a follows.
  f.selection().selectArea(0, 0, 10, 10, false);
  EXPECT_EQ(f.selected(), (Ids{"c", "a"}));
}

// The first listener empties the selection while its event is still being delivered. The outer
// event must go on showing two shapes to the second listener, even though the selection is empty
// by then.
TEST(Selection, ListenersGetACopy) {
  SelectionFixture f;
  ShapeList kept;
  std::vector<std::size_t> sizesSeenBySecond;
  auto first = f.selection().onChange.addListener([&](const ShapeList& list) {
    // Also stops the recursion: kept is filled before deselectAll, so the inner event does not
    // enter this branch again.
    if (kept.empty()) {
      kept = list;
      f.selection().deselectAll();  // re-enters while the others still read the first emit
    }
  });
  auto second = f.selection().onChange.addListener(
      [&](const ShapeList& list) { sizesSeenBySecond.push_back(list.size()); });
  f.selection().select({f.ptr("a"), f.ptr("b")});
  // The list kept by the listener still holds both shapes after the selection was emptied.
  EXPECT_EQ(idsOf(kept), (Ids{"a", "b"}));
  EXPECT_EQ(f.selection().size(), 0u);
  // The inner emit (empty) reaches the second listener first; the outer emit's copy still holds two.
  EXPECT_EQ(sizesSeenBySecond, (std::vector<std::size_t>{0, 2}));
}

TEST(Selection, BoundingRectFollowsRotatedOutlines) {
  EditorFixture f;
  f.load(
      docJson("[800,600]", rect("s", 0, 0, 100, 100, R"(,"rotate":45)") + "," + rect("t", 300, 300, 10, 20)));
  // An empty selection gives a zero rectangle at the origin.
  EXPECT_EQ(f.editor->selection().getBoundingRect(), (Rect{{0, 0}, {0, 0}}));
  f.editor->selection().select({f.ptr("s")});
  const Rect r = f.editor->selection().getBoundingRect();
  // Half the diagonal of the 100 x 100 square, about 70.71. Turned by 45 degrees about (50, 50),
  // its corners reach from -20.71 to 120.71 on both axes.
  const double half = 50 * std::sqrt(2.0);
  EXPECT_NEAR(r.p1.x, 50 - half, 1e-9);
  EXPECT_NEAR(r.p1.y, 50 - half, 1e-9);
  EXPECT_NEAR(r.p2.x, 50 + half, 1e-9);
  EXPECT_NEAR(r.p2.y, 50 + half, 1e-9);
  f.editor->selection().select({f.ptr("t"), f.ptr("s")});
  const Path enclosure = f.editor->selection().getEnclosure();
  // Four corners plus the first one repeated to close the path; index 2 is the right-bottom
  // corner, here that of t at (300 + 10, 300 + 20).
  ASSERT_EQ(enclosure.size(), 5u);
  EXPECT_NEAR(enclosure[0].x, 50 - half, 1e-9);
  EXPECT_EQ(enclosure[2], (Point{310, 320}));
  EXPECT_EQ(enclosure[4], enclosure[0]);
}

// Each step changes the document, and the selection has to drop what is gone. An event is expected
// only when the selection really changes.
TEST(Selection, KeepsOnlyShapesTheDocumentHolds) {
  struct Case {
    const char* name;
    std::function<void(SelectionFixture&)> step;
    Ids selected;
    bool emitted;
  };
  const Case cases[] = {
      {"action removing a selected shape", [](SelectionFixture& f) { f.remove("b"); }, {"a"}, true},
      {"action removing the group of nothing selected",
       [](SelectionFixture& f) { f.remove("g"); },
       {"a", "b"},
       false},
      {"action changing a field",
       [](SelectionFixture& f) { f.edit([&](Transaction& t) { t.assign(f.shape("a"), "left", Json(3)); }); },
       {"a", "b"},
       false},
      {"undo of an insert",
       [](SelectionFixture& f) {
         ObjPtr shape = typeRegistry().createFromJson(parseJson(rect("n", 5, 5)));
         // Adding the object and placing it on the page share one edit, so a single undo takes
         // both back.
         f.edit([&](Transaction& t) {
           t.appendObj(*shape);
           t.insertChild(*f.editor->getCurrentPage(), *shape);
         });
         // The selection is now a, b and n; undoing the insert has to remove only n.
         f.selection().select({f.ptr("n"), f.ptr("a")}, false);
         // Drops the events of the setup, so that only the undo can satisfy the check.
         f.emitted.clear();
         f.editor->transform().undo();
       },
       {"a", "b"},
       true},
      {"redo of a removal",
       [](SelectionFixture& f) {
         f.remove("c");
         // Brings c back so that it can be selected; the redo then removes it while it is
         // selected.
         f.editor->transform().undo();
         f.selection().select({f.ptr("c")}, false);
         f.emitted.clear();
         f.editor->transform().redo();
       },
       {"a", "b"},
       true},
      {"load", [](SelectionFixture& f) { f.load(docJson("[800,600]", rect("a", 0, 0))); }, {}, true},
  };
  for (const Case& c : cases) {
    SelectionFixture f;
    f.selection().select({f.ptr("a"), f.ptr("b")});
    // Clears the event sent by the select above, which would otherwise count as one from the step.
    f.emitted.clear();
    c.step(f);
    EXPECT_EQ(f.selected(), c.selected) << c.name;
    EXPECT_EQ(!f.emitted.empty(), c.emitted) << c.name;
  }
}

// Lays the shapes out as 100 rows of 100, overlapping their neighbours, since each is 5 wide and
// only 1 apart.
TEST(Selection, SelectAllOverManyShapesKeepsEveryShapeOnce) {
  EditorFixture f;
  std::string children;
  for (int i = 0; i < 10000; ++i) {
    const int row = i / 100;
    children += (i ? "," : "") + rect("s" + std::to_string(i), i % 100, row, 5, 5);
  }
  f.load(docJson("[800,600]", children));
  f.editor->selection().selectAll();
  EXPECT_EQ(f.editor->selection().size(), 10000u);
  // The last shape in the document lies on top and is therefore visited first.
  EXPECT_EQ(f.editor->selection().getShapes().front()->id(), "s9999");
  // Adds the complete selection to itself; every shape is already a member, so the count must stay
  // at 10000.
  f.editor->selection().select(f.editor->selection().getShapes(), false);
  EXPECT_EQ(f.editor->selection().size(), 10000u);
}

}  // namespace
}  // namespace velmo::editor_test
