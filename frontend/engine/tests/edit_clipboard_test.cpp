// Shapes through the clipboard's text: base64, the "<vzk>" wrapper, what paste refuses before any
// change, and pasted mirrors that would close a cycle.
#include <gtest/gtest.h>

#include "core/base64.h"
#include "document/edit/clipboard_shapes.h"
#include "document/shapes/mirror.h"
#include "edit_test_support.h"

namespace velmo {
namespace {

using edit_test::EditDocument;
using edit_test::rect;

// The inputs run through the remainders of length divided by three, which decide the padding: "f"
// leaves one byte over and gets two "=", "fo" leaves two and gets one, "foo" leaves none. The last
// one holds bytes above 0x7f.
TEST(EditClipboard, Base64RoundTripsAndRefusesWhatIsNotBase64) {
  for (const auto& [bytes, text] : {std::pair<std::string, std::string>{"", ""},
                                    {"f", "Zg=="},
                                    {"fo", "Zm8="},
                                    {"foo", "Zm9v"},
                                    {"foob", "Zm9vYg=="},
                                    {"\xc3\xa9\xff", "w6n/"}}) {
    EXPECT_EQ(encodeBase64(bytes), text);
    EXPECT_EQ(decodeBase64(text), bytes) << text;
  }
  // A line break inside the text is skipped, so the two halves decode as one run, "Zm9vYg==".
  EXPECT_EQ(decodeBase64("Zm9v\nYg=="), "foob");
  // Incomplete groups, a character outside the alphabet, misplaced or wrong padding and text after
  // the padding give nullopt instead of a partly decoded result.
  for (const char* bad : {"Zm9", "Zm9v!", "Z===", "Zg==Zg==", "Zh=", "Zm9vY"})
    EXPECT_EQ(decodeBase64(bad), std::nullopt) << bad;
}

std::string wrapped(const std::string& json) { return "<vzk>" + encodeBase64(json) + "</vzk>"; }

TEST(EditClipboard, PasteRefusesAnythingButAListOfShapeRecords) {
  EditDocument d(rect("a", 0, 0, 10, 10));
  struct Case {
    std::string text;
    const char* error;
  };
  // Rows go from the outside in: wrapper, base64, JSON, list form, then type. The Group row shows
  // that the type check reaches children, and the Doc row that an outer type is reported before
  // its children.
  const Case cases[] = {
      {"plain words", "Cannot paste: the text holds no copied shapes"},
      {"<vzk>not base64!</vzk>", "Cannot paste: the copied shapes are not readable"},
      {wrapped("[{"), "Cannot paste: the copied shapes are not readable"},
      {wrapped(R"({"id":"x","type":"Rectangle"})"),
       "Cannot paste: copied shapes must be a list of shape records"},
      {wrapped(R"([1,2])"), "Cannot paste: copied shapes must be a list of shape records"},
      {wrapped(R"([{"id":"x"}])"), "Cannot paste: copied shapes must be a list of shape records"},
      {wrapped(R"([{"id":"x","type":"Page"}])"), "Cannot paste: only shapes can be pasted, not \"Page\""},
      {wrapped(R"([{"id":"x","type":"Doc","children":[{"id":"y","type":"Page"}]}])"),
       "Cannot paste: only shapes can be pasted, not \"Doc\""},
      {wrapped(R"([{"id":"g","type":"Group","children":[{"id":"y","type":"Page","parent":"g"}]}])"),
       "Cannot paste: only shapes can be pasted, not \"Page\""},
      {wrapped(R"([{"id":"x","type":"Spaceship"}])"), "No registered type \"Spaceship\" in factory"},
  };
  const std::string before = saveDocumentText(*d.store);
  for (const Case& c : cases) {
    try {
      copiesToPaste(*d.store, readClipboardText(c.text));
      // Reached when neither call threw; without it, accepted text would pass the test unnoticed.
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const std::exception& error) {
      EXPECT_STREQ(error.what(), c.error) << c.text;
    }
  }
  EXPECT_EQ(saveDocumentText(*d.store), before);
}

TEST(EditClipboard, CopiedTextPastesAsNewShapesInOneUndoableStep) {
  EditDocument d(rect("a", 0, 0, 10, 10) + "," + rect("b", 20, 0, 10, 10));
  // The list names "b" first though "a" is painted below it. Copies follow the list, so copies[0]
  // comes from "b" and has its left of 20.
  const std::string text = shapesToClipboardText({&d.shape("b"), &d.shape("a")});
  ASSERT_EQ(text.substr(0, 5), "<vzk>");
  // The line break and the space around the wrapper must not stop it from being recognised.
  const auto copies = copiesToPaste(*d.store, readClipboardText("\n" + text + " "));
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_TRUE(d.edit([&](Transaction& tx) { return pasteCopies(tx, d.page(), copies); }));
  EXPECT_EQ(d.children("p"), "a b " + copies[0]->id() + " " + copies[1]->id());
  EXPECT_EQ(asShape(copies[0].get())->left(), 20);
  d.store->history().undo();
  EXPECT_EQ(d.children("p"), "a b");
}

// Subjects are judged one after another. "m1" loses its subject because m1 to m2 to m1 would
// close; after that "m2" can keep pointing at the copy of "m1", as the chain now ends there.
TEST(EditClipboard, PastedMirrorsThatWouldCloseACycleLoseTheirSubject) {
  EditDocument d(rect("a", 0, 0, 10, 10));
  const std::string text = wrapped(R"([{"id":"m1","type":"Mirror","width":10,"height":10,"subject":"m2"},)"
                                   R"({"id":"m2","type":"Mirror","width":10,"height":10,"subject":"m1"},)"
                                   R"({"id":"self","type":"Mirror","width":10,"height":10,"subject":"self"},)"
                                   R"({"id":"ok","type":"Mirror","width":10,"height":10,"subject":"a"}])");
  const auto copies = copiesToPaste(*d.store, readClipboardText(text));
  d.edit([&](Transaction& tx) { return pasteCopies(tx, d.page(), copies); });
  const auto subjectOf = [&](std::size_t i) { return dynamic_cast<Mirror&>(*copies[i]).subject(); };
  EXPECT_EQ(subjectOf(0), nullptr);
  EXPECT_EQ(subjectOf(1), copies[0].get());
  EXPECT_EQ(subjectOf(2), nullptr);
  // "a" is not among the pasted records, so this subject leads to the shape already in the
  // document.
  EXPECT_EQ(subjectOf(3), &d.shape("a"));
}

}  // namespace
}  // namespace velmo
