// The editor's page actions and the document side of copy, cut and paste: names and sizes of new
// pages, copies of pages, what paste inserts and where, and cut after the clipboard's wait.
#include <gtest/gtest.h>

#include <functional>

#include "core/base64.h"
#include "document/edit/clipboard_shapes.h"
#include "document/shapes/page.h"
#include "editor_test_support.h"

namespace velmo::editor_test {
namespace {

// Page p1 holds a at (0, 0) and b at (200, 0), which together span 300 by 100; p2 is empty and has
// the same size as p1.
std::string twoPages() {
  return R"({"id":"doc","type":"Doc","children":[)"
         R"({"id":"p1","type":"Page","name":"Page 1","size":[800,600],"children":[)" +
         rect("a", 0, 0) + "," + rect("b", 200, 0) +
         R"(]},{"id":"p2","type":"Page","name":"Page 2","size":[800,600]}]})";
}

struct Fixture : EditorFixture {
  std::vector<std::string> actions;
  // The callback writes to actions through this. Declared after actions, and in the derived class,
  // the listener is destroyed before both that list and the editor.
  Disposable listener;
  explicit Fixture(const std::string& text) {
    // Loads before listening, so that the list starts with the test's own actions.
    load(text);
    listener = editor->transform().onAction.addListener(
        [this](const EditAction& action) { actions.push_back(action.name()); });
  }
  EditorActions& act() { return editor->actions(); }
  // The id must name a page in the store.
  Page& page(const std::string& id) { return *dynamic_cast<Page*>(editor->store().getById(id)); }
  // Ids in drawing order: the last child is topmost.
  std::vector<std::string> childIds(const std::string& id) {
    std::vector<std::string> out;
    for (const ObjPtr& child : editor->store().getById(id)->children()) out.push_back(child->id());
    return out;
  }
};

TEST(EditorPageActions, AddPageNamesAndSizesItAfterItsNeighbour) {
  Fixture f(twoPages());
  // Without arguments the page goes to the end, is named by its number, here the third, and takes
  // its neighbour's size.
  auto third = f.act().addPage();
  ASSERT_TRUE(third);
  EXPECT_EQ(third->name(), "Page 3");
  EXPECT_EQ(writeJson(*third->getField("size")), "[800,600]");
  EXPECT_EQ(f.pageIds(), (std::vector<std::string>{"p1", "p2", third->id()}));
  EXPECT_EQ(f.editor->getCurrentPage()->id(), "p1") << "a new page does not become current";

  // Given fields win over the derived name and size, and position 0 puts the page in front.
  auto first = f.act().addPage(parseJson(R"({"name":"Cover","size":[100,50]})"), 0);
  EXPECT_EQ(f.pageIds().front(), first->id());
  EXPECT_EQ(first->name(), "Cover");
  EXPECT_EQ(writeJson(*first->getField("size")), "[100,50]");
  EXPECT_THROW(f.act().addPage(parseJson(R"({"size":"big"})")), std::invalid_argument);
  // Two names for three calls: the refused one leaves no action behind.
  EXPECT_EQ(f.actions, (std::vector<std::string>{"add-page", "add-page"}));
  f.editor->undo();
  // Four pages before the undo, which takes back the cover.
  EXPECT_EQ(f.pageIds().size(), 3u);
}

TEST(EditorPageActions, DuplicateReorderAndRemovePages) {
  Fixture f(twoPages());
  auto copy = f.act().duplicatePage(f.page("p1"), parseJson(R"({"name":"Copy"})"));
  ASSERT_TRUE(copy);
  EXPECT_EQ(f.pageIds(), (std::vector<std::string>{"p1", copy->id(), "p2"}));
  EXPECT_EQ(copy->name(), "Copy");
  ASSERT_EQ(copy->children().size(), 2u);
  // The copies get ids of their own, as a and b are still in the document.
  EXPECT_NE(copy->children()[0]->id(), "a");

  f.act().reorderPage(f.page("p2"), 0);
  EXPECT_EQ(f.pageIds().front(), "p2");
  f.act().reorderPage(f.page("p2"), 7);  // out of range: nothing
  // The order is now p2, p1, copy. Removing p1, the current page, leaves p2 as the first.
  f.act().removePage(f.page("p1"));
  EXPECT_EQ(f.pageIds(), (std::vector<std::string>{"p2", copy->id()}));
  EXPECT_EQ(f.editor->getCurrentPage()->id(), "p2") << "the first remaining page becomes current";
  EXPECT_EQ(f.actions, (std::vector<std::string>{"duplicate-page", "reorder-page", "remove-page"}));

  f.act().removePage(*copy);
  // p2 is the last page left, and a document must keep one.
  EXPECT_THROW(f.act().removePage(f.page("p2")), std::invalid_argument);
  EXPECT_EQ(f.editor->getCurrentPage()->id(), "p2");
}

TEST(EditorClipboardActions, PastedShapesKeepTheirOrderAndAreCentredOnTheView) {
  Fixture f(twoPages());
  // Copied as [b, a]: b was on top, and stays on top among the pasted shapes.
  std::optional<ClipboardEntry> entry = f.act().clipboardText(ShapeList{f.ptr("b"), f.ptr("a")});
  ASSERT_TRUE(entry);
  // rfind with position 0 matches at the start or not at all, so this tests the prefix.
  EXPECT_EQ(entry->data.rfind("<vzk>", 0), 0u);
  // Goes through the clipboard's text and back, so the pasted shapes are read from it rather than
  // passed on directly.
  ClipboardReadResult read = readClipboardItems(f.editor->store(), {{*entry}}, collectReferencedObjects);
  ASSERT_TRUE(read.objs);
  PasteContent content;
  content.objs = *read.objs;
  ShapeList pasted = f.act().paste(content);
  ASSERT_EQ(pasted.size(), 2u);
  // The children are now a, b, the copy of a, the copy of b, while paste returns its shapes in
  // copied order: pasted[0] is the copy of b.
  const auto ids = f.childIds("p1");
  EXPECT_EQ(ids[2], pasted[1]->id());
  EXPECT_EQ(ids[3], pasted[0]->id()) << "the first copied is topmost";
  const Point center = f.editor->getCenter();
  // The two boxes span 0..300 by 0..100 before the paste.
  EXPECT_DOUBLE_EQ(pasted[1]->left(), center.x - 150);
  // The copy of a sits at the top left of the 300 by 100 span, so centring that span puts it 150
  // left of the centre and 50 above it.
  EXPECT_DOUBLE_EQ(pasted[1]->top(), center.y - 50);
  EXPECT_EQ(idsOf(f.editor->selection().getShapes()), idsOf(pasted));
  EXPECT_EQ(f.actions, std::vector<std::string>{"paste"});
  f.editor->undo();
  EXPECT_EQ(f.childIds("p1"), (std::vector<std::string>{"a", "b"}));
}

TEST(EditorClipboardActions, PastedPicturesAndTextAreCentredOrPlacedAtTheView) {
  Fixture f(twoPages());
  const Point center = f.editor->getCenter();
  PasteContent picture;
  picture.image = LoadedImage{"data:image/png;base64,AA", 40, 20};
  ShapeList image = f.act().paste(picture);
  ASSERT_EQ(image.size(), 1u);
  EXPECT_EQ(image[0]->type(), "Image");
  // Half the picture's width of 40.
  EXPECT_DOUBLE_EQ(image[0]->left(), center.x - 20);

  PasteContent shortText;
  shortText.text = "short";
  // Names a page other than the current one as the target.
  ShapeList text = f.act().paste(shortText, &f.page("p2"));
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0]->getPage()->id(), "p2");
  EXPECT_EQ(text[0]->getField("wordWrap"), Json(false));
  EXPECT_LE(text[0]->width(), 600);

  PasteContent longText;
  // Builds 500 characters, too wide for one line within 600, so the text below is held to that
  // width and wraps.
  for (int i = 0; i < 100; ++i) longText.text = longText.text.value_or("") + "word ";
  ShapeList wide = f.act().paste(longText);
  ASSERT_EQ(wide.size(), 1u);
  EXPECT_EQ(wide[0]->width(), 600);
  EXPECT_EQ(wide[0]->getField("wordWrap"), Json(true));

  PasteContent huge;
  // One byte more than 1 MiB, just past the limit.
  huge.text = std::string(1024 * 1024 + 1, 'x');
  EXPECT_THROW(f.act().paste(huge), std::invalid_argument);
  EXPECT_TRUE(f.act().paste(PasteContent{}).empty());
  // Neither the refused text nor the empty content counts as a paste.
  EXPECT_EQ(f.actions, (std::vector<std::string>{"paste", "paste", "paste"}));
}

TEST(EditorClipboardActions, EachPasteIsOneUndoEntry) {
  struct Case {
    const char* name;
    // Takes the fixture because the shapes must be copied from, and read into, the document they
    // are pasted in.
    std::function<PasteContent(Fixture&)> content;
  };
  const Case cases[] = {
      {"shapes",
       [](Fixture& f) {
         auto entry = f.act().clipboardText(ShapeList{f.ptr("a")});
         PasteContent content;
         content.objs = *readClipboardItems(f.editor->store(), {{*entry}}, collectReferencedObjects).objs;
         return content;
       }},
      {"picture",
       [](Fixture&) {
         PasteContent content;
         content.image = LoadedImage{"data:image/png;base64,AA", 40, 20};
         return content;
       }},
      {"text",
       [](Fixture&) {
         PasteContent content;
         content.text = "words";
         return content;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f(twoPages());
    ShapeList pasted = f.act().paste(c.content(f));
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_EQ(f.childIds("p1").size(), 3u);
    EXPECT_TRUE(f.editor->undo());
    EXPECT_EQ(f.childIds("p1"), (std::vector<std::string>{"a", "b"}));
    // Nothing is left to undo after one step, so the whole paste was a single entry.
    EXPECT_FALSE(f.editor->transform().canUndo());
    EXPECT_TRUE(f.editor->redo());
    // Redo brings back the same shape under the same id, not a new copy.
    EXPECT_EQ(f.childIds("p1").back(), pasted[0]->id());
  }
}

TEST(EditorClipboardActions, CutDeletesOnlyWhatIsStillOnThePageAfterTheWait) {
  Fixture f(twoPages());
  f.editor->selection().select({f.ptr("a"), f.ptr("b")});
  // Taken before the wait, as a caller would, so the list still holds b after its removal.
  ShapeList targets = f.editor->selection().getShapes();
  ASSERT_TRUE(f.act().clipboardText());
  // While the clipboard was written, b was deleted and undone away from the page.
  f.remove("b");
  ShapeList cut = f.act().cut(targets);
  EXPECT_EQ(idsOf(cut), std::vector<std::string>{"a"});
  EXPECT_TRUE(f.childIds("p1").empty());
  EXPECT_TRUE(f.editor->selection().getShapes().empty());
  // The "edit" comes from removing b, the "cut" from deleting a.
  EXPECT_EQ(f.actions, (std::vector<std::string>{"edit", "cut"}));

  EXPECT_FALSE(f.act().clipboardText(ShapeList{})) << "nothing to write";
}

}  // namespace
}  // namespace velmo::editor_test
