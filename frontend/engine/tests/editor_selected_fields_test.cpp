// The selected shapes' fields as the inspector reads them after every edit: a reader that keeps
// its last text must hand back exactly what a first reading gives, whatever the edit changed.
#include <gtest/gtest.h>

#include <functional>

#include "editor/selected_fields.h"
#include "editor_test_support.h"

namespace velmo::editor_test {
namespace {

// The fields asked for unless a case names others.
const std::vector<std::string> kNames{"fillColor", "opacity", "strokeWidth"};

// Only shape a gets the given fill; b and c store none. The line's path is open, as its last point
// differs from its first. The fill is pasted into the JSON without escaping, so it has to be plain
// text.
std::string docText(const std::string& fill) {
  return docJson("[800,600]", rect("a", 0, 0, 100, 100, R"(,"fillColor":")" + fill + "\"") + "," +
                                  rect("b", 150, 0) + "," + rect("c", 300, 0) + "," +
                                  R"({"id":"l","type":"Line","left":0,"top":300,"width":10,"height":10,)"
                                  R"("path":[[0,300],[10,300],[10,310]]})");
}

// Holds one reader that lives through the edits, and compares it with readers made on the spot.
struct FieldsFixture : EditorFixture {
  SelectedFieldsText reader;

  FieldsFixture() {
    load(docText("$red5"));
    // c stays out of the selection so that a case can swap it in later.
    select({"a", "b", "l"});
  }
  // Looks the shapes up by id on each call, so it also works after a load has replaced them.
  void select(const std::vector<std::string>& ids) {
    ShapeList list;
    for (const std::string& id : ids) list.push_back(ptr(id));
    editor->selection().select(list);
  }
  // A temporary reader has no earlier text to reuse, which makes its result the reference.
  std::string fresh(const std::vector<std::string>& names = kNames) {
    return SelectedFieldsText().read(editor->selection(), names);
  }
};

struct Case {
  const char* name;
  std::function<void(FieldsFixture&)> edit;
  // Whether the text after the edit has to differ from the text before it.
  bool changes;
  // Used for the second reading only; the first one always asks for kNames.
  std::vector<std::string> names = kNames;
};

TEST(SelectedFields, AKeptReadingIsWhatAFirstReadingGives) {
  // A move leaves the text alone because no position field is asked for, and an undone update has
  // to bring the old text back.
  const Case cases[] = {
      {"nothing", [](FieldsFixture&) {}, false},
      {"a move", [](FieldsFixture& f) { f.editor->actions().move(5, 5); }, false},
      {"a style update",
       [](FieldsFixture& f) {
         f.editor->actions().update(Json(JsonObject{{"opacity", Json(0.5)}}));
       },
       true},
      {"one shape's fill, written directly",
       [](FieldsFixture& f) {
         // Writes through a transaction instead of an editor action, so the reader has to notice
         // changes made by either route.
         f.edit([&](Transaction& t) { t.assign(f.shape("b"), "fillColor", Json("$blue5")); });
       },
       true},
      {"a style update, then undone",
       [](FieldsFixture& f) {
         f.editor->actions().update(Json(JsonObject{{"strokeWidth", Json(4)}}));
         f.editor->undo();
       },
       false},
      {"a line's path closed",
       [](FieldsFixture& f) {
         // The last point now equals the first, which closes the path. None of the names asked for
         // is touched, but a line's text also carries closedPath.
         f.edit([&](Transaction& t) {
           t.assign(f.shape("l"), "path", parseJson("[[0,300],[10,300],[10,310],[0,300]]"));
         });
       },
       true},
      {"as many other shapes selected",
       [](FieldsFixture& f) {
         // Still three shapes, so comparing the number selected would miss the change.
         f.select({"a", "c", "l"});
       },
       true},
      {"the same shapes in another order",
       [](FieldsFixture& f) {
         // The text lists shapes in selection order, so the same set in a new order reads
         // differently.
         f.select({"b", "a", "l"});
       },
       true},
      {"one shape left out",
       [](FieldsFixture& f) {
         f.select({"a", "b"});
       },
       true},
      {"the document loaded again with other values under the same ids",
       [](FieldsFixture& f) {
         // The ids stay the same while the shapes are new; the load empties the selection, so it
         // is made again.
         f.load(docText("$green5"));
         f.select({"a", "b", "l"});
       },
       true},
      {"other names asked for", [](FieldsFixture&) {}, true, {"fillColor", "corners"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FieldsFixture f;
    // This first reading gives the reader a text to keep; the later one tests whether it is still
    // valid.
    const std::string before = f.reader.read(f.editor->selection(), kNames);
    ASSERT_EQ(before, f.fresh());
    c.edit(f);
    const std::string after = f.reader.read(f.editor->selection(), c.names);
    EXPECT_EQ(after, f.fresh(c.names));
    // Guards the case itself: an edit that had no effect would let the comparison above pass
    // without testing anything.
    EXPECT_EQ(after != before, c.changes);
  }
}

// An unknown name is left out without an error, a shape with no fill of its own reads
// "$background", and a line gets closedPath unasked.
TEST(SelectedFields, WritesTheNamedFieldsOfEachSelectedShape) {
  FieldsFixture f;
  EXPECT_EQ(f.reader.read(f.editor->selection(), {"fillColor", "noSuchField"}),
            R"([{"id":"a","type":"Rectangle","fillColor":"$red5"},)"
            R"({"id":"b","type":"Rectangle","fillColor":"$background"},)"
            R"({"id":"l","type":"Line","fillColor":"$background","closedPath":false}])");
  f.editor->selection().deselectAll();
  // The same reader had a text for three shapes, and must not hand it back for an empty selection.
  EXPECT_EQ(f.reader.read(f.editor->selection(), kNames), "[]");
}

}  // namespace
}  // namespace velmo::editor_test
