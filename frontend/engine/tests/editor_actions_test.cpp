// The editor's update action and its preview / commit / cancel form: one undo entry per change or
// per dragged change, values checked before anything changes, text-aware keys, refusals while the
// editor is disabled.
#include <gtest/gtest.h>

#include "editor_test_support.h"

namespace velmo::editor_test {
namespace {

// Extra fields for a rectangle record, hence the leading comma. The paragraph is aligned left and
// its text carries a colour and a size, so the tests can see which of these an update rewrites,
// removes or keeps.
const char* kText = R"(,"text":{"type":"doc","content":[{"type":"paragraph","attrs":{"textAlign":"left"},)"
                    R"("content":[{"type":"text","text":"hi","marks":[{"type":"textStyle",)"
                    R"("attrs":{"color":"$red9","fontSize":"12px"}}]}]}]})";

// A plain rectangle a, a rectangle b with rich text, a line l and a mirror m without a subject,
// with nothing selected by the fixture. Action names are collected as the editor reports them,
// which shows when an action is recorded and not just that a value changed.
struct ActionsFixture : EditorFixture {
  std::vector<std::string> actions;
  Disposable listener;

  ActionsFixture() {
    load(docJson("[800,600]", rect("a", 0, 0) + "," + rect("b", 150, 0, 100, 100, kText) + "," +
                                  R"({"id":"l","type":"Line","left":0,"top":300,"width":10,"height":0,)"
                                  R"("path":[[0,300],[10,300]]},)" +
                                  R"({"id":"m","type":"Mirror","left":0,"top":400,"width":50,"height":50})"));
    listener = editor->transform().onAction.addListener(
        [this](const EditAction& action) { actions.push_back(action.name()); });
  }
  EditorActions& act() { return editor->actions(); }
  // The result of getField is dereferenced unchecked, so the shape must have the field. Tests for
  // a missing field call getField directly.
  Json field(const std::string& id, const std::string& key) { return *shape(id).getField(key); }
  std::size_t undoCount() { return editor->transform().undoHistory().size(); }
  std::string text(const std::string& id) { return writeJson(field(id, "text")); }
};

TEST(EditorActions, UpdateSetsFieldsOnTheSelectionInOneUndoableAction) {
  ActionsFixture f;
  f.editor->selection().select({f.ptr("a"), f.ptr("l")});
  // No targets are passed, so the selection is used.
  ShapeList targets = f.act().update(parseJson(R"({"strokeWidth":4,"headEndType":"arrow"})"));
  // a is returned as a target although one of the two keys does not apply to it.
  EXPECT_EQ(idsOf(targets), (std::vector<std::string>{"a", "l"}));
  EXPECT_EQ(f.field("a", "strokeWidth"), Json(4));
  EXPECT_EQ(f.field("l", "strokeWidth"), Json(4));
  EXPECT_EQ(f.field("l", "headEndType"), Json("arrow"));
  EXPECT_FALSE(f.shape("a").getField("headEndType"));  // a rectangle has no line ends: skipped
  EXPECT_EQ(f.field("b", "strokeWidth"), Json(1));     // not a target
  EXPECT_EQ(f.actions, std::vector<std::string>{"update"});
  // One undo takes back the fields of both shapes, since they were set in a single action.
  EXPECT_TRUE(f.editor->transform().undo());
  EXPECT_EQ(f.field("a", "strokeWidth"), Json(1));
  EXPECT_EQ(f.field("l", "headEndType"), Json("flat"));
}

TEST(EditorActions, UpdateTakesGivenTargetsAndRecordsNothingWhenNothingChanges) {
  ActionsFixture f;
  // Nothing is selected, so b can only have been reached through the list passed in.
  f.act().update(parseJson(R"({"fillColor":"$red9"})"), ShapeList{f.ptr("b")});
  EXPECT_EQ(f.field("b", "fillColor"), Json("$red9"));
  EXPECT_EQ(f.field("a", "fillColor"), Json("$background"));
  // Setting the value b already has must leave the history at one entry.
  f.act().update(parseJson(R"({"fillColor":"$red9"})"), ShapeList{f.ptr("b")});
  EXPECT_EQ(f.undoCount(), 1u);
}

TEST(EditorActions, RefusedValuesChangeNothing) {
  struct Case {
    const char* values;
    const char* error;
  };
  // An empty error means that the message is not checked. The last case puts a valid opacity
  // before a bad alignment, to show that the values are checked together before the first is set.
  const Case cases[] = {
      {R"([1,2])", "Values must be an object"},
      {R"({"strokeWidth":"wide"})", ""},
      {R"({"id":"x"})", ""},
      {R"({"opacity":0.5,"horzAlign":"sideways"})", ""},
  };
  for (const Case& c : cases) {
    ActionsFixture f;
    f.editor->selection().select({f.ptr("a")});
    EXPECT_THROW(f.act().update(parseJson(c.values)), std::invalid_argument) << c.values;
    EXPECT_THROW(f.act().previewUpdate(parseJson(c.values)), std::invalid_argument) << c.values;
    // EXPECT_THROW gives no access to the exception, so the update runs once more to read its
    // message. If it did not throw, the check above has already failed.
    try {
      f.act().update(parseJson(c.values));
    } catch (const std::invalid_argument& error) {
      if (*c.error) {
        EXPECT_STREQ(error.what(), c.error);
      }
    }
    // The opacity stays 1 even in the case whose first value was valid.
    EXPECT_EQ(f.field("a", "opacity"), Json(1)) << c.values;
    EXPECT_EQ(f.undoCount(), 0u) << c.values;
    // A refused preview must not stay open, or a later commit would find one to record.
    EXPECT_FALSE(f.act().previewing());
  }
}

TEST(EditorActions, UpdateWithoutAPageFailsBeforeAnyChange) {
  // The base fixture is used because ActionsFixture would load a document and with it a page.
  EditorFixture f;  // no document yet
  ASSERT_EQ(f.editor->getCurrentPage(), nullptr);
  // The unary plus turns each captureless lambda into a function pointer. Both then have one type,
  // which the braced list needs.
  for (auto run :
       {+[](EditorActions& a) { a.update(parseJson(R"({"opacity":0.5})"), ShapeList{}); },
        +[](EditorActions& a) { a.previewUpdate(parseJson(R"({"opacity":0.5})"), ShapeList{}); }}) {
    try {
      run(f.editor->actions());
      // Reached only if the call returned normally, which would otherwise let the test pass
      // without an error being raised.
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "No page found");
    }
  }
  // The failure comes before an action is opened; one left open would swallow the edits that
  // follow.
  EXPECT_FALSE(f.editor->transform().action());
}

TEST(EditorActions, TextKeysKeepRichTextInStepWithTheShape) {
  struct Case {
    const char* values;
    const char* field;
    const char* value;
    const char* text;  // the text afterwards
  };
  // New text gets a paragraph for each line, aligned to the centre instead of the old left. An
  // alignment is written into the paragraph and leaves the marks alone. A font colour or size goes
  // on the shape and removes just the matching mark, so that the text no longer overrides it. A
  // null value skips the field check, since the text is compared anyway.
  const Case cases[] = {
      {R"({"text":"one\ntwo"})", "text", nullptr,
       R"({"type":"doc","content":[{"type":"paragraph","attrs":{"textAlign":"center"},"content":[{"type":"text","text":"one"}]},)"
       R"({"type":"paragraph","attrs":{"textAlign":"center"},"content":[{"type":"text","text":"two"}]}]})"},
      {R"({"horzAlign":"right"})", "horzAlign", R"("right")",
       R"({"type":"doc","content":[{"type":"paragraph","attrs":{"textAlign":"right"},"content":[{"type":"text","text":"hi",)"
       R"("marks":[{"type":"textStyle","attrs":{"color":"$red9","fontSize":"12px"}}]}]}]})"},
      {R"({"fontColor":"$blue9"})", "fontColor", R"("$blue9")",
       R"({"type":"doc","content":[{"type":"paragraph","attrs":{"textAlign":"left"},"content":[{"type":"text","text":"hi",)"
       R"("marks":[{"type":"textStyle","attrs":{"fontSize":"12px"}}]}]}]})"},
      {R"({"fontSize":30})", "fontSize", "30",
       R"({"type":"doc","content":[{"type":"paragraph","attrs":{"textAlign":"left"},"content":[{"type":"text","text":"hi",)"
       R"("marks":[{"type":"textStyle","attrs":{"color":"$red9"}}]}]}]})"},
  };
  for (const Case& c : cases) {
    ActionsFixture f;
    f.act().update(parseJson(c.values), ShapeList{f.ptr("b"), f.ptr("l")});
    EXPECT_EQ(f.text("b"), c.text) << c.values;
    if (c.value) {
      EXPECT_EQ(writeJson(f.field("b", c.field)), c.value) << c.values;
    }
    EXPECT_FALSE(f.shape("l").getField("text")) << c.values;  // not a box: untouched
    // The shape's field and its text change together, so one entry covers both.
    EXPECT_EQ(f.undoCount(), 1u);
    f.editor->transform().undo();
    // The first eight characters are the comma, the quoted key and the colon; what remains is the
    // original text value. One undo must bring it back complete, with its marks.
    EXPECT_EQ(f.text("b"), std::string(kText).substr(8)) << c.values;
  }
}

TEST(EditorActions, AMirrorCannotShowItselfAndTheFailedUpdateLeavesNothing) {
  ActionsFixture f;
  try {
    // a comes first and could take the opacity, but m would become its own subject. The error
    // therefore has to undo what was already done to other targets.
    f.act().update(parseJson(R"({"opacity":0.5,"subject":"m"})"), ShapeList{f.ptr("a"), f.ptr("m")});
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Cannot set a subject to itself or its descendants");
  }
  EXPECT_EQ(f.field("a", "opacity"), Json(1));
  EXPECT_EQ(f.undoCount(), 0u);
  EXPECT_FALSE(f.editor->transform().action());

  // A permitted subject is accepted straight afterwards, so the failed update has left nothing in
  // the way.
  f.act().update(parseJson(R"({"subject":"a"})"), ShapeList{f.ptr("m")});
  EXPECT_EQ(f.field("m", "subject"), Json("a"));
}

TEST(EditorActions, ADisabledEditorRefusesEveryEdit) {
  ActionsFixture f;
  f.editor->selection().select({f.ptr("a")});
  f.editor->setEnabled(false);
  // A refusal is reported through the result, an empty list or false, and not by throwing.
  EXPECT_TRUE(f.act().update(parseJson(R"({"opacity":0.5})")).empty());
  EXPECT_FALSE(f.act().previewUpdate(parseJson(R"({"opacity":0.5})")));
  EXPECT_FALSE(f.act().commitUpdate());
  EXPECT_EQ(f.field("a", "opacity"), Json(1));
  EXPECT_EQ(f.undoCount(), 0u);
  // The same change works once the editor is enabled again, so the refusal came from that state
  // and not from the values.
  f.editor->setEnabled(true);
  f.act().update(parseJson(R"({"opacity":0.5})"));
  EXPECT_EQ(f.field("a", "opacity"), Json(0.5));
}

TEST(EditorActions, ADraggedChangePreviewsEachStepAndCommitsOneUndoEntry) {
  ActionsFixture f;
  f.editor->selection().select({f.ptr("a"), f.ptr("b")});
  for (int step = 1; step <= 50; ++step) {
    // The first step takes its targets from the selection and opens the preview; the later ones
    // change the same open action.
    ASSERT_TRUE(f.act().previewUpdate(Json(JsonObject{{"strokeWidth", Json(step)}})));
    EXPECT_EQ(f.field("a", "strokeWidth"), Json(step));          // each step shows at once
    if (step == 10) f.editor->selection().select({f.ptr("l")});  // targets stay those of the first step
  }
  EXPECT_TRUE(f.act().previewing());
  // Fifty steps have changed the shapes, but no action is reported until the commit.
  EXPECT_TRUE(f.actions.empty());
  EXPECT_FALSE(f.editor->transform().undo());  // no undo beneath an open preview
  EXPECT_TRUE(f.act().commitUpdate());
  EXPECT_FALSE(f.act().previewing());
  EXPECT_EQ(f.actions, std::vector<std::string>{"update"});
  EXPECT_EQ(f.undoCount(), 1u);
  // l was selected during the drag, and must be changed neither by the later steps nor by the
  // commit.
  EXPECT_EQ(f.field("l", "strokeWidth"), Json(1));
  // One mutation per shape and field, whose undo restores the value from before the drag.
  std::size_t mutations = 0;
  for (const auto& tx : f.editor->transform().undoHistory().get()->get()->transactions())
    mutations += tx->mutations().size();
  // Fifty steps on two shapes are 100 changes, merged into one mutation for a and one for b.
  // Without merging, a long drag would fill the history with values nobody returns to.
  EXPECT_EQ(mutations, 2u);
  EXPECT_TRUE(f.editor->transform().undo());
  EXPECT_EQ(f.field("a", "strokeWidth"), Json(1));
  EXPECT_EQ(f.field("b", "strokeWidth"), Json(1));
  // The preview was closed by the first commit, so there is nothing left to record.
  EXPECT_FALSE(f.act().commitUpdate());
}

TEST(EditorActions, ACancelledPreviewRevertsAndRedrawsWithoutAnUndoEntry) {
  ActionsFixture f;
  f.editor->selection().select({f.ptr("a")});
  // Clears the pending drawing of the selection, so that it does not mix with the previews.
  f.editor->flush();
  f.act().previewUpdate(parseJson(R"({"fillColor":"$red9"})"));
  // Two previews in a row, so that cancelling has to return to the value before the first one and
  // not to $red9.
  f.act().previewUpdate(parseJson(R"({"fillColor":"$blue9"})"));
  f.editor->flush();
  // Read after the flush, when the previews have been rendered, so a higher count later comes from
  // the cancel.
  const auto renders = f.editor->paintStats().renders;
  EXPECT_TRUE(f.act().cancelUpdate());
  EXPECT_EQ(f.field("a", "fillColor"), Json("$background"));
  // There is no flush in between: the cancel itself renders the shape and leaves the frame marked
  // for painting. Otherwise the screen would keep the cancelled colour.
  EXPECT_GT(f.editor->paintStats().renders, renders);  // the reverted shape rendered again
  EXPECT_TRUE(f.editor->frameDirty());
  EXPECT_EQ(f.undoCount(), 0u);
  EXPECT_TRUE(f.actions.empty());
  EXPECT_FALSE(f.act().cancelUpdate());
}

TEST(EditorActions, APreviewEndsWhenAnotherActionStartsOrTheDocumentIsReplaced) {
  ActionsFixture f;
  f.editor->selection().select({f.ptr("a")});
  f.act().previewUpdate(parseJson(R"({"opacity":0.5})"));
  f.act().update(parseJson(R"({"roughness":2})"));  // records the preview, then its own action
  EXPECT_FALSE(f.act().previewing());
  // The open preview was closed by the update, so its owner finds nothing to commit.
  EXPECT_FALSE(f.act().commitUpdate());
  // Two entries with the same name: the preview's opacity and then the roughness.
  EXPECT_EQ(f.actions, (std::vector<std::string>{"update", "update"}));

  f.act().previewUpdate(parseJson(R"({"opacity":0.25})"));
  // Unlike another action, replacing the document drops the preview instead of recording it. The
  // two earlier entries go as well, since nothing can be undone afterwards.
  f.editor->newDoc();
  EXPECT_FALSE(f.act().previewing());
  EXPECT_FALSE(f.act().cancelUpdate());
  EXPECT_FALSE(f.editor->transform().canUndo());
}

}  // namespace
}  // namespace velmo::editor_test
