// The file form of documents: compact text in the classes' key order, defaults left out, numbers
// cut (and cut again on the next save), unresolved references and unknown keys not written, and
// no file written that could not be read back.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "core/json_parse.h"
#include "core/json_write.h"
#include "document/file/reopen_document.h"
#include "document/shapes/box_kinds.h"
#include "document/shapes/doc.h"
#include "document/shapes/page.h"
#include "document_file_test_support.h"

namespace velmo {
namespace {

using docfile_test::load;
using docfile_test::reopen;

TEST(DocumentFileForm, SavedTextHasTheClassesKeyOrderAndNoDefaultsOrUnknownKeys) {
  // Keys scrambled, defaults spelt out, keys no class has; a plain-string text (older form).
  const char* file =
      R"({"type":"Doc","version":2,"unknownRootKey":1,"id":"d","children":[{"name":"Sheet","type":"Page","id":"p",)"
      R"("parent":"d","enable":false,"size":[800,600],"extra":[1,2],"children":[)"
      R"({"top":20,"left":10,"type":"Rectangle","id":"r","parent":"p","wordWrap":true,"fillColor":"#ff0000",)"
      R"("strokeWidth":1,"width":100.129,"height":50,"padding":[0,0,0,0],"color":"blue"},)"
      R"({"id":"g","type":"Group","parent":"p","left":0,"children":[{"id":"e","type":"Ellipse","parent":"g",)"
      R"("text":{"type":"doc","content":[]},"horzAlign":"left","rotate":12.345}]},)"
      R"({"id":"t","type":"Text","parent":"p","strokeColor":"$transparent","fillColor":"$transparent",)"
      R"("horzAlign":"left","vertAlign":"top","text":"hello"}]}]})";
  const char* saved =
      R"({"id":"d","type":"Doc","parent":null,"children":[{"id":"p","type":"Page","parent":"d","children":[)"
      R"({"id":"r","type":"Rectangle","parent":"p","left":10,"top":20,"width":100.12,"height":50,)"
      R"("fillColor":"#ff0000","wordWrap":true},)"
      R"({"id":"g","type":"Group","parent":"p","children":[{"id":"e","type":"Ellipse","parent":"g","rotate":12.34,)"
      R"("text":{"type":"doc","content":[]},"horzAlign":"left"}]},)"
      R"({"id":"t","type":"Text","parent":"p","strokeColor":"$transparent","fillColor":"$transparent",)"
      R"("text":{"type":"doc","content":[{"type":"paragraph","attrs":{"textAlign":"left"},)"
      R"("content":[{"type":"text","text":"hello"}]}]},"horzAlign":"left","vertAlign":"top"}],)"
      R"("name":"Sheet","enable":false,"size":[800,600]}],"version":2})";
  EXPECT_EQ(reopen(file), saved);
  // The saved form is a fixed point of loading and saving (no cut applies to these values).
  EXPECT_EQ(reopen(saved), saved);
}

TEST(DocumentFileForm, EveryRegisteredKindKeepsItsKeyOrder) {
  // Each path, line, connector, freehand, highlighter, frame, mirror and embed record written by
  // hand in its classes' key order (base class first); loading and saving gives the same text.
  const char* saved =
      R"({"id":"d","type":"Doc","parent":null,"children":[{"id":"p","type":"Page","parent":"d","children":[)"
      R"({"id":"a","type":"Path","parent":"p","left":1,"pathEditable":false,"path":[[0,0],[10.25,5]]},)"
      R"({"id":"b","type":"Line","parent":"p","path":[[0,0],[1,1]],"lineType":"curve","headEndType":"arrow"},)"
      R"({"id":"c","type":"Connector","parent":"p","path":[[0,0],[1,1]],"tailEndType":"dot","head":"a",)"
      R"("tail":"b","headAnchor":[0.25,1],"headMargin":4},)"
      R"({"id":"f","type":"Freehand","parent":"p","path":[[0,0],[1,1]],"thinning":0.5,"headTaper":2},)"
      R"({"id":"h","type":"Highlighter","parent":"p","path":[[0,0],[1,1]]},)"
      R"({"id":"fr","type":"Frame","parent":"p","children":[{"id":"in","type":"Rectangle","parent":"fr"}],)"
      R"("name":"Frame","fillStyle":"none"},)"
      R"({"id":"m","type":"Mirror","parent":"p","subject":"fr"},)"
      R"({"id":"e","type":"Embed","parent":"p","src":"https://example.com/"}]}]})";
  EXPECT_EQ(saveDocumentText(*load(saved, typeRegistry())), saved);
}

TEST(DocumentFileForm, ObjectsMadeInCodeSaveTheirConstructorValues) {
  auto doc = std::make_shared<Doc>();
  doc->setId("d");
  auto page = std::make_shared<Page>();
  page->setId("p");
  auto rectangle = std::make_shared<Rectangle>();
  rectangle->setId("r");
  rectangle->assign("height", 5);
  rectangle->assign("left", 1);
  doc->insertChildAt(0, page);
  page->setParent(ObjRef(doc));
  page->insertChildAt(0, rectangle);
  rectangle->setParent(ObjRef(page));
  // A page's "enable" and a rectangle's "wordWrap" differ from the defaults their classes declare.
  EXPECT_EQ(
      writeDocumentText(*doc),
      R"({"id":"d","type":"Doc","parent":null,"children":[{"id":"p","type":"Page","parent":"d","children":[)"
      R"({"id":"r","type":"Rectangle","parent":"p","left":1,"height":5,"wordWrap":true}],"enable":false}]})");
}

// The number a saved text holds for a shape's key (the field's default when absent).
double savedNumber(const std::string& text, const char* key, double fallback) {
  const Json doc = parseJson(text);
  const Json& value = doc["children"].at(0)["children"].at(0).get(key);
  return value.isNumber() ? value.asNumber() : fallback;
}

TEST(DocumentFileForm, NumbersAreCutOnEverySaveAndLargeOnesKeptWhole) {
  struct Case {
    double value;
    double firstSave;  // worked out by hand: floor(value × 100) / 100 in double precision
  };
  const Case cases[] = {
      {12.345, 12.34},
      {0.29, 0.28},  // 0.29 × 100 is 28.999999999999996
      {-0.001, -0.01},
      {99.999, 99.99},
      {-0.0, 0},
      {5e-324, 0},
      {123456.789, 123456.78},
      {1e308, 1e308},  // × 100 overflows: kept, not written as null (which reads back as 0)
      {-1e308, -1e308},
      {1.7976931348623157e308, 1.7976931348623157e308},
  };
  for (const Case& c : cases) {
    const std::string file = R"({"id":"d","type":"Doc","children":[{"id":"p","type":"Page","children":[)"
                             R"({"id":"r","type":"Rectangle","left":)" +
                             writeJson(Json(c.value)) + "}]}]}";
    const std::string first = reopen(file);
    EXPECT_EQ(savedNumber(first, "left", 0), c.firstSave) << file;
    EXPECT_EQ(savedNumber(first, "left", 0), cutNumber(c.value, 2)) << file;
    // The next save cuts the cut value again; a file may change once more, never grow.
    const std::string second = reopen(first);
    EXPECT_EQ(savedNumber(second, "left", 0), cutNumber(cutNumber(c.value, 2), 2)) << first;
    EXPECT_LE(savedNumber(second, "left", 0), savedNumber(first, "left", 0)) << first;
  }
}

TEST(DocumentFileForm, AnchorsAreCutToThreeDecimals) {
  const std::string saved = reopen(
      R"({"id":"d","type":"Doc","children":[{"id":"p","type":"Page","children":[)"
      R"({"id":"c","type":"Connector","path":[[0.129,1],[10,10]],"tailAnchor":[0.12345,0.5],"headAnchor":[1,0.9999]}]}]})");
  EXPECT_EQ(
      saved,
      R"({"id":"d","type":"Doc","parent":null,"children":[{"id":"p","type":"Page","parent":"d","children":[)"
      R"({"id":"c","type":"Connector","parent":"p","path":[[0.12,1],[10,10]],"headAnchor":[1,0.999],)"
      R"("tailAnchor":[0.123,0.5]}]}]})");
}

TEST(DocumentFileForm, OnlyResolvedReferencesAreWritten) {
  auto store = load(
      R"({"id":"d","type":"Doc","children":[{"id":"p","type":"Page","children":[)"
      R"({"id":"a","type":"Rectangle","reference":"b"},{"id":"b","type":"Rectangle","reference":"gone"},)"
      R"({"id":"c","type":"Connector","path":[[0,0],[1,1]],"head":"a","tail":"nowhere"}]}]})");
  // The missing target stays an id text in memory (it may appear later) but is not written.
  EXPECT_TRUE(asShape(store->getById("b"))->refField(shapeFields().reference).isId());
  EXPECT_EQ(
      saveDocumentText(*store),
      R"({"id":"d","type":"Doc","parent":null,"children":[{"id":"p","type":"Page","parent":"d","children":[)"
      R"({"id":"a","type":"Rectangle","parent":"p","reference":"b"},{"id":"b","type":"Rectangle","parent":"p"},)"
      R"({"id":"c","type":"Connector","parent":"p","path":[[0,0],[1,1]],"head":"a"}]}]})");
}

// A document whose single page holds a chain of `groups` nested groups.
ObjPtr nestedGroups(std::size_t groups) {
  auto doc = std::make_shared<Doc>();
  ObjPtr container = std::make_shared<Page>();
  doc->insertChildAt(0, container);
  container->setParent(ObjRef(doc));
  for (std::size_t i = 0; i < groups; ++i) {
    auto group = std::make_shared<Group>();
    container->insertChildAt(0, group);
    group->setParent(ObjRef(container));
    container = group;
  }
  return doc;
}

TEST(DocumentFileForm, NoFileIsWrittenThatCouldNotBeReadAgain) {
  // A record and its children list per level: the root, the page and 498 groups take 999 of the
  // reader's 1000 levels, one more group 1001.
  const std::string deepest = writeDocumentText(*nestedGroups(498));
  EXPECT_EQ(reopen(deepest), deepest);

  const std::string error =
      "Cannot save document: it is nested deeper than 1000 levels, which a file cannot hold";
  for (std::size_t groups : {499, 5000}) {
    try {
      writeDocumentText(*nestedGroups(groups));
      ADD_FAILURE() << groups << " groups were written";
    } catch (const std::length_error& e) {
      EXPECT_EQ(e.what(), error);
    }
  }

  // A field value nested past the limit fails the same way.
  Json deep = Json::array();
  for (int i = 0; i < 1000; ++i) deep = Json(JsonArray{std::move(deep)});
  ObjPtr doc = nestedGroups(1);
  doc->children()[0]->children()[0]->assign("properties", std::move(deep));
  try {
    writeDocumentText(*doc);
    ADD_FAILURE() << "a deep value was written";
  } catch (const std::length_error& e) {
    EXPECT_EQ(e.what(), error);
  }
}

TEST(DocumentFileForm, ReopeningReportsRefusedTextsAndReadsBackEverySave) {
  EXPECT_FALSE(reopenDocumentText("not json"));
  EXPECT_FALSE(reopenDocumentText(R"({"type":"Page"})"));
  const auto trip = reopenDocumentText(R"({"id":"d","type":"Doc","children":[{"id":"p","type":"Page",)"
                                       R"("children":[{"id":"r","type":"Rectangle","left":0.29}]}]})");
  ASSERT_TRUE(trip);
  EXPECT_EQ(savedNumber(trip->firstSave, "left", 0), 0.28);
  EXPECT_EQ(trip->secondSave, trip->firstSave);  // 0.28 cuts to itself
}

}  // namespace
}  // namespace velmo
