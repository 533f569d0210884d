// The JSON form of the document classes: key order, omitted defaults, cut numbers, constructor
// settings against reader defaults, and the round trip.
#include <gtest/gtest.h>

#include <functional>

#include "document/shapes/box_kinds.h"
#include "document/shapes/doc.h"
#include "document/shapes/icon.h"
#include "document/shapes/image.h"
#include "document/shapes/page.h"
#include "shapes_test_support.h"

namespace velmo {
namespace {

using test::fromJson;
using test::jsonOf;

// Compares exact JSON strings, so a key in the wrong place fails just as a wrong value does.
// Objects reach the checks by two routes that give different starting values: fresh runs only the
// constructor and then an optional edit, while fromJson takes a record through the reader. Both
// end in jsonOf, which shows what the writer keeps. The registry test calls startDocumentModel
// before it asks the shared typeRegistry() for objects.
template <class T>
ObjPtr fresh(const char* id, std::function<void(T&)> edit = {}) {
  auto object = std::make_shared<T>();
  object->setId(id);
  // The default edit is an empty std::function, and calling one throws std::bad_function_call.
  if (edit) edit(*object);
  return object;
}

struct NewObjectCase {
  const char* name;
  std::function<ObjPtr()> make;
  const char* json;
};

// A value set by a constructor, such as wordWrap on Rectangle or the left and top alignment on
// Text, has to be written even for an untouched object. Left out, it would come back as the base
// default, because that is what the reader falls back to.
TEST(ShapesJson, NewObjectsWriteOnlyWhatDiffersFromTheWrittenDefaults) {
  const NewObjectCase cases[] = {
      {"shape", [] { return fresh<Shape>("s1"); }, R"({"id":"s1","type":"Shape","parent":null})"},
      {"doc", [] { return fresh<Doc>("d1"); }, R"({"id":"d1","type":"Doc","parent":null})"},
      {"doc version", [] { return fresh<Doc>("d1", [](Doc& d) { d.assign("version", 2); }); },
       R"({"id":"d1","type":"Doc","parent":null,"version":2})"},
      // The page's own "enable" default differs from the shape default it is written against.
      {"page", [] { return fresh<Page>("p1"); }, R"({"id":"p1","type":"Page","parent":null,"enable":false})"},
      {"box", [] { return fresh<Box>("b1"); }, R"({"id":"b1","type":"Box","parent":null})"},
      {"rectangle", [] { return fresh<Rectangle>("r1"); },
       R"({"id":"r1","type":"Rectangle","parent":null,"wordWrap":true})"},
      {"ellipse", [] { return fresh<Ellipse>("e1"); },
       R"({"id":"e1","type":"Ellipse","parent":null,"wordWrap":true})"},
      {"text", [] { return fresh<Text>("t1"); },
       R"({"id":"t1","type":"Text","parent":null,"strokeColor":"$transparent","fillColor":"$transparent",)"
       R"("horzAlign":"left","vertAlign":"top"})"},
      {"image", [] { return fresh<Image>("i1"); },
       R"({"id":"i1","type":"Image","parent":null,"sizable":"ratio"})"},
      {"group", [] { return fresh<Group>("g1"); }, R"({"id":"g1","type":"Group","parent":null})"},
      {"icon", [] { return fresh<Icon>("c1"); }, R"({"id":"c1","type":"Icon","parent":null})"},
  };
  for (const auto& c : cases) EXPECT_EQ(jsonOf(*c.make()), c.json) << c.name;
}

TEST(ShapesJson, NumbersAreCutDownToTheirDecimals) {
  struct Case {
    const char* key;
    Json value;
    const char* written;  // the key and value as written, or "" when the key is left out
  };
  // The cut is a floor, so negative numbers move away from zero: −0.001 × 100 is −0.1, floored to
  // −1 and written as −0.01. The comparison with the default comes after the cut, which is why
  // rotate 0.004 becomes 0 and anchorPosition 0.5004 becomes 0.5, and both keys vanish.
  const Case cases[] = {
      {"left", 10.129, R"("left":10.12)"},
      {"left", -0.001, R"("left":-0.01)"},
      {"left", 0, ""},
      {"left", 0.29, R"("left":0.28)"},  // floor(0.29 × 100) is 28 in double precision
      {"rotate", 0.004, ""},
      {"width", 99.999, R"("width":99.99)"},
      {"shadowOffset", Json::array({1.239, -0.001}), R"("shadowOffset":[1.23,-0.01])"},
      {"anchorAngle", 45.678, R"("anchorAngle":45.67)"},
      {"anchorPosition", 0.12345, R"("anchorPosition":0.123)"},
      {"anchorPosition", 0.5004, ""},
      // Fields without a cut are written as they are.
      {"strokeWidth", 1.2345, R"("strokeWidth":1.2345)"},
  };
  for (const auto& c : cases) {
    auto box = std::make_shared<Box>();
    box->setId("b");
    // Stops on a refused key; otherwise the rows that expect nothing to be written would pass on
    // an untouched box.
    ASSERT_TRUE(box->assign(c.key, c.value)) << c.key;
    const std::string expected = std::string(R"({"id":"b","type":"Box","parent":null)") +
                                 (*c.written ? std::string(",") + c.written : "") + "}";
    EXPECT_EQ(jsonOf(*box), expected) << c.key;
  }
}

// Each value here must differ from its written default and survive the cut, or the writer would
// drop or change it and the text would no longer match. That is why sizable and wordWrap can
// appear with the constructor's value: it is not the written default.
TEST(ShapesJson, RecordsRoundTripInKeyOrder) {
  // Written by hand in the classes' declaration order; reading and writing gives the same text.
  const char* records[] = {
      R"({"id":"r","type":"Rectangle","parent":null,"name":"Box1","tags":["red"],"movable":"horz","left":10,"top":20,)"
      R"("width":100,"height":50,"rotate":30,"strokeColor":"#ff0000","strokePattern":[4,2],"fillStyle":"hachure",)"
      R"("fontSize":20,"opacity":0.5,"shadow":true,"shadowOffset":[3,4],"link":"https://example.com",)"
      R"("properties":[{"name":"p","value":1}],"scripts":[{"id":"render","script":"nil"}],)"
      R"("padding":[1,2,3,4],"corners":[-25,0,0,8],"borders":[true,false,true,false],"borderPosition":"inside",)"
      R"("anchored":true,"anchorPosition":0.25,"text":{"type":"doc","content":[]},"wordWrap":true,)"
      R"("horzAlign":"right","vertAlign":"bottom","lineHeight":1.5,"paragraphSpacing":2})",
      R"({"id":"i","type":"Image","parent":null,"sizable":"ratio","imageData":"data:image/png;base64,AAAA",)"
      R"("imageWidth":640,"imageHeight":480})",
      R"({"id":"c","type":"Icon","parent":null,"viewWidth":24,"viewHeight":24,)"
      R"("data":[{"cmd":"circle","cx":12,"cy":12,"r":10}]})",
      R"({"id":"p","type":"Page","parent":null,"enable":false,"size":[800,600],"pageOrigin":[10,-20],"pageScale":2})",
      R"({"id":"d","type":"Doc","parent":null,"version":3})",
  };
  for (const char* record : records) {
    ObjPtr object = test::fromJson<Obj>(record);
    ASSERT_TRUE(object) << record;
    EXPECT_EQ(jsonOf(*object), record);
  }
}

TEST(ShapesJson, ReadersFallBackToTheWrittenDefaults) {
  // Constructor settings are not reader defaults: a record without the key reads the base value.
  auto rectangle = fromJson<Rectangle>(R"({"id":"r","type":"Rectangle"})");
  EXPECT_FALSE(rectangle->wordWrap());
  EXPECT_TRUE(std::make_shared<Rectangle>()->wordWrap());
  auto page = fromJson<Page>(R"({"id":"p","type":"Page"})");
  EXPECT_TRUE(page->enable());
  EXPECT_FALSE(std::make_shared<Page>()->enable());

  // Wrongly typed values give the defaults; padding and corners keep an explicit null.
  auto box = fromJson<Box>(
      R"({"id":"b","type":"Box","fillColor":"red","padding":null,"corners":[1,2,3],"borders":[true],)"
      R"("fillStyle":"dotted","left":"10","tags":[1]})");
  // A string can still be refused for its content, as "red" and "dotted" are, and a list for its
  // length, as three corners or a single border are. The string "10" is not turned into a number
  // for left.
  EXPECT_EQ(jsonOf(*box), R"({"id":"b","type":"Box","parent":null,"padding":null})");
  // The null survives for the writer only; padding() answers with four zeros, so sums such as
  // innerWidth still have numbers to work with.
  EXPECT_EQ(box->padding(), (std::array<double, 4>{0, 0, 0, 0}));
  EXPECT_EQ(box->innerWidth(), 0);
}

TEST(ShapesJson, TreesReferencesAndTheEmptyText) {
  auto doc = fromJson<Doc>(
      R"({"id":"d","type":"Doc","children":[{"id":"p","type":"Page","parent":"d","children":[)"
      R"({"id":"a","type":"Rectangle","parent":"p","reference":"b"},)"
      R"({"id":"b","type":"Text","parent":"p","reference":"gone","text":{"type":"doc","content":[{"type":"paragraph",)"
      R"("attrs":{"textAlign":"center"},"content":[]}]}}]}]})");
  ASSERT_TRUE(doc);
  auto* page = asShape(doc->children().at(0).get());
  ASSERT_TRUE(page);
  auto* a = asShape(page->children().at(0).get());
  auto* b = asShape(page->children().at(1).get());
  // b stands after a in the record, so this reference can be resolved only once the later sibling
  // has been read.
  EXPECT_EQ(a->reference(), b);
  // The resolved reference is written as an id, the unresolved one not at all, and a text equal
  // to the empty text node is left out.
  EXPECT_EQ(jsonOf(*a), R"({"id":"a","type":"Rectangle","parent":"p","reference":"b"})");
  EXPECT_EQ(jsonOf(*b), R"({"id":"b","type":"Text","parent":"p"})");
  // With true as the second argument the children are written too, in their stored order, and each
  // parent appears as an id.
  EXPECT_EQ(jsonOf(*page, true),
            R"({"id":"p","type":"Page","parent":"d","children":[{"id":"a","type":"Rectangle","parent":"p",)"
            R"("reference":"b"},{"id":"b","type":"Text","parent":"p"}]})");
}

TEST(ShapesJson, RegistryKnowsTheBuiltTypesInDocumentOrder) {
  startDocumentModel();
  const std::vector<std::string> expected{
      "Shape", "Doc",  "Page", "Box",       "Rectangle", "Ellipse",     "Text",  "Image",  "Icon",
      "Group", "Path", "Line", "Connector", "Freehand",  "Highlighter", "Frame", "Mirror", "Embed"};
  // A local registry is filled here so that the order checked is that of registerDocumentTypes
  // alone, whatever the shared one already holds.
  TypeRegistry registry;
  registerDocumentTypes(registry);
  EXPECT_EQ(registry.tags(), expected);
  for (const std::string& tag : expected) {
    // The record holds nothing but a type, so each class must be creatable without an id or any
    // other key.
    ObjPtr object = typeRegistry().createFromJson(Json::object({{"type", tag}}));
    ASSERT_TRUE(object) << tag;
    EXPECT_EQ(object->type(), tag);
    EXPECT_EQ(object->fieldTable().className(), tag);
  }
}

}  // namespace
}  // namespace velmo
