// Older forms of the document record: each step on a raw record, and whole older files loaded.
#include <gtest/gtest.h>

#include <string>

#include "core/json_parse.h"
#include "core/json_write.h"
#include "document/file/migrate_document.h"
#include "document_file_test_support.h"
#include "shapes_test_support.h"

namespace velmo {
namespace {

using docfile_test::load;
using docfile_test::matchesWithNewIds;

// The parsed record is changed in place by migrateDocument and then written straight back to text.
// No store is involved, so the result shows the migration steps alone: keys stay in the record's
// order with added ones at the end, and null sizes are still present, which a load and save would
// leave out.
std::string migrated(const std::string& text) {
  Json record = parseJson(text);
  return writeJson(migrateDocument(record));
}

// Plain texts split at line breaks, one paragraph per line: "one\ntwo" gives two, and a lone "\n"
// gives two paragraphs with no content key. The alignment comes from horzAlign, with left for a
// missing or unknown value such as "sideways", which itself stays in the record. A text that is
// already an object is left alone, and so is a root that is a list.
TEST(DocumentFileMigrate, EachStepOnARawRecord) {
  struct Case {
    const char* name;
    const char* record;
    const char* migrated;  // "<id>" stands for a new id
  };
  // A page's missing, empty or null parent becomes the root's id, while "x" stays. The size is
  // filled from pageSize only where the key is missing: p gets [800,600], q keeps [10,10] and r
  // keeps its null. With no pageSize the filled value is null, and direct children of the root
  // that are not pages get it too. In the wrapped case the first child is an Ellipse, so one new
  // page takes the children, the 7 is dropped, and the nested page b gets the new page as its
  // parent.
  const Case cases[] = {
      {"old root types", R"({"id":"d","type":"Diagram","children":[]})",
       R"({"id":"d","type":"Doc","children":[]})"},
      {"old root types", R"({"id":"d","type":"Document","children":[]})",
       R"({"id":"d","type":"Doc","children":[]})"},
      {"children added", R"({"id":"d","type":"Doc"})", R"({"id":"d","type":"Doc","children":[]})"},
      {"children not a list", R"({"id":"d","type":"Doc","children":{"0":{}}})",
       R"({"id":"d","type":"Doc","children":[]})"},
      {"pages parented and sized",
       R"({"id":"d","type":"Doc","pageSize":[800,600],"children":[{"id":"p","type":"Page"},)"
       R"({"id":"q","type":"Page","parent":"","size":[10,10]},{"id":"r","type":"Page","parent":"x","size":null}]})",
       R"({"id":"d","type":"Doc","pageSize":[800,600],"children":[{"id":"p","type":"Page","parent":"d",)"
       R"("size":[800,600]},{"id":"q","type":"Page","parent":"d","size":[10,10]},)"
       R"({"id":"r","type":"Page","parent":"x","size":null}]})"},
      {"no page size", R"({"id":"d","type":"Doc","children":[{"id":"p","type":"Page","parent":null}]})",
       R"({"id":"d","type":"Doc","children":[{"id":"p","type":"Page","parent":"d","size":null}]})"},
      {"shapes wrapped in a page",
       R"({"id":"d","type":"Doc","name":"Old","description":"Notes","children":[{"id":"a","type":"Ellipse"},7,)"
       R"({"id":"b","type":"Page"}]})",
       R"({"id":"d","type":"Doc","name":"Old","description":"Notes","children":[{"id":"<id>","type":"Page",)"
       R"("parent":"d","name":"Old","description":"Notes","children":[{"id":"a","type":"Ellipse","size":null,)"
       R"("parent":"<id>"},{"id":"b","type":"Page","parent":"<id>","size":null}]}]})"},
      {"texts as rich text",
       R"({"id":"d","type":"Doc","children":[{"id":"p","type":"Page","parent":"d","size":null,"children":[)"
       R"({"id":"a","type":"Text","text":"one\ntwo","horzAlign":"right"},{"id":"b","type":"Box","text":"x"},)"
       R"({"id":"c","type":"Box","text":"\n","horzAlign":"sideways"},{"id":"e","type":"Box","text":{"type":"doc"}}]}]})",
       R"({"id":"d","type":"Doc","children":[{"id":"p","type":"Page","parent":"d","size":null,"children":[)"
       R"({"id":"a","type":"Text","text":{"type":"doc","content":[{"type":"paragraph","attrs":{"textAlign":"right"},)"
       R"("content":[{"type":"text","text":"one"}]},{"type":"paragraph","attrs":{"textAlign":"right"},)"
       R"("content":[{"type":"text","text":"two"}]}]},"horzAlign":"right"},)"
       R"({"id":"b","type":"Box","text":{"type":"doc","content":[{"type":"paragraph","attrs":{"textAlign":"left"},)"
       R"("content":[{"type":"text","text":"x"}]}]}},)"
       R"({"id":"c","type":"Box","text":{"type":"doc","content":[{"type":"paragraph","attrs":{"textAlign":"left"}},)"
       R"({"type":"paragraph","attrs":{"textAlign":"left"}}]},"horzAlign":"sideways"},)"
       R"({"id":"e","type":"Box","text":{"type":"doc"}}]}]})"},
      {"not a record", R"([1,{"type":"Diagram"}])", R"([1,{"type":"Diagram"}])"},
      {"not a doc", R"({"id":"g","type":"Group","children":[{"id":"a","type":"Box"}]})",
       R"({"id":"g","type":"Group","children":[{"id":"a","type":"Box","size":null}]})"},
  };
  for (const Case& c : cases) {
    const std::string actual = migrated(c.record);
    // A wrapping page gets a generated id, so plain equality with the expected text could not hold
    // for that case.
    EXPECT_TRUE(matchesWithNewIds(c.migrated, actual)) << c.name << "\n  got: " << actual;
  }
}

TEST(DocumentFileMigrate, AnOldDiagramLoadsAsADocWithOnePage) {
  // Both shapes name d as their parent, yet they must end up under the new page that wraps them.
  auto store =
      load(R"({"id":"d","type":"Diagram","pageSize":[800,600],"children":[)"
           R"({"id":"a","type":"Rectangle","parent":"d"},{"id":"b","type":"Rectangle","parent":"d"}]})");
  // A fatal check, because the next line indexes the list.
  ASSERT_EQ(store->root()->children().size(), 1u);
  const Obj& page = *store->root()->children()[0];
  EXPECT_EQ(page.type(), "Page");
  // Addresses are compared, so the parent must resolve to the very page in the tree and not just
  // carry a matching id.
  EXPECT_EQ(store->getById("a")->parentObject(), &page);
  EXPECT_EQ(store->getById("b")->parentObject(), &page);
  // The new page has no size (pageSize went to the shapes, which have no such field).
  EXPECT_TRUE(matchesWithNewIds(
      R"({"id":"d","type":"Doc","parent":null,"children":[{"id":"<id>","type":"Page","parent":"d","children":[)"
      R"({"id":"a","type":"Rectangle","parent":"<id>"},{"id":"b","type":"Rectangle","parent":"<id>"}]}]})",
      saveDocumentText(*store)));
}

TEST(DocumentFileMigrate, PagesOfAnOldDocTakeItsPageSize) {
  // p has no size and takes [800,600], while q keeps its own. The saved text no longer holds
  // pageSize.
  auto store = load(R"({"id":"d","type":"Doc","pageSize":[800,600],"children":[{"id":"p","type":"Page"},)"
                    R"({"id":"q","type":"Page","size":[300,200]}]})");
  EXPECT_EQ(saveDocumentText(*store),
            R"({"id":"d","type":"Doc","parent":null,"children":[{"id":"p","type":"Page","parent":"d",)"
            R"("size":[800,600]},{"id":"q","type":"Page","parent":"d","size":[300,200]}]})");
}

TEST(DocumentFileMigrate, AHugePlainTextBecomesABoundedNumberOfParagraphs) {
  test::LogCapture log;
  std::string lines;
  // Each "w" ends in a break, so the text has 15001 lines, the last one empty.
  for (int i = 0; i < 15000; ++i) lines += "w\n";
  // The text sits on the root record itself, so the step must cover the root as well as its
  // descendants.
  Json record = Json::object({{"type", "Doc"}, {"text", lines}});
  migrateDocument(record);
  const JsonArray& paragraphs = record["text"]["content"].asArray();
  ASSERT_EQ(paragraphs.size(), kMaxMigratedTextParagraphs);
  EXPECT_EQ(paragraphs[0]["content"].at(0)["text"].asString(), "w");
  // Index 9998 is the last paragraph with a line to itself: 9999 lines fill indexes 0 to 9998, and
  // the other 5002 share the final paragraph.
  EXPECT_EQ(paragraphs[9998]["content"].at(0)["text"].asString(), "w");
  // The 5001 lines left ("w" each, then the empty one after the last break) joined by spaces.
  std::string rest;
  // Joining 5002 pieces takes 5001 spaces, and the empty last piece leaves the trailing one.
  for (int i = 0; i < 5001; ++i) rest += "w ";
  EXPECT_EQ(paragraphs.back()["content"].at(0)["text"].asString(), rest);
  // The overflow is reported once for the whole text, not once for each joined line.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0], "A text of 15001 lines keeps its lines past 10000 in its last paragraph");
}

}  // namespace
}  // namespace velmo
