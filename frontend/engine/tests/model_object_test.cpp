/*
 * Checks the object model through two small classes, Item and Link, whose field tables drive
 * construction, JSON reading and writing, and lookup by name. The tests go from id generation and
 * hashing, through tree walks and field reads and writes, to a registry that builds whole trees
 * from records and clones them. References start as id text in a record and become object links
 * once the tree they point into exists, so many expectations tell the two states apart. Field
 * tables are function-local statics shared by all the tests, while registries and trees are built
 * afresh in the tests that use them.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <set>
#include <stdexcept>
#include <string>

#include "core/json_parse.h"
#include "core/json_write.h"
#include "model/constants/constants.h"
#include "model/object/ids.h"
#include "model/object/obj.h"
#include "model/object/type_registry.h"

namespace velmo {
namespace {

// A small class family standing in for the document classes: one field of every kind, a
// subclass that extends the table, and references between objects.
const FieldTable& itemFields() {
  // Built on first use and kept until the program ends, so objects and subclass tables can refer
  // to it at any time. The order of the entries matters: the enforced write further down expects
  // the keys in exactly this order.
  static const FieldTable table(
      "Item", &Obj::classFields(),
      {
          field("name", FieldKind::String, ""),
          field("tags", FieldKind::ArrayString, Json::array()),
          field("enable", FieldKind::Boolean, true),
          field("left", FieldKind::Number, 0).cut(2),
          field("rotate", FieldKind::Number, 0).cut(2),
          field("strokeColor", FieldKind::Color, "$foreground"),
          field("fillStyle", FieldKind::Enum, "solid").values(*findTextEnum("FillStyle")),
          field("strokePattern", FieldKind::ArrayNumber, Json::array()),
          field("padding", FieldKind::ArrayNumber, Json::array({0, 0, 0, 0})).length(4),
          field("shadowOffset", FieldKind::Point, Json::array({0, 0})).cut(2),
          field("link", FieldKind::Any, ""),
          field("reference", FieldKind::Ref),
          field("constraints", FieldKind::ArrayAny, Json::array()),
          // Initial and written defaults differ: a new item has width 100,
          // a record without "width" reads as 0.
          field("width", FieldKind::Number, 100).writtenDefault(0),
      });
  return table;
}

// The public constructor hands over Item's own table, while the protected one lets a subclass pass
// a longer table, so one Obj base serves both.
class Item : public Obj {
 public:
  Item() : Item(itemFields()) {}
  double left() const { return numberField(kLeft()); }
  Obj* reference() const { return refField(itemFields().id("reference")).get(); }

 protected:
  explicit Item(const FieldTable& table) : Obj(table) { setType("Item"); }

 private:
  // Looks the name up once and keeps the id. The id also holds for a Link, because a table that
  // extends another keeps the ids of the inherited fields; left() relies on that.
  static FieldId kLeft() {
    static const FieldId id = itemFields().id("left");
    return id;
  }
};

const FieldTable& linkFields() {
  // Calling itemFields() here builds the base table first, whichever of the two is asked for
  // first.
  static const FieldTable table("Link", &itemFields(),
                                {
                                    field("anchor", FieldKind::Point, Json::array({0.5, 0.5})).cut(3),
                                    field("points", FieldKind::ArrayPoint, Json::array()).cut(2),
                                    field("head", FieldKind::Ref),
                                });
  return table;
}

class Link : public Item {
 public:
  // Item's constructor has already set the type to "Item", so it must be set again here, or a Link
  // would be written under the wrong type.
  Link() : Item(linkFields()) { setType("Link"); }
};

// Returns a new registry at each call, so a test that replaces a factory does not affect the
// others.
TypeRegistry testRegistry() { return TypeRegistry{{"Item", factoryOf<Item>()}, {"Link", factoryOf<Link>()}}; }

std::string text(const Json& value) { return writeJson(value); }

// A tree: page [a, b [b1, b2], c].
struct Tree {
  ObjPtr page = std::make_shared<Item>(), a = std::make_shared<Item>(), b = std::make_shared<Item>(),
         b1 = std::make_shared<Item>(), b2 = std::make_shared<Item>(), c = std::make_shared<Item>();
  Tree() {
    // The first pair is spelled out so that the element type can be deduced; the braces after it
    // convert to that type. The pairs copy the shared pointers, not the objects, so setId reaches
    // the tree's own members.
    for (auto [object, name] :
         {std::pair{page, "page"}, {a, "a"}, {b, "b"}, {b1, "b1"}, {b2, "b2"}, {c, "c"}}) {
      object->setId(name);
    }
    adopt(page, {a, b, c});
    adopt(b, {b1, b2});
  }
  // Sets both directions of the link, parent and child list. Inserting at the current size
  // appends, so the children stay in the order given, which the expected walk orders depend on.
  static void adopt(const ObjPtr& parent, std::initializer_list<ObjPtr> kids) {
    for (const ObjPtr& kid : kids) {
      kid->setParent(parent);
      parent->insertChildAt(parent->children().size(), kid);
    }
  }
};

std::string ids(const std::vector<Obj*>& objects) {
  std::string joined;
  for (Obj* object : objects) joined += (joined.empty() ? "" : " ") + object->id();
  return joined;
}

TEST(Ids, TwentyOneUrlSafeCharactersFromTheRandomSource) {
  std::set<std::string> seen;
  for (int i = 0; i < 2000; ++i) {
    const std::string id = newId();
    ASSERT_EQ(id.size(), 21u);
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // hold.
    for (char c : id) ASSERT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') << id;
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 2000u);

  // Each character is its byte's low 6 bits: 0 gives the first letter, 63 the last symbol.
  const RandomBytesSource previous = setIdRandomSource([](unsigned char* buffer, std::size_t size) {
    // The low 6 bits alternate between 0 and 63 while the high bits change: byte 1 is 64 + 63 =
    // 127, byte 2 is 128, byte 3 is 255, and byte 4 wraps to 0. The expected id holds only if the
    // high bits are ignored.
    for (std::size_t i = 0; i < size; ++i) buffer[i] = static_cast<unsigned char>(i * 64 + (i % 2 ? 63 : 0));
  });
  EXPECT_EQ(newId(), "A-A-A-A-A-A-A-A-A-A-A");
  // The random source is shared state, so it is put back; otherwise later ids would all be the
  // same.
  setIdRandomSource(previous);
  EXPECT_NE(newId(), "A-A-A-A-A-A-A-A-A-A-A");
}

// The input is UTF-8 but is hashed by UTF-16 unit: the last case is six bytes and two characters,
// yet three units.
TEST(Ids, HashStringOverUtf16CodeUnits) {
  const struct {
    const char* text;
    // A double holds whole numbers exactly up to 2^53, so results too large for 32 bits can still
    // be compared for equality.
    double hash;
  } cases[] = {
      {"", 0},
      {"a", 97},
      {"abc", 807794786},
      // Node: the same loop over the string's char codes.
      {"V1StGXR8_Z5jdHi6B-myT", 968024009},
      {"~~~~~~~~~~~~~~~~~~~~~", 25859868030},  // beyond 32 bits
      {"-_-_-_-_-_-_-_-_-_-_-", 4573745081},
      {"\xF0\x9F\x98\x80\xC3\xA9", 1498754214},  // a surrogate pair counts as two units
  };
  for (const auto& c : cases) EXPECT_EQ(hashString(c.text), c.hash) << c.text;
}

TEST(Obj, WalkOrders) {
  Tree tree;
  // Parents come before their children, and siblings run from last to first. The depth-first walk
  // keeps that sibling order but gives the children before their parent.
  EXPECT_EQ(ids(tree.page->traverseSequence()), "page c b b2 b1 a");
  EXPECT_EQ(ids(tree.page->traverseDepthFirstSequence()), "c b2 b1 b a page");
  std::string froms;
  tree.page->traverse(
      [&](Obj& object, Obj* from) { froms += object.id() + "<" + (from ? from->id() : "-") + " "; });
  EXPECT_EQ(froms, "page<- c<page b<page b2<b b1<b a<page ");
  EXPECT_EQ(tree.page->find([](Obj&) { return true; }), tree.page.get());
  // Three ids start with "b", so the result shows the walk order: find meets b before its
  // children, while findDepthFirst meets b2 first.
  EXPECT_EQ(tree.page->find([](Obj& o) { return o.id()[0] == 'b'; }), tree.b.get());
  EXPECT_EQ(tree.page->findDepthFirst([](Obj& o) { return o.id()[0] == 'b'; }), tree.b2.get());
  EXPECT_EQ(tree.page->find([](Obj& o) { return o.id() == "zz"; }), nullptr);
  // The search starts above the object itself, so a predicate that accepts anything gives the
  // direct parent, and the root gives null.
  EXPECT_EQ(tree.b2->findParent([](Obj&) { return true; }), tree.b.get());
  EXPECT_EQ(tree.b2->findParent([](Obj& o) { return o.id() == "page"; }), tree.page.get());
  EXPECT_EQ(tree.page->findParent([](Obj&) { return true; }), nullptr);
  EXPECT_TRUE(tree.page->isDescendant(tree.b1.get()));
  EXPECT_FALSE(tree.page->isDescendant(tree.page.get()));
  EXPECT_FALSE(tree.b->isDescendant(tree.c.get()));
}

TEST(Obj, FindParentStopsOnAParentCycle) {
  Tree tree;
  // From b1 the chain now runs b, page, b2, b and round again. With a predicate that never
  // matches, only noticing the repeat can end the search.
  tree.page->setParent(tree.b2);  // damaged: the page claims a descendant as its parent
  EXPECT_EQ(tree.b1->findParent([](Obj& o) { return o.id() == "nothing"; }), nullptr);
}

TEST(Obj, ToJsonWritesOnlyFieldsThatDifferFromTheirDefaults) {
  Item item;
  item.setId("i1");
  // A new width of 100 is written because it is compared with the written default 0, not with the
  // initial value. Left out, it would read back as 0.
  EXPECT_EQ(text(item.toJSON()), R"({"id":"i1","type":"Item","parent":null,"width":100})");
  const struct {
    const char* key;
    Json value;
    const char* written;  // nullptr: the key is not written
  } cases[] = {
      {"left", 10.129, "10.12"},
      {"left", -0.001, "-0.01"},
      {"left", 0.29, "0.28"},
      {"left", 0, nullptr},
      {"rotate", 0.004, nullptr},
      {"tags", Json::array(), nullptr},
      {"tags", Json::array({"x"}), R"(["x"])"},
      {"shadowOffset", Json::array({1.239, -0.001}), "[1.23,-0.01]"},
      {"shadowOffset", Json::array({0.001, 0.009}), nullptr},
      {"strokePattern", Json(), "null"},
      {"fillStyle", "hachure", R"("hachure")"},
      {"enable", false, "false"},
      {"link", "", nullptr},
      {"link", Json::object({{"url", "x"}}), R"({"url":"x"})"},
  };
  // Cutting goes down, not to the nearest: -0.001 becomes -0.01, and 0.29 becomes 0.28 because
  // 0.29 * 100 falls just below 29 in binary. The comparison with the default comes after the cut,
  // so 0.004 turns into 0 and is not written. Null is a value of its own, different from an empty
  // array.
  for (const auto& c : cases) {
    // A new object for each case, so that no value from an earlier case shows up in the record.
    Item probe;
    ASSERT_TRUE(probe.assign(c.key, c.value));
    const Json record = probe.toJSON();
    const Json* written = record.find(c.key);
    if (c.written) {
      ASSERT_NE(written, nullptr) << c.key;
      EXPECT_EQ(text(*written), c.written) << c.key;
    } else {
      // The streamed text is evaluated only when the check fails, that is when written is not
      // null, so the dereference is never reached with a null pointer.
      EXPECT_EQ(written, nullptr) << c.key << " " << text(*written);
    }
  }
  // With enforce every field is written, defaults included, in table order after the tree keys.
  const Json all = item.toJSON({.enforce = true});
  std::string keys;
  for (const auto& [key, value] : all.asObject()) keys += key + " ";
  EXPECT_EQ(keys,
            "id type parent name tags enable left rotate strokeColor fillStyle strokePattern padding "
            "shadowOffset link "
            "reference constraints width ");
}

TEST(Obj, FromJsonReadsEveryFieldThroughItsReader) {
  Link link;
  link.setId("keep");
  // Values of the wrong kind fall back to the field's default without an error: the number as
  // name, the mixed tags, the plain color word, the unknown fill style, the three-number padding
  // and the anchor with a string in it. Null is kept for strokePattern and link.
  link.fromJSON(parseJson(R"({
    "parent": "p1", "name": 7, "tags": ["a", 1], "enable": false, "left": 12.5, "strokeColor": "red",
    "fillStyle": "bogus", "strokePattern": null, "padding": [1, 2, 3], "shadowOffset": [1, 2],
    "link": null, "reference": "r1", "constraints": [{"id": "c"}], "anchor": [0.25, "x"],
    "points": [[1, 2], [3, 4]], "head": 5
  })"));
  EXPECT_EQ(link.id(), "keep");  // no "id": the current one stays
  EXPECT_TRUE(link.parent().isId());
  EXPECT_EQ(link.parent().idText(), "p1");
  // Fields that fell back to their defaults are missing from the output, and so is width, which
  // read as 0. The head given as 5 became a null reference, which keepRefs writes out.
  EXPECT_EQ(text(link.toJSON({.keepRefs = true})),
            R"({"id":"keep","type":"Link","parent":"p1","enable":false,"left":12.5,"strokePattern":null,)"
            R"("shadowOffset":[1,2],"link":null,"reference":"r1","constraints":[{"id":"c"}],)"
            R"("points":[[1,2],[3,4]],"head":null})");
  // Without keepRefs an unresolved reference (and parent) is not written at all.
  EXPECT_EQ(text(link.toJSON()),
            R"({"id":"keep","type":"Link","enable":false,"left":12.5,"strokePattern":null,)"
            R"("shadowOffset":[1,2],"link":null,"constraints":[{"id":"c"}],"points":[[1,2],[3,4]]})");
  // Missing keys take the written default, not the initial value.
  Item fresh;
  EXPECT_EQ(fresh.getField("width")->asNumber(), 100);
  fresh.fromJSON(parseJson(R"({"id":"x"})"));
  EXPECT_EQ(fresh.getField("width")->asNumber(), 0);
  EXPECT_EQ(fresh.id(), "x");
}

TEST(Obj, FieldsByNameAndValueRecordChecks) {
  Item item;
  EXPECT_EQ(item.left(), 0);
  EXPECT_TRUE(item.assign("left", 5));
  EXPECT_EQ(item.left(), 5);
  EXPECT_EQ(*item.getField("left"), Json(5));
  EXPECT_FALSE(item.assign("nope", 1));
  EXPECT_FALSE(item.getField("nope").has_value());
  item.assign("left", "text");  // like JS, assignment does not check; typed reads stay safe
  // The stored string stays as it is; only the numeric read turns it into NaN.
  EXPECT_TRUE(std::isnan(item.left()));

  const FieldTable& table = linkFields();
  EXPECT_EQ(table.spec(table.id("name")).declaredBy, "Item");
  EXPECT_EQ(table.spec(table.id("anchor")).declaredBy, "Link");
  EXPECT_EQ(table.id("left"), itemFields().id("left"));
  EXPECT_THROW(table.id("missing"), std::logic_error);
  // A subclass table may not declare an inherited name again, which keeps a name tied to one id.
  EXPECT_THROW(FieldTable("Bad", &itemFields(), {field("left", FieldKind::Number, 0)}), std::logic_error);
  const Json record = parseJson(
      R"({"left": 3, "fillStyle": "zigzag", "strokeColor": "#fff", "padding": [1,2,3], "anchor": [1,1], "size": 2})");
  std::string rejected;
  for (const std::string& key : table.rejectedKeys(record.asObject())) rejected += key + " ";
  // One key for each reason: a value outside the enum, an array of the wrong length, and a name
  // the table does not have.
  EXPECT_EQ(rejected, "fillStyle padding size ");
}

TEST(JsonFields, SetJsonAndReaders) {
  JsonObject out;
  setJson(out, "list", Json::array(), Json::array());
  setJson(out, "absent", nullptr, Json());
  // Negative zero equals zero in the comparison, so it counts as the default and is left out.
  setJson(out, "zero", -0.0, 0);
  EXPECT_TRUE(out.empty());
  // The last argument forces the write even though the value equals its default.
  setJson(out, "list", Json::array(), Json::array(), true);
  EXPECT_EQ(text(Json(out)), R"({"list":[]})");

  const Json json = parseJson(R"({"c1": "red", "c2": "#ff0000", "c3": "$red9", "c4": "", "n": null,
    "p3": [1, 2, 3], "p4": [1, 2, 3, 4], "pt": [1, 2], "bad": [1, "2"], "b": [true, false], "s": ["a"]})");
  const Json def("def");
  // A color must start with "#" or "$"; a color word or an empty string gives the default.
  EXPECT_EQ(readColor(json, "c1", def), def);
  EXPECT_EQ(readColor(json, "c2", def), Json("#ff0000"));
  EXPECT_EQ(readColor(json, "c3", def), Json("$red9"));
  EXPECT_EQ(readColor(json, "c4", def), def);
  EXPECT_TRUE(readArrayNumber(json, "n", def).isNull());
  // With a length given, an array of another size is refused as a whole, neither padded nor
  // shortened.
  EXPECT_EQ(readArrayNumber(json, "p3", Json::array({0, 0, 0, 0}), 4), Json::array({0, 0, 0, 0}));
  EXPECT_EQ(readArrayNumber(json, "p4", def, 4), Json::array({1, 2, 3, 4}));
  EXPECT_EQ(readArrayNumber(json, "bad", def), def);
  EXPECT_EQ(readPoint(json, "pt", def), Json::array({1, 2}));
  EXPECT_EQ(readPoint(json, "p3", def), def);
  EXPECT_TRUE(readPointOrNull(json, "n", def).isNull());
  EXPECT_EQ(readArrayBoolean(json, "b", def, 3), def);
  EXPECT_EQ(readArrayString(json, "s", def), Json::array({"a"}));
  EXPECT_EQ(readArrayPoint(json, "bad", def), def);
  // A null that is present is returned as null; the default is used only when the key is missing.
  EXPECT_TRUE(readAny(json, "n", def).isNull());
  EXPECT_EQ(readAny(json, "missing", def), def);
  EXPECT_EQ(readEnum(json, "c1", *findTextEnum("FillStyle"), def), def);
  EXPECT_TRUE(readRef(json, "c1").isId());
  // Only a string can name a reference target; an array reads as a null reference.
  EXPECT_TRUE(readRef(json, "pt").isNull());
}

TEST(TypeRegistry, CreatesTreesAndResolvesReferencesInside) {
  const TypeRegistry registry = testRegistry();
  // x refers to y, which comes later, and y refers back to x, so references can be linked only
  // after the children exist. The child without a type is skipped, which leaves x, y and orphan at
  // indexes 0, 1 and 2.
  const ObjPtr root = registry.createFromJson(parseJson(R"({
    "id": "g", "type": "Item", "parent": "outside", "children": [
      {"id": "x", "type": "Item", "parent": "g", "reference": "y"},
      {"id": "norecord"},
      {"id": "y", "type": "Link", "parent": "g", "reference": "elsewhere", "head": "x"},
      {"id": "orphan", "type": "Item"}
    ]})"));
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(ids(root->traverseSequence()), "g orphan y x");
  auto& x = static_cast<Item&>(*root->children()[0]);
  auto& y = static_cast<Item&>(*root->children()[1]);
  EXPECT_EQ(x.parentObject(), root.get());
  EXPECT_EQ(x.reference(), &y);
  EXPECT_EQ(y.refField(linkFields().id("head")).get(), &x);
  // A target outside the record stays as id text instead of being lost, so it can still be
  // resolved later.
  EXPECT_EQ(y.refField(linkFields().id("reference")).idText(), "elsewhere");
  EXPECT_EQ(root->parent().idText(), "outside");
  EXPECT_TRUE(root->children()[2]->parent().isNull());  // no "parent" in its record

  // A null record, an empty one or an empty type gives null, whereas a type that is not registered
  // throws.
  EXPECT_EQ(registry.createFromJson(Json()), nullptr);
  EXPECT_EQ(registry.createFromJson(Json::object()), nullptr);
  EXPECT_EQ(registry.createFromJson(parseJson(R"({"id": "a", "type": ""})")), nullptr);
}

// A record given away (a document loading) has its values moved into the objects instead of
// copied: the objects are the same as from a record the caller keeps, which stays as it was.
TEST(TypeRegistry, ARecordGivenAwayMakesTheSameObjectsAsOneKept) {
  const TypeRegistry registry = testRegistry();
  const Json kept = parseJson(R"({
    "id": "g", "type": "Item", "name": "group", "tags": ["a", "b"], "link": {"deep": [1, {"x": "y"}]},
    "width": "wrong", "children": [
      {"id": "x", "type": "Item", "parent": "g", "reference": "y", "constraints": [{"type": "c", "args": {"k": 1}}]},
      {"id": "y", "type": "Link", "parent": "g", "head": "x", "children": [{"id": "z", "type": "Item", "name": "inner"}]}
    ]})");
  const Json before = kept;  // NOLINT(performance-unnecessary-copy-initialization): the record as given
  const ObjPtr fromKept = registry.createFromJson(kept);
  // Json(kept) is a temporary copy, so this call receives a record it may take apart while kept
  // itself must stay unchanged.
  const ObjPtr fromGiven = registry.createFromJson(Json(kept));
  ASSERT_NE(fromKept, nullptr);
  ASSERT_NE(fromGiven, nullptr);
  EXPECT_EQ(writeJson(fromGiven->toJSON({.recursive = true})),
            writeJson(fromKept->toJSON({.recursive = true})));
  EXPECT_EQ(writeJson(kept), writeJson(before));
  EXPECT_EQ(ids(fromGiven->traverseSequence()), "g y z x");
  auto& x = static_cast<Item&>(*fromGiven->children()[0]);
  EXPECT_EQ(x.reference(), fromGiven->children()[1].get());
  // A nested value must arrive whole when it is moved in, not only the flat fields.
  EXPECT_EQ(writeJson(fromGiven->fieldValue(itemFields().id("link"))), R"({"deep":[1,{"x":"y"}]})");
}

TEST(TypeRegistry, UnknownTypeFailsWithItsTag) {
  const TypeRegistry registry = testRegistry();
  const struct {
    const char* record;
    const char* message;
  } cases[] = {
      {R"({"type": "Obj"})", R"(No registered type "Obj" in factory)"},
      {R"({"type": "Item", "children": [{"type": "Item"}, {"type": "Shape"}]})",
       R"(No registered type "Shape" in factory)"},
      {R"({"type": 5})", R"(No registered type "5" in factory)"},
  };
  // An unknown type in a child fails the whole creation, unlike a child with no type. A numeric
  // type is reported as text, so 5 appears as "5".
  for (const auto& c : cases) {
    try {
      registry.createFromJson(parseJson(c.record));
      // Reached only when nothing was thrown; without it a missing exception would pass unnoticed.
      ADD_FAILURE() << c.record;
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

TEST(TypeRegistry, CloneRelinksReferencesInsideAndRenewsIds) {
  const TypeRegistry registry = testRegistry();
  const ObjPtr outsider = std::make_shared<Item>();
  outsider->setId("outsider");
  const ObjPtr group = registry.createFromJson(parseJson(R"({
    "id": "g", "type": "Item", "parent": "page", "children": [
      {"id": "a", "type": "Item", "parent": "g", "left": 5},
      {"id": "b", "type": "Item", "parent": "g", "reference": "a"}]})"));
  group->children()[0]->assign("reference", "outsider");
  // The assignment stores only the id text; this step turns it into a link to the live object, so
  // the clone starts from a resolved outside reference.
  group->children()[0]->resolveRefs({{"outsider", outsider}});

  const ObjPtr copy = registry.clone(*group);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->parent().isNull());
  std::set<std::string> newIds;
  for (Obj* object : copy->traverseSequence()) newIds.insert(object->id());
  // Three distinct ids, none of them an old one, show that the root and both children were
  // renamed.
  EXPECT_EQ(newIds.size(), 3u);
  for (const char* old : {"g", "a", "b"}) EXPECT_EQ(newIds.count(old), 0u);
  auto& copyA = static_cast<Item&>(*copy->children()[0]);
  auto& copyB = static_cast<Item&>(*copy->children()[1]);
  EXPECT_EQ(copyB.reference(), &copyA);
  EXPECT_EQ(copyA.parentObject(), copy.get());
  EXPECT_EQ(copyA.left(), 5);
  // The target is not part of the copied tree, so the copy holds its id and needs its own
  // resolveRefs call to link to it.
  EXPECT_EQ(copyA.refField(itemFields().id("reference")).idText(), "outsider");
  // The original is untouched.
  EXPECT_EQ(static_cast<Item&>(*group->children()[1]).reference(), group->children()[0].get());
  EXPECT_EQ(group->children()[0]->id(), "a");
}

TEST(TypeRegistry, RegisterReplacesAndKeepsOrder) {
  TypeRegistry registry = testRegistry();
  registry.registerType("Item", factoryOf<Link>());
  registry.registerType("Extra", factoryOf<Item>());
  // Registering an existing tag again swaps the factory but keeps its place; a new tag goes to the
  // end.
  EXPECT_EQ(registry.tags(), (std::vector<std::string>{"Item", "Link", "Extra"}));
  // The type comes from the object the factory made, not from the tag in the record.
  EXPECT_EQ(registry.createFromJson(parseJson(R"({"type": "Item"})"))->type(), "Link");
}

TEST(ObjRef, ExpiredTargetsReadAsNull) {
  ObjRef ref;
  {
    // This is the only owner of the target, which is destroyed at the end of the block. An ObjRef
    // does not keep its target alive, so it must read as null afterwards and equal an empty
    // reference.
    const ObjPtr target = std::make_shared<Item>();
    ref = ObjRef(target);
    EXPECT_TRUE(ref.isObject());
  }
  EXPECT_TRUE(ref.isNull());
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(ref, ObjRef());
}

}  // namespace
}  // namespace velmo
