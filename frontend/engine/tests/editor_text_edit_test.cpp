// Editing a box's text in place: one "edit-text" action per edit with one transaction per write,
// the text hidden on the canvas while open and shown again however the edit ends, a close that
// ends only its own action and only once, and an emptied text removed as its own action.
#include <gtest/gtest.h>

#include "document/shapes/box.h"
#include "editor_test_support.h"
#include "text/text_utils.h"

namespace velmo::editor_test {
using textUtils::convertStringToTextNode;
using textUtils::convertTextNodeToString;
namespace {

// Offers three targets: "r", a box with bottom alignment and four different paddings; "t", a Text;
// and "fixed", whose text may not be edited. The transaction listener is added after the load, so
// loading is not counted.
struct TextEditFixture : EditorFixture {
  int transactions = 0;
  Disposable counting;

  TextEditFixture() {
    load(docJson("[800,600]", rect("r", 100, 100, 200, 100, R"(,"vertAlign":"bottom","padding":[4,6,8,10])") +
                                  "," +
                                  R"({"id":"t","type":"Text","left":400,"top":100,"width":100,"height":30})" +
                                  "," + rect("fixed", 100, 300, 100, 100, R"(,"textEditable":false)")));
    counting = editor->transform().onTransaction.addListener([this](const Transaction&) { ++transactions; });
  }
  // An unchecked cast, so the id must name a box or a type derived from it.
  Box& box(const std::string& id) { return static_cast<Box&>(shape(id)); }
  TextEditSession& session() { return editor->textEdit(); }
  std::vector<std::string> undoNames() {
    std::vector<std::string> names;
    const auto& stack = editor->transform().undoHistory();
    // Index 0 of the history is the newest entry, so counting down gives the names oldest first.
    // Testing before decrementing keeps the unsigned index from wrapping at 0 and copes with an
    // empty history.
    for (std::size_t i = stack.size(); i-- > 0;) names.push_back((*stack.get(i))->name());
    return names;
  }
  std::string plain(const std::string& id) { return convertTextNodeToString(box(id).text()); }
};

Json textOf(const std::string& text) { return convertStringToTextNode(text); }

TEST(TextEdit, AnEditIsOneActionOfOneTransactionPerWriteAndHidesTheTextWhileOpen) {
  TextEditFixture f;
  // Opening has to paint again, or the canvas would go on showing the text underneath the editing
  // field.
  const auto rendersBefore = f.editor->paintStats().renders;
  f.session().open(f.box("r"));
  EXPECT_FALSE(f.box("r").allowRenderText);
  EXPECT_GT(f.editor->paintStats().renders, rendersBefore);
  ASSERT_NE(f.editor->transform().action(), nullptr);
  EXPECT_EQ(f.editor->transform().action()->name(), "edit-text");

  // Reset after opening, so that only the writes are counted.
  f.transactions = 0;
  f.session().write(textOf("H"));
  f.session().write(textOf("He"));
  f.session().write(textOf("Hello"));
  EXPECT_EQ(f.transactions, 3);
  EXPECT_EQ(f.plain("r"), "Hello");

  EXPECT_TRUE(f.session().close());
  EXPECT_TRUE(f.box("r").allowRenderText);
  EXPECT_EQ(f.undoNames(), std::vector<std::string>{"edit-text"});
  // Three transactions but one action, so a single undo goes back to the empty text.
  EXPECT_TRUE(f.editor->transform().undo());
  EXPECT_EQ(f.plain("r"), "");
}

TEST(TextEdit, CloseEndsItsOwnActionOnceAndShowsTheTextAnyway) {
  TextEditFixture f;
  f.session().open(f.box("r"));
  f.session().write(textOf("x"));
  EXPECT_TRUE(f.session().close());
  // A backdrop press followed by the field's blur: the second close does nothing.
  EXPECT_FALSE(f.session().close());
  EXPECT_EQ(f.undoNames(), std::vector<std::string>{"edit-text"});

  // Someone else's action replaced ours: close leaves it open and still shows the text.
  f.session().open(f.box("r"));
  f.session().write(textOf("y"));
  f.editor->transform().startAction("other");
  // The session writes only into the action it started; once another has taken its place, a write
  // throws instead of slipping into that one.
  EXPECT_THROW(f.session().write(textOf("z")), std::logic_error);
  // Still true, because an edit was open, although its action was no longer there to end.
  EXPECT_TRUE(f.session().close());
  EXPECT_TRUE(f.box("r").allowRenderText);
  ASSERT_NE(f.editor->transform().action(), nullptr);
  EXPECT_EQ(f.editor->transform().action()->name(), "other");
  EXPECT_THROW(f.session().write(textOf("z")), std::logic_error);
}

TEST(TextEdit, AnEmptiedTextIsRemovedAsItsOwnActionButABoxKeepsItsEmptyText) {
  struct Case {
    const char* id;
    const char* typed;
    bool removed;
  };
  // White space alone counts as empty. Only the Text shape is removed, since a box still has
  // something to show without its text.
  const Case cases[] = {{"t", "", true}, {"t", " \n\t", true}, {"t", "a", false}, {"r", "", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " '" + c.typed + "'");
    TextEditFixture f;
    f.session().open(f.box(c.id));
    f.session().write(textOf(c.typed));
    f.session().close();
    EXPECT_EQ(f.editor->store().getById(c.id) == nullptr, c.removed);
    if (c.removed) {
      // Removal is a second entry after the edit, so the one undo below brings the shape back
      // without undoing the typing.
      EXPECT_EQ(f.undoNames(), (std::vector<std::string>{"edit-text", "delete"}));
      f.editor->transform().undo();
      EXPECT_NE(f.editor->store().getById(c.id), nullptr);
    }
  }
}

TEST(TextEdit, ATextFollowsItsTypedTextThroughItsSizeConstraint) {
  TextEditFixture f;
  // Replaces the fixture's document. "n" starts with width 0 and a size constraint that follows
  // the text, so any width it has later comes from typing.
  f.load(docJson("[800,600]", R"({"id":"n","type":"Text","left":200,"top":160,"width":0,"height":24,)"
                              R"("constraints":[{"id":"set-size","width":"text-min","height":"text"}]})" +
                                  std::string(",") + rect("r", 100, 300, 200, 100)));
  f.session().open(f.box("n"));
  f.session().write(textOf("Hello"));
  const double typed = f.box("n").width();
  EXPECT_GT(typed, 0) << "the width grows with the text";
  EXPECT_EQ(f.box("n").left(), 200) << "from the corner it was made at";
  f.session().write(textOf("Hello, world"));
  EXPECT_GT(f.box("n").width(), typed);
  f.session().close();
  EXPECT_EQ(f.undoNames(), std::vector<std::string>{"edit-text"});
  // The resizing happens inside the edit's own action, so it needs no undo of its own.
  f.editor->transform().undo();
  EXPECT_EQ(f.box("n").width(), 0) << "one undo takes the width back with the text";

  // A box without size constraints keeps its size.
  f.session().open(f.box("r"));
  f.session().write(textOf("A much longer text than the box is wide"));
  f.session().close();
  EXPECT_EQ(f.box("r").width(), 200);
  EXPECT_EQ(f.box("r").height(), 100);
}

TEST(TextEdit, OpenRefusesWhatCannotBeEditedAndClosesAnEditStillOpen) {
  TextEditFixture f;
  EXPECT_FALSE(f.session().canEdit(f.box("fixed")));
  EXPECT_THROW(f.session().open(f.box("fixed")), std::invalid_argument);
  // A refused open leaves no half-open session behind.
  EXPECT_FALSE(f.session().isOpen());

  f.session().open(f.box("r"));
  f.session().write(textOf("first"));
  // Opening a second box first closes the edit on "r", which shows its text again and puts its
  // action in the history. The new edit is still running, so the history holds one entry and not
  // two.
  f.session().open(f.box("t"));
  EXPECT_TRUE(f.box("r").allowRenderText);
  EXPECT_FALSE(f.box("t").allowRenderText);
  EXPECT_EQ(f.undoNames(), std::vector<std::string>{"edit-text"});
  EXPECT_EQ(f.session().box(), &f.box("t"));
}

TEST(TextEdit, LayoutPlacesTheEditingBoxOverTheShapeInLayoutPixels) {
  TextEditFixture f;
  // A scale other than 1 separates the two kinds of value: position is in scaled canvas
  // coordinates, while width and height stay in the shape's own units, 200 and not 400, with the
  // scale given beside them.
  f.editor->setScale(2);
  const TextEditLayout layout = f.session().open(f.box("r"));
  const Rect r = f.box("r").getRectInDCS(f.editor->canvas());
  EXPECT_EQ(layout.shapeId, "r");
  EXPECT_EQ(layout.left, r.p1.x);
  EXPECT_EQ(layout.top, r.p1.y);
  EXPECT_EQ(layout.scale, 2);
  EXPECT_EQ(layout.width, 200);   // the box is wider than its empty text
  EXPECT_EQ(layout.height, 100);  // and taller
  EXPECT_EQ(layout.padding, (std::array<double, 4>{4, 6, 8, 10}));
  EXPECT_EQ(layout.alignItems, "end");
  EXPECT_EQ(layout.color, f.editor->canvas().resolveColor("$foreground"));

  // A long word wider than the box widens the editing box, not the shape.
  const TextEditLayout wide = f.session().write(textOf(std::string(80, 'W')));
  EXPECT_GT(wide.width, 200);
  // The widths add up from the text and the two horizontal paddings, 6 and 10, the second and
  // fourth of the four values.
  EXPECT_EQ(wide.width, wide.textWidth + 6 + 10);
  EXPECT_EQ(f.box("r").width(), 200);
}

TEST(TextEdit, ReplacingTheDocumentAbandonsTheEdit) {
  TextEditFixture f;
  f.session().open(f.box("r"));
  // The box being edited disappears with the old document, so the session has to let go of it
  // instead of closing on it later.
  f.load(docJson("[800,600]", rect("other", 0, 0)));
  EXPECT_FALSE(f.session().isOpen());
  EXPECT_FALSE(f.session().close());
  // Shows that the abandoned edit does not stand in the way of a new action.
  f.editor->transform().startAction("next");
  EXPECT_EQ(f.editor->transform().action()->name(), "next");
}

TEST(TextEdit, VerticalAlignmentAsFlexAlignment) {
  EXPECT_EQ(vertAlignToFlex("top"), "start");
  EXPECT_EQ(vertAlignToFlex("middle"), "center");
  EXPECT_EQ(vertAlignToFlex("bottom"), "end");
  // An unknown alignment falls back to the top.
  EXPECT_EQ(vertAlignToFlex("diagonal"), "start");
}

}  // namespace
}  // namespace velmo::editor_test
