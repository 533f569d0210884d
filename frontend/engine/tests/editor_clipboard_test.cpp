// The editor's clipboard codec: what a copy writes, how the "<vzk>" and SVG texts are found on a
// line, lenient Base64 and UTF-8, what a read makes of the clipboard's items, and hostile text
// from other programs refused before anything is built or changed.
#include <gtest/gtest.h>

#include "core/base64.h"
#include "core/json_write.h"
#include "document/edit/clipboard_shapes.h"
#include "document/shapes/mirror.h"
#include "edit_test_support.h"
#include "editor/clipboard/shape_clipboard.h"

namespace velmo {
namespace {

using edit_test::EditDocument;
using edit_test::rect;

const std::string kText = std::string(kClipboardText);

// Wraps hand-written JSON in the tags and in Base64, so that a case can feed the reader a list, a
// bare object, cut-off text or an unknown type without having a real shape to copy.
std::string payload(const std::string& json) { return "<vzk>" + encodeBase64(json) + "</vzk>"; }

// Each character of the alphabet carries six bits, and a byte comes out once eight are gathered.
// "Zm9vYg" gives 36 bits: four bytes, with the last four bits dropped. "Zm9vY" gives 30 bits:
// three bytes, and the six left over make no fourth. Padding therefore carries no information, and
// a text of nothing but "=" decodes to no bytes rather than to an error.
TEST(EditorClipboard, LenientBase64TakesBothAlphabetsAndSkipsEverythingElse) {
  const std::pair<const char*, std::string> cases[] = {
      {"Zm9vYg==", "foob"},
      {"Zm9vYg", "foob"},            // no padding
      {" Zm9v\r\nYg = = ", "foob"},  // white space and padding skipped
      {"Zm!9v*Yg", "foob"},          // characters outside the alphabet skipped
      {"w6n/", "\xc3\xa9\xff"},      // standard alphabet
      {"w6n_", "\xc3\xa9\xff"},      // URL-safe alphabet
      {"-_-_", "\xfb\xff\xbf"},
      {"Zm9vY", "foo"},  // a lone trailing sextet makes no byte
      {"", ""},
      {"====", ""},
  };
  for (const auto& [text, bytes] : cases) EXPECT_EQ(decodeLenientBase64(text), bytes) << text;
}

TEST(EditorClipboard, BrokenUtf8BecomesReplacementCharacters) {
  // U+FFFD in UTF-8. The number of replacements matters as well as their place: after ED a valid
  // second byte ends at 9F, so in ED A0 80 the lead byte fails alone and the two continuation
  // bytes then stand without a lead, three in all. C0 starts no valid sequence, so C0 AF gives
  // two, while the lone C3 at the end of the text gives one.
  const std::string r = "\xef\xbf\xbd";
  // The literals with \xff are split before the "b" because a hex escape takes in as many hex
  // digits as follow; written together, "b" would become part of the escape.
  const std::pair<std::string, std::string> cases[] = {
      {"abc", "abc"},
      {"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"},
      {"a\xff"
       "b",
       "a" + r + "b"},
      {"a\xc3", "a" + r},           // truncated sequence
      {"\xed\xa0\x80", r + r + r},  // encoded surrogate: one per byte
      {"\xc0\xaf", r + r},          // overlong form
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(decodeUtf8Replacing(bytes), text) << bytes;
}

TEST(EditorClipboard, TagsAreFoundOnOneLine) {
  using Found = std::optional<std::string_view>;
  // The expected value is an optional, so that an empty pair of tags, which is found and holds no
  // characters, stays distinct from a line with no usable pair.
  const std::pair<std::string, Found> shapeCases[] = {
      {"<vzk>AB</vzk>", "AB"},
      {"copied: <vzk>AB</vzk> (end)", "AB"},
      {"<vzk>A</vzk>B</vzk>", "A</vzk>B"},  // up to the line's last end tag
      {"</vzk> <vzk>AB</vzk>", "AB"},       // an end tag before the start does not count
      {"<vzk>x<vzk>AB</vzk>", "x<vzk>AB"},  // the first start tag
      {"<vzk></vzk>", ""},
      {"first line\n<vzk>AB</vzk>\n<vzk>CD</vzk>", "AB"},
      {"<vzk>AB\n</vzk>", std::nullopt},
      {"<vzk>AB\r</vzk>", std::nullopt},
      {"<vzk>AB\xe2\x80\xa8</vzk>", std::nullopt},  // U+2028 ends a line as well
      {"<vzk>AB</vzk", std::nullopt},
      {"AB</vzk>", std::nullopt},
  };
  for (const auto& [text, found] : shapeCases) EXPECT_EQ(findShapePayload(text), found) << text;

  // Unlike the shape payload, the result keeps its own tags, because the markup is passed on as a
  // picture. What stands before the first start tag or after the last end tag is cut off, so an
  // XML declaration on the same line or the line above does no harm. "<svg/>" has no end tag to
  // search for and is not found.
  const std::pair<std::string, Found> svgCases[] = {
      {R"(<svg viewBox="0 0 4 4"><rect width="4" height="4"/></svg>)",
       R"(<svg viewBox="0 0 4 4"><rect width="4" height="4"/></svg>)"},
      {R"(<?xml version="1.0"?><svg><g></g></svg> trailing)", "<svg><g></g></svg>"},
      {"<?xml version=\"1.0\"?>\n<svg><g></g></svg>", "<svg><g></g></svg>"},
      {"<svg></svg><svg></svg>", "<svg></svg><svg></svg>"},
      {"<svg>\n<rect/>\n</svg>", std::nullopt},
      {"<svg/>", std::nullopt},
      {"</svg><svg>", std::nullopt},
  };
  for (const auto& [text, found] : svgCases) EXPECT_EQ(findSvgText(text), found) << text;
}

TEST(EditorClipboard, WriteEntryPrefersShapesThenText) {
  EditDocument d(rect("a", 0, 0, 10, 10));
  // Text is handed over together with the shape to show that it loses: the entry holds exactly
  // what the shape codec writes, and the text is left out rather than appended.
  const auto shapes = clipboardWriteEntry({{&d.shape("a")}, "ignored"});
  ASSERT_TRUE(shapes);
  EXPECT_EQ(shapes->type, "text/plain");
  EXPECT_EQ(shapes->data, shapesToClipboardText({&d.shape("a")}));
  const auto text = clipboardWriteEntry({{}, "hello"});
  ASSERT_TRUE(text);
  EXPECT_EQ(text->type, "text/plain");
  EXPECT_EQ(text->data, "hello");
  // With neither shapes nor text there is no entry at all, which a caller can tell apart from an
  // entry with empty data.
  EXPECT_FALSE(clipboardWriteEntry({{}, ""}));
}

TEST(EditorClipboard, ReadSortsEntriesIntoShapesPicturesAndText) {
  EditDocument d(rect("a", 0, 0, 10, 10));
  const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"></svg>)";
  // The eight signature bytes of a PNG followed by filler, with no picture behind them. The read
  // has to hand the data back byte for byte under the entry's own type.
  const std::string png = "\x89PNG\r\n\x1a\n-bytes";

  auto result = readClipboardItems(*d.store, {{{kText, "abc"}}});
  EXPECT_EQ(result.text, "abc");
  EXPECT_FALSE(result.objs || result.image);

  // A picture can arrive under the plain text type. Once the text is recognised as SVG it is
  // reported as an image only; reporting it as text too would leave two results for one entry.
  result = readClipboardItems(*d.store, {{{kText, svg}}});
  ASSERT_TRUE(result.image);
  EXPECT_EQ(result.image->type, "image/svg+xml");
  EXPECT_EQ(result.image->data, svg);
  EXPECT_FALSE(result.text);

  // The SVG search needs both tags on one line, so this markup is not recognised and falls through
  // to ordinary text, line break included.
  const std::string multiline = "<svg width=\"8\">\n</svg>";
  result = readClipboardItems(*d.store, {{{kText, multiline}}});
  EXPECT_EQ(result.text, multiline);
  EXPECT_FALSE(result.image);

  // One item with a text and a PNG entry, a later text overwriting the earlier one, unknown types
  // ignored.
  result = readClipboardItems(
      *d.store, {{{kText, "first"}, {"image/png", png}, {"text/html", "<b>x</b>"}}, {{kText, "second"}}});
  // Text and picture are gathered independently over the items: the second item replaces the first
  // one's text but leaves its picture standing.
  EXPECT_EQ(result.text, "second");
  ASSERT_TRUE(result.image);
  EXPECT_EQ(result.image->type, "image/png");
  EXPECT_EQ(result.image->data, png);
}

TEST(EditorClipboard, ShapesComeBackAsNewShapesWithTheirText) {
  // Accents, CJK and an emoji take two, three and four bytes in UTF-8, so the label would come
  // back changed if Base64 or the decoding lost or split a byte.
  const std::string label = R"({"type":"doc","content":[{"type":"paragraph","content":[)"
                            R"({"type":"text","text":"Grüße, 東京 😀"}]}]})";
  EditDocument d(rect("a", 0, 0, 10, 10, R"(,"text":)" + label) + "," + rect("b", 20, 0, 10, 10) + "," +
                 R"({"id":"g","type":"Group","left":40,"top":0,"width":10,"height":10,"children":[)" +
                 rect("g1", 40, 0, 10, 10, R"(,"parent":"g")") + "]}");
  const std::string before = saveDocumentText(*d.store);

  // A group copied with one of its children travels once, with the child inside.
  const auto group =
      readClipboardItems(*d.store, {{*clipboardWriteEntry({{&d.shape("g1"), &d.shape("g")}, ""})}});
  ASSERT_TRUE(group.objs);
  // The child was listed before its group, so the count also shows that the order of the selection
  // does not matter: one object, not the group and a second g1 beside it.
  ASSERT_EQ(group.objs->size(), 1u);
  EXPECT_EQ(group.objs->at(0)->type(), "Group");
  EXPECT_EQ(group.objs->at(0)->children().size(), 1u);

  // Two rectangles written by another program: URL-safe alphabet without padding, inside a line
  // of other text.
  std::string body = encodeBase64(writeJson(shapesToClipboardJson({&d.shape("a"), &d.shape("b")})));
  while (!body.empty() && body.back() == '=') body.pop_back();
  // Turns the standard alphabet into the URL-safe one by swapping its two differing characters;
  // the padding was stripped above.
  for (char& c : body) c = c == '+' ? '-' : c == '/' ? '_' : c;
  const auto pasted = readClipboardItems(*d.store, {{{kText, "shapes: <vzk>" + body + "</vzk>\nnext line"}}});
  ASSERT_TRUE(pasted.objs);
  ASSERT_EQ(pasted.objs->size(), 2u);
  const Shape& a = *asShape(pasted.objs->at(0).get());
  // New ids are needed because the originals are still in the document, and two objects with one
  // id could not be told apart by a lookup.
  EXPECT_NE(a.id(), "a");
  EXPECT_NE(pasted.objs->at(1)->id(), "b");
  // The read returns loose objects. They get a parent when pasteCopies puts them into a page, so
  // until then the copy keeps its old position but belongs to nothing.
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(writeJson(*a.getField("text")), d.field("a", "text"));
  EXPECT_EQ(asShape(pasted.objs->at(1).get())->left(), 20);
  EXPECT_FALSE(pasted.text);

  EXPECT_EQ(saveDocumentText(*d.store), before);  // a read never touches the document
}

TEST(EditorClipboard, HostileTextIsRefusedBeforeAnythingIsBuilt) {
  EditDocument d(rect("a", 0, 0, 10, 10));
  struct Case {
    std::string text;
    const char* error;
  };
  // The limit is tested one byte past its end. 1e999 is beyond the range of a double, and is tried
  // both as a plain field and nested in a path. In the Doc case the message names the outer type
  // although a Page sits inside it.
  const Case cases[] = {
      {std::string(kMaxClipboardTextBytes + 1, 'A'), "Cannot paste: the clipboard text is larger than 32 MB"},
      {payload(R"({"id":"x","type":"Rectangle"})"),
       "Cannot paste: copied shapes must be a list of shape records"},
      {payload(R"("text")"), "Cannot paste: copied shapes must be a list of shape records"},
      {payload(R"([{"id":"x","type":"Page"}])"), "Cannot paste: only shapes can be pasted, not \"Page\""},
      {payload(R"([{"id":"x","type":"Doc","children":[{"id":"y","type":"Page","parent":"x"}]}])"),
       "Cannot paste: only shapes can be pasted, not \"Doc\""},
      {payload(R"([{"id":"x","type":"Rectangle","left":1e999,"top":0,"width":10,"height":10}])"),
       "Cannot paste: the copied shapes hold a number out of range"},
      {payload(R"([{"id":"x","type":"Line","path":[[0,0],[-1e999,5]]}])"),
       "Cannot paste: the copied shapes hold a number out of range"},
      {payload(R"([{"id":"x","type":"Rectangle"},)"), "Cannot paste: the copied shapes are not readable"},
      {"<vzk>!!!!</vzk>", "Cannot paste: the copied shapes are not readable"},
      {payload(R"([{"id":"x","type":"Spaceship"}])"), "No registered type \"Spaceship\" in factory"},
  };
  const std::string before = saveDocumentText(*d.store);
  for (const Case& c : cases) {
    // The first case is one byte longer than the size limit, so a failure message shows just the
    // start of the text.
    const std::string shown = c.text.substr(0, 80);
    try {
      // The hostile entry comes after a good one: nothing of the read survives.
      readClipboardItems(*d.store,
                         {{{kText, payload("[" + rect("ok", 0, 0, 5, 5) + "]")}}, {{kText, c.text}}});
      ADD_FAILURE() << "accepted " << shown;
    } catch (const std::exception& error) {
      // Compared as C strings, since EXPECT_EQ on two char pointers would compare addresses. The
      // exact wording also proves that a case was refused for its own reason and not by an earlier
      // check.
      EXPECT_STREQ(error.what(), c.error) << shown;
    }
  }
  EXPECT_EQ(saveDocumentText(*d.store), before);
}

TEST(EditorClipboard, PastedMirrorCycleIsCutAndLeavesTheDocumentsShapesAlone) {
  EditDocument d(rect("a", 0, 0, 10, 10) +
                 R"(,{"id":"m","type":"Mirror","width":10,"height":10,"subject":"a"})");
  // A small fingerprint of the document's own mirror and its subject. They must come through the
  // paste unchanged although the pasted mirrors are relinked.
  const std::string a = d.field("a", "left") + d.field("m", "subject");
  const auto result = readClipboardItems(
      *d.store,
      {{{kText, payload(R"([{"id":"m1","type":"Mirror","width":10,"height":10,"subject":"m2"},)"
                        R"({"id":"m2","type":"Mirror","width":10,"height":10,"subject":"m1"}])")}}},
      collectReferencedObjects);
  ASSERT_TRUE(result.objs);
  ASSERT_EQ(result.objs->size(), 2u);
  // The objects from the read are themselves inserted, not copied again, which is why result.objs
  // can be inspected afterwards and its ids appear among the page's children.
  ASSERT_TRUE(d.edit([&](Transaction& tx) { return pasteCopies(tx, d.page(), *result.objs); }));
  const auto& first = dynamic_cast<Mirror&>(*result.objs->at(0));
  const auto& second = dynamic_cast<Mirror&>(*result.objs->at(1));
  // m1 and m2 name each other, and drawing such a pair would go round without end. One link is
  // enough to break the loop: the first mirror loses its subject, and the second keeps pointing at
  // the first, under its new id.
  EXPECT_EQ(first.subject(), nullptr);
  EXPECT_EQ(second.subject(), &first);
  EXPECT_EQ(d.field("a", "left") + d.field("m", "subject"), a);
  EXPECT_EQ(d.children("p"), "a m " + first.id() + " " + second.id());
}

}  // namespace
}  // namespace velmo
